#pragma once
// The texts of a scroll bar's row, side by side before its track: name,
// BIOS value, value and unit. Fit widens the two value labels to the widest
// text they can show, measured in each label's own font, and lays the row
// out right to left so that no label overlaps its right neighbour or passes
// the row's right end; the name label gives up the room the values need
// and starts after what lies left of the row (its end ellipsis shows what
// it lost, and its hint the whole name).

#include <climits>
#include <string>
#include <vector>

#include "platform/vcl/Label.h"

class TFont;

// Pixels `text` takes in `font`, as GDI measures it.
int MeasureTextWidth(TFont* font, const std::string& text);
// A label too narrow for its text (its end ellipsis shortens it) shows the
// whole text as its hint; one that holds it shows none.
void ShowWholeTextAsHint(TCustomLabel* label);

struct BarTextRow {
    TCustomLabel* name = nullptr;
    TCustomLabel* biosValue = nullptr;
    TCustomLabel* value = nullptr;
    TCustomLabel* unit = nullptr;
    int rightEnd = 0;  // nothing of the row reaches past this x
    // What lies left of the row (a neighbour's step button) ends here: the
    // name starts after it, narrower where it must.
    int leftEnd = INT_MIN;

    // `texts`: the texts the value labels can show, or samples of them
    // that have as many digits as the longest (their digits are measured
    // at the font's widest).
    void Fit(const std::vector<std::string>& texts) const;
};
