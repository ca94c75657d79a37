/*
 * Puts a title image and a caption at (x, y) on the host window and lays a list of item bars out
 * beside them, in a grid shape chosen by the layout type. BarPlace gives the n-th bar's corner
 * from the title's corner. Capacity counts how many bars fit above a bottom edge, and AddBarsAbove
 * adds only that many, tracing the rest. AddBar builds each bar, registers it with ZendrixLayout,
 * narrows its labels for the layout and keeps its name clear of the bar before it in the row.
 * Everything starts hidden, and SetVisible shows or hides the group as a whole.
 */
#include "app/pages/AdvGroup.h"

#include "KyPackage/Source/KyImage.h"
#include "KyPackage/Source/KyLabel.h"
#include "app/bars/AdvSmallBar.h"
#include "app/bars/AdvSmallBarType2.h"
#include "app/controls/AlphaButton.h"
#include "app/controls/ControlFactory.h"
#include "app/pages/ZendrixLayout.h"
#include "tuning/KyOcPrimaryItemSet.h"
#include "vessa/System/Source/DebugTrace.h"

namespace {

constexpr char kCaptionFont[] = "Arial";
// A negative font height sets the character height without internal leading, as VCL fonts take it.
constexpr int kCaptionFontHeight = -11;
constexpr TColor kCaptionColor = RGB(190, 255, 27);
constexpr int kCaptionWidth = 250;
constexpr int kCaptionHeight = 30;
constexpr int kNarrowFontHeight = -11;

}  // namespace

AdvGroup::AdvGroup(const char* icon, const std::string& caption, int x, int y, int layoutType)
    : m_layoutType(layoutType)
{
    TWinControl* window = ZendrixLayout::GetInstance().Host().Window();
    m_titleImage = CreateKyImage(window, x, y, icon);
    m_titleImage->SetVisible(false);

    m_caption = new KyLabel(window);
    m_caption->SetParent(window);
    TFont* font = m_caption->Font();
    font->SetName(kCaptionFont);
    font->SetHeight(kCaptionFontHeight);
    font->SetStyle(font->Style() | fsBold);
    font->SetColor(kCaptionColor);
    m_caption->SetLayout(tlTop);
    m_caption->SetTransparent(true);
    m_caption->SetAutoSize(false);
    // The caption starts 32 right of the icon's left and 2 below its top.
    m_caption->SetBounds(x + 32, y + 2, kCaptionWidth, kCaptionHeight);
    m_caption->SetVisible(false);
    m_caption->SetText(caption);
}

// In two-column layouts n % 2 picks the column (298 apart) and n / 2 the row; for example
// kWideRows, n = 3 from (0, 0) gives (470, 83). kOneColumn stacks the bars 31 apart at x + 300.
AdvGroup::Place AdvGroup::BarPlace(int layoutType, int x, int y, int n)
{
    switch (layoutType) {
    case kWideRows:
    case kWideRowsPlain:
        return Place{x + 172 + (n % 2) * 298, y + 38 + (n / 2) * 45};
    case kOneColumn:
        return Place{x + 300, y + 30 + n * 31};
    default:
        return Place{x + 172 + (n % 2) * 298, y + 30 + (n / 2) * 31};
    }
}

// Only the top decides fit, so x is 0. If even bar 0 does not fit, the result is 0. In two-column
// layouts bars 2k and 2k + 1 share a top, so the count there is even.
int AdvGroup::Capacity(int layoutType, int y, int bottom)
{
    int n = 0;
    while (BarPlace(layoutType, 0, y, n).top + kBarExtent <= bottom)
        ++n;
    return n;
}

void AdvGroup::AddBarsAbove(const std::vector<int>& positions, int bottom)
{
    // This uses the title's top as y, the same origin AddBar places the bars from.
    const size_t room = static_cast<size_t>(Capacity(m_layoutType, m_titleImage->Top(), bottom));
    for (size_t i = 0; i < positions.size(); ++i) {
        if (i < room) {
            AddBar(positions[i]);
            continue;
        }
        // The leftover item is traced with id 0 when the item set has no item at that position.
        const BiosItemA* item = KyOcPrimaryItemSet::GetInstance().GetItem(positions[i]);
        DebugTrace("Zendrix: no room for item %x in group \"%s\"", item ? static_cast<unsigned>(item->GetId()) : 0u,
                   m_caption->GetText().c_str());
    }
}

void AdvGroup::AddBar(int position)
{
    AdvScrollBar* bar = nullptr;
    if (m_layoutType == kOneColumn)
        bar = new AdvSmallBarType2(position);
    else
        bar = new AdvSmallBar(position);
    // The place index is the number of bars already added, so bars fill places in the order they
    // are added.
    const Place place =
        BarPlace(m_layoutType, m_titleImage->Left(), m_titleImage->Top(), static_cast<int>(m_bars.size()));
    bar->Build(ZendrixLayout::GetInstance().Host(), place.left, place.top);
    bar->SetVisible(false);
    m_bars.push_back(bar);
    ZendrixLayout::GetInstance().AddBar(bar, bar->GetItemId());
    // This runs after Build, because the offsets below count from the bar's built left.
    NarrowLabels(bar);
    // The bar before it in the same row ends with its right step button;
    // this bar's name must not lie beneath it.
    if (m_bars.size() >= 2) {
        const AdvScrollBar* before = m_bars[m_bars.size() - 2];
        // An equal top means the same row. In kOneColumn every top differs by 31, so no row start
        // is ever set there.
        if (before->GetTop() == bar->GetTop() && before->RightButton() != nullptr)
            bar->SetRowStart(before->RightButton()->Left() + before->RightButton()->Width());
    }
    // FitLabels comes last, after the row start is known.
    bar->FitLabels();
}

// kWideRowsPlain shares the places of kWideRows but falls to the default and keeps its labels as
// built.
void AdvGroup::NarrowLabels(AdvScrollBar* bar) const
{
    const int left = bar->GetLeft();
    switch (m_layoutType) {
    case kNarrowLabels:
        bar->NameLabel()->SetWidth(77);
        bar->NameLabel()->SetAlignment(taRightJustify);
        bar->NameLabel()->Font()->SetHeight(kNarrowFontHeight);
        bar->NameLabel()->SetLeft(left - 200);
        bar->BiosValueLabel()->SetAlignment(taLeftJustify);
        bar->BiosValueLabel()->Font()->SetHeight(kNarrowFontHeight);
        // This shift counts from where Build put the value label, not from the bar's left.
        bar->BiosValueLabel()->SetLeft(bar->BiosValueLabel()->Left() - 3);
        bar->UnitLabel()->Font()->SetHeight(kNarrowFontHeight);
        bar->UnitLabel()->SetLeft(left - 35);
        break;
    case kWideRows:
        bar->NameLabel()->Font()->SetHeight(kNarrowFontHeight);
        bar->NameLabel()->SetLeft(left - 180);
        break;
    case kOneColumn:
        bar->NameLabel()->SetWidth(105);
        bar->NameLabel()->SetLeft(left - 305);
        bar->BiosValueLabel()->SetLeft(left - 150);
        bar->ValueLabel()->SetLeft(left - 68);
        break;
    default:
        break;
    }
}

void AdvGroup::SetVisible(bool visible)
{
    for (AdvScrollBar* bar : m_bars) {
        bar->SetVisible(visible);
        bar->ReblendButtons();
    }
    m_titleImage->SetVisible(visible);
    // The bars go first, each with its buttons blended again, and then the title image and the
    // caption.
    m_caption->SetVisible(visible);
}
