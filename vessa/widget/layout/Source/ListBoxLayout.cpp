/*
 * Hooks an owner-drawn list box's draw and measure events and window procedure, routes them to
 * overridable drawing, measuring and erasing, and puts the saved handlers back when the layout
 * detaches, moves to another list box or is destroyed. A free notification clears the layout's
 * pointer when the list box goes first, so detaching then touches nothing. TCustomListBoxLayout
 * paints each item as a background plus one aligned line of text; ListKeyTarget maps navigation
 * keys to entries.
 */
#include "vessa/widget/layout/Source/ListBoxLayout.h"

#include <algorithm>

namespace vessa {

void TListBoxLayout::ListBoxWatch::Notification(TComponent* component, TOperation operation)
{
    // Clearing the pointer makes the later Detach return at once instead of writing to a freed
    // list box.
    if (operation == opRemove && component == m_layout->m_listBox)
        m_layout->m_listBox = nullptr;
}

TListBoxLayout::TListBoxLayout() : m_watch(this) {}

TListBoxLayout::~TListBoxLayout()
{
    Detach();
}

void TListBoxLayout::Attach(TListBox* listBox)
{
    // Re-attaching the same list box would save the layout's own handlers as the previous ones, so
    // its window procedure would then call itself.
    if (listBox == m_listBox)
        return;
    Detach();
    m_listBox = listBox;
    if (!listBox)
        return;
    // The handlers are saved before the layout's own replace them, and AfterAttach runs only once
    // all three are installed.
    listBox->FreeNotification(&m_watch);
    m_previousDrawItem = listBox->OnDrawItem;
    m_previousMeasureItem = listBox->OnMeasureItem;
    m_previousWindowProc = listBox->WindowProc;
    listBox->OnDrawItem = TDrawItemEvent(this, &TListBoxLayout::HandleDrawItem);
    listBox->OnMeasureItem = TMeasureItemEvent(this, &TListBoxLayout::HandleMeasureItem);
    listBox->WindowProc = TWndMethod(this, &TListBoxLayout::HandleMessage);
    AfterAttach(listBox);
}

void TListBoxLayout::Detach()
{
    if (!m_listBox)
        return;
    m_listBox->OnDrawItem = m_previousDrawItem;
    m_listBox->OnMeasureItem = m_previousMeasureItem;
    m_listBox->WindowProc = m_previousWindowProc;
    m_listBox->RemoveFreeNotification(&m_watch);
    m_listBox = nullptr;
}

void TListBoxLayout::HandleDrawItem(TWinControl* sender, int index, const RECT& rect, TOwnerDrawState state)
{
    DrawItem(As<TListBox>(sender), index, rect, state);
}

void TListBoxLayout::HandleMeasureItem(TWinControl* sender, int index, int& height)
{
    MeasureItem(As<TListBox>(sender), index, height);
}

void TListBoxLayout::HandleMessage(TMessage& message)
{
    // Only WM_ERASEBKGND is rerouted; every other message goes straight to the saved procedure.
    if (message.Msg == WM_ERASEBKGND)
        EraseBackground(message);
    else
        m_previousWindowProc(message);
}

void TListBoxLayout::EraseBackground(TMessage& message)
{
    m_previousWindowProc(message);
}

TCustomListBoxLayout::TCustomListBoxLayout()
    : m_textLayout(TOwnerDrawTextLayout::Instance()), m_frameLayout(TFrameLayout::Instance())
{
}

UINT TCustomListBoxLayout::TextFormat() const
{
    UINT format = DT_SINGLELINE;
    switch (m_horizontalAlignment) {
    case 0:
        format |= DT_LEFT;
        break;
    case 1:
        format |= DT_RIGHT;
        break;
    default:
        format |= DT_CENTER;
        break;
    }
    switch (m_verticalAlignment) {
    case 0:
        format |= DT_TOP;
        break;
    case 1:
        format |= DT_BOTTOM;
        break;
    default:
        format |= DT_VCENTER;
        break;
    }
    if (m_endEllipsis)
        format |= DT_END_ELLIPSIS;
    return format;
}

void TCustomListBoxLayout::DrawBackground(TCanvas* canvas, const RECT& rect, TOwnerDrawState state)
{
    TColor color = m_highlightColor;
    // A layout with no list box falls back to clWindow for unselected items.
    if (!(state & odSelected))
        color = ListBox() ? ListBox()->Color() : clWindow;
    canvas->Brush()->SetColor(color);
    m_frameLayout->DrawBackground(canvas, rect);
}

void TCustomListBoxLayout::DrawText(TCanvas* canvas, const std::string& text, TOwnerDrawState state, const RECT& rect)
{
    m_textLayout->DrawText(canvas, text.c_str(), rect, TextFormat(), state);
}

void TCustomListBoxLayout::DrawItem(TListBox* listBox, int index, const RECT& rect, TOwnerDrawState state)
{
    TCanvas* canvas = listBox->Canvas();
    DrawBackground(canvas, rect, state);
    // Example: an item rect (0, 0, 100, 20) with left margin 4 and the others 0 gives a text rect
    // (4, 0, 100, 20).
    RECT textRect{rect.left + m_leftMargin, rect.top + m_topMargin, rect.right - m_rightMargin,
                  rect.bottom - m_bottomMargin};
    DrawText(canvas, listBox->Items()->Get(index), state, textRect);
}

void TCustomListBoxLayout::MeasureItem(TListBox* listBox, int index, int& height)
{
    TCanvas* canvas = listBox->Canvas();
    RECT measured{0, 0, 0, height};
    std::string text = listBox->Items()->Get(index);
    // A line's height does not depend on where it sits; measured with its
    // vertical placement, some DrawText versions move the line within the
    // rectangle even while measuring.
    UINT format = (TextFormat() & ~static_cast<UINT>(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT;
    m_textLayout->CalcRect(canvas, text.c_str(), measured, format);
    // Example: a line measured 16 pixels high with top and bottom margins of 2 gives an item
    // height of 20.
    height = measured.bottom + m_topMargin + m_bottomMargin;
    m_frameLayout->MeasureContent(canvas, measured);
}

void TCustomListBoxLayout::EraseBackground(TMessage& message)
{
    CallPreviousWindowProc(message);
    // Set after the previous procedure ran, so its result is replaced by 1, which tells Windows
    // the background is erased.
    message.Result = 1;
}

int ListKeyTarget(WPARAM key, int index, int count, int page)
{
    switch (key) {
    case VK_UP:
        // Example: index 3 of 10 with a page of 4: Page Down gives 7, then min(11, 9) = 9. From
        // -1, Up and Down both give 0; with a count of 0, Down and End give -1.
        return std::max(index - 1, 0);
    case VK_DOWN:
        return std::min(index + 1, count - 1);
    case VK_PRIOR:
        return std::max(index - page, 0);
    case VK_NEXT:
        return std::min(index + page, count - 1);
    case VK_HOME:
        return 0;
    case VK_END:
        return count - 1;
    default:
        return -1;
    }
}

}  // namespace vessa
