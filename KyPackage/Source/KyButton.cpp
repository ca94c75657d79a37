/*
 * Implements the skinned push button and its captioned variant. KyButton loads its four images
 * through its appearance object and turns a click into the parent form's modal result before the
 * base click runs. KyButtonTx tracks keyboard focus itself and redraws the image, the caption and
 * a dotted focus frame whenever focus arrives or leaves. It also picks the caption colour for the
 * current state.
 */
#include "KyPackage/Source/KyButton.h"

#include "KyPackage/Source/KyPalette.h"
#include "platform/vcl/Form.h"

KyButton::KyButton(TComponent* owner) : KyCustomControl(owner, false, kStateCount), m_appearance(this, 0)
{
    // Without double-click handling, a quick second press arrives as another click, not a
    // double-click.
    SetControlStyle(ControlStyle() & ~csDoubleClicks);
}

bool KyButton::LoadBitmapA(const std::string& folder, const std::string& raised, const std::string& sunken,
                           const std::string& focused, const std::string& disabled)
{
    return m_appearance.LoadBitmaps(folder, raised, sunken, focused, disabled);
}

void KyButton::Click()
{
    if (TCustomForm* form = GetParentForm(this))
        form->SetModalResult(m_modalResult);
    KyCustomControl::Click();
}

void KyButton::KeyPress(char& key)
{
    KyCustomControl::KeyPress(key);
    // Checked after the base handler, which may change or clear the key, so a swallowed space does
    // not click.
    if (key == ' ')
        Click();
}

void KyButtonTx::Repaint()
{
    // The image and caption are drawn into the canvas first, so the window repaint shows the
    // current state.
    DoRepaint();
    TWinControl::Repaint();
}

COLORREF KyButtonTx::GetFontColorOfCurState()
{
    int index = GetCurrentIndex();
    // An index of kStateCount or more has no entry among the three-state colours and uses the font
    // colour; an entry of kNoFontColor falls back the same way.
    TColor color =
        index < kStateCount ? GetFontColorFromThreeState(m_fontColors, index, Font()->Color()) : Font()->Color();
    return ColorToRGB(color == kNoFontColor ? Font()->Color() : color);
}

void KyButtonTx::DoEnter()
{
    m_hasFocus = true;
    KyTextControl::DoEnter();
    // The redraw comes after m_hasFocus changes so that DrawOverCaption adds or drops the frame.
    DoRepaint();
}

void KyButtonTx::DoExit()
{
    // Kept apart from Focused(): while the focus leaves, the system may
    // still name this window as the focused one.
    m_hasFocus = false;
    KyTextControl::DoExit();
    DoRepaint();
}

void KyButtonTx::DrawOverCaption()
{
    HDC dc = GetCanvas()->Handle();
    if (!m_hasFocus || !dc)
        return;
    constexpr int kInset = 3;
    // For example, a 75x25 button gets a frame from (3,3) to (72,22); a button 6 pixels wide or
    // less gets an empty rectangle and no frame.
    const RECT edge{kInset, kInset, Width() - kInset, Height() - kInset};
    if (edge.right <= edge.left || edge.bottom <= edge.top)
        return;
    TColor colour = m_fontColors->Focused();
    HPEN pen = CreatePen(PS_DOT, 1, ColorToRGB(colour == kNoFontColor ? Font()->Color() : colour));
    HGDIOBJ previousPen = SelectObject(dc, pen);
    // The null brush draws only the outline, and transparent mode keeps the image visible in the
    // gaps of the dotted pen.
    HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    Rectangle(dc, edge.left, edge.top, edge.right, edge.bottom);
    SetBkMode(dc, previousMode);
    SelectObject(dc, previousBrush);
    // The old objects are selected back before the pen is deleted, because a GDI object should not
    // be deleted while a device context still holds it.
    SelectObject(dc, previousPen);
    DeleteObject(pen);
    GdiFlush();
}

void RegisterKyButtons()
{
    RegisterComponents(kKyPalettePage, {"KyButton"});
    RegisterComponents(kKyPalettePageTx, {"KyButtonTx"});
}
