/*
 * Draws a thin scroll mark beside a list box whose own scroll bar TBarlessListBox removes.
 * TListScrollMark hooks the list's window procedure, re-reads the top index, entry count and
 * visible rows after most messages the list handles, and repaints only when they change; Paint
 * turns the last view read into a track line and a proportional thumb. A free notification clears
 * its list pointer so the hook and the destructor leave a freed list alone.
 */
#include "vessa/widget/layout/Source/ListScrollMark.h"

#include <algorithm>

namespace vessa {

namespace {

constexpr int kMinThumbHeight = 6;

// The track: a faint line down the middle, lighter than the list by a quarter.
COLORREF TrackColour(COLORREF list)
{
    // Example: a channel of 0 becomes 63; one of 200 becomes 213.
    const auto lighten = [](int c) { return c + (255 - c) / 4; };
    return RGB(lighten(GetRValue(list)), lighten(GetGValue(list)), lighten(GetBValue(list)));
}

void Fill(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

}  // namespace

void TBarlessListBox::CreateParams(TCreateParams& params)
{
    TListBox::CreateParams(params);
    params.Style &= ~WS_VSCROLL;
}

TListScrollMark::TListScrollMark(TListBox* list, const RECT& bounds, TColor thumbColor)
    : TCustomControl(list->Owner()), m_list(list), m_thumbColor(thumbColor)
{
    SetParent(list->Parent());
    SetColor(list->Color());
    SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    m_previousListProc = list->WindowProc;
    list->WindowProc = TWndMethod(this, &TListScrollMark::ListMessage);
    list->FreeNotification(this);
}

TListScrollMark::~TListScrollMark()
{
    if (m_list == nullptr)
        return;
    m_list->RemoveFreeNotification(this);
    // Only put back while the hook is still this one, so a procedure installed over it later is
    // not dropped.
    if (m_list->WindowProc == TWndMethod(this, &TListScrollMark::ListMessage))
        m_list->WindowProc = m_previousListProc;
}

void TListScrollMark::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation == opRemove && component == m_list)
        m_list = nullptr;
}

RECT TListScrollMark::ThumbRect(const View& view, int width, int trackHeight)
{
    if (view.count <= view.rows || view.rows <= 0 || trackHeight <= 0)
        return RECT{0, 0, 0, 0};
    // Example: 100 entries, 10 rows, a 200-pixel track: height max(6, 20) = 20, room 180, lastTop
    // 90; top index 45 gives 180 × 45 / 90 = 90, so the thumb spans 90 to 110.
    const int height = std::max(std::min(kMinThumbHeight, trackHeight), trackHeight * view.rows / view.count);
    const int room = trackHeight - height;
    const int lastTop = view.count - view.rows;
    const int top = room * std::min(std::max(view.top, 0), lastTop) / lastTop;
    return RECT{0, top, width, top + height};
}

TListScrollMark::View TListScrollMark::ReadView()
{
    View view;
    if (!m_list->HandleAllocated())
        return view;
    // The messages below pass through the hooked window procedure; the flag stops ListMessage
    // reading the view again from inside them.
    m_reading = true;
    const HWND list = m_list->Handle();
    view.top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    view.count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    // At least 1, so the row count below never divides by zero.
    const int itemHeight = std::max(1, static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0)));
    m_reading = false;
    view.rows = m_list->ClientHeight() / itemHeight;
    return view;
}

void TListScrollMark::ListMessage(TMessage& message)
{
    // The list handles the message first, so the view read afterwards already shows its effect.
    m_previousListProc(message);
    if (m_list == nullptr || m_reading || message.Msg == WM_PAINT || message.Msg == WM_NCHITTEST ||
        message.Msg == WM_SETCURSOR)
        return;
    const View view = ReadView();
    if (!(view == m_shown)) {
        m_shown = view;
        Invalidate();
    }
}

void TListScrollMark::Paint()
{
    const RECT area = ClientRect();
    const HDC dc = Canvas()->Handle();
    const COLORREF list = ColorToRGB(m_list ? m_list->Color() : Color());
    Fill(dc, area, list);
    const RECT thumb = ThumbRect(m_shown, area.right, area.bottom);
    if (thumb.bottom <= thumb.top)
        return;  // every entry in view
    const int middle = (area.right + 1) / 2;
    Fill(dc, RECT{middle - 1, 0, middle + 1, area.bottom}, TrackColour(list));
    // A column of the list's colour keeps the thumb apart from a highlighted row.
    Fill(dc, RECT{thumb.left + 1, thumb.top, thumb.right, thumb.bottom}, ColorToRGB(m_thumbColor));
}

}  // namespace vessa
