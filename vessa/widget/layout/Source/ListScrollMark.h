#pragma once
// A slim scroll mark beside a skinned list box whose system scroll bar is
// off (its light face would break the dark skin): a track as high as the
// list and a thumb that shows which part of the list is in view, so that
// the list shows that it holds more than its rows. While every entry is in
// view it shows nothing but the list's colour. It follows the list through
// the list's window procedure: scrolling by wheel, keys or selection, and
// a new filling.

#include <windows.h>

#include <string>

#include "platform/vcl/GraphicControl.h"
#include "platform/vcl/ListBox.h"

namespace vessa {

// A list box without the system's scroll bar: the wheel, the keys and a
// TListScrollMark beside it take its place.
class TBarlessListBox : public TListBox {
public:
    using TListBox::TListBox;
    // A list box to other programs, as before.
    std::string ClassName() const override { return "TListBox"; }

protected:
    void CreateParams(TCreateParams& params) override;
};

class TListScrollMark : public TCustomControl {
public:
    static constexpr int kWidth = 5;

    // Made on the list's parent at `bounds` (parent coordinates), the
    // thumb in `thumbColor`.
    TListScrollMark(TListBox* list, const RECT& bounds, TColor thumbColor);
    ~TListScrollMark() override;
    TListScrollMark(const TListScrollMark&) = delete;
    TListScrollMark& operator=(const TListScrollMark&) = delete;

    // The part of the list in view: its first row, its rows, its entries.
    struct View {
        int top = 0;
        int rows = 0;
        int count = 0;
        bool operator==(const View& other) const
        {
            return top == other.top && rows == other.rows && count == other.count;
        }
    };
    // The thumb within a track `trackHeight` high; empty while every entry
    // is in view.
    static RECT ThumbRect(const View& view, int width, int trackHeight);

protected:
    void Paint() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    View ReadView();
    void ListMessage(TMessage& message);

    TListBox* m_list;
    TColor m_thumbColor;
    TWndMethod m_previousListProc;
    View m_shown;
    bool m_reading = false;  // the list answers our own questions meanwhile
};

}  // namespace vessa
