/*
 * Builds a borderless message dialog in code: a background image that shapes the window, a
 * word-wrapped label, a hidden second background and a close button, all at fixed pixel places.
 * The controller then hands over answer buttons through SetAnswerButtons; from then on AnswerKey,
 * ButtonEnter and the activation handling in Dispatch keep m_focused and the real focus on one
 * shown answer. FormShow arms the input guard and picks the starting answer. AskCentered sizes the
 * message, places the dialog over the profile dialog and runs it modally while that dialog owns
 * it.
 */
#include "profiledialog/AskDialog.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/GdiGuards.h"
#include "profiledialog/DovrelForms.h"
#include "profiledialog/FormPicture.h"
#include "profiledialog/ProfileDialog.h"
#include "profiledialog/ShadowForms.h"
#include "vessa/System/KyMultiLang.h"

namespace {

// The message's place, and the top of the one it takes for a long text.
constexpr RECT kMessagePlace{32, 64, 32 + 209, 64 + 65};
constexpr int kLongMessageTop = 44;  // below the header's edge

// AutoSize makes the image take the size of the picture loaded into it later.
TImage* MakeImage(TForm* form, int left, int top)
{
    auto* image = new TImage(form);
    image->SetParent(form);
    image->SetLeft(left);
    image->SetTop(top);
    image->SetAutoSize(true);
    return image;
}

}  // namespace

// m_shape is built from Background, which works because Background is declared, and so set, before
// m_shape.
TAskDialog::TAskDialog(TComponent* owner)
    : TForm(owner),
      Background(MakeImage(this, 0, 0)),
      Message(new TLabel(this)),
      WarnDialogBk(MakeImage(this, 0, 0)),
      CloseButton(new KyButtonTx(this)),
      m_shape(this, Background)
{
    SetBorderStyle(bsNone);
    SetScaled(false);
    SetCaption("AskDialog");
    SetClientSize(kWidth, kHeight);
    dovrel::LoadFormPicture("TAskDialog", "Background", Background->Picture()->Bitmap());
    dovrel::LoadFormPicture("TAskDialog", "WarnDialogBk", WarnDialogBk->Picture()->Bitmap());
    WarnDialogBk->SetVisible(false);

    Message->SetParent(this);
    Message->SetAutoSize(false);
    // The label takes 32,64 to 241,129, a 209 by 65 pixel box; SetMessage may later raise its top.
    Message->SetBounds(kMessagePlace.left, kMessagePlace.top, kMessagePlace.right - kMessagePlace.left,
                       kMessagePlace.bottom - kMessagePlace.top);
    Message->Font()->SetName("Arial");
    // A negative font height asks for a character height of 12 pixels.
    Message->Font()->SetHeight(-12);
    Message->Font()->SetColor(0xCCCCCC);
    Message->SetTransparent(true);
    Message->SetWordWrap(true);

    CloseButton->SetParent(this);
    dovrel::LoadCloseButton(CloseButton, "TAskDialog");
    CloseButton->SetBounds(217, 8, 45, 20);

    OnShow = TNotifyEvent(this, &TAskDialog::FormShow);
    m_shape.Apply();
    m_flicker.Attach(this);
    m_guard.Attach(this);
    // Answer buttons join the guard later, in SetAnswerButtons.
    m_guard.Attach(CloseButton);
    OnKeyDown = TKeyEvent(this, &TAskDialog::AnswerKey);
    CloseButton->OnKeyDown = TKeyEvent(this, &TAskDialog::AnswerKey);
    if (dovrel::IsJapanese())
        Message->Font()->SetCharset(vessa::kJapaneseCharSet);
}

void TAskDialog::CreateParams(TCreateParams& params)
{
    // The main form itself keeps the parent the base class gave it, as it cannot own itself.
    TForm::CreateParams(params);
    // Owned by the host's main window, so the dialog stays above it.
    if (Application && Application->MainForm() && Application->MainForm() != this)
        params.WndParent = Application->MainForm()->Handle();
}

void TAskDialog::Dispatch(TMessage& message)
{
    // DialogCover keeps its own size and follows the dialog's left and top on every move.
    TForm::Dispatch(message);
    if (message.Msg == WM_MOVE && DialogCover)
        DialogCover->SetBounds(Left(), Top(), DialogCover->Width(), DialogCover->Height());
    // The system gives an activated dialog the focus itself: an answer
    // takes it (back).
    const bool activated = message.Msg == WM_ACTIVATE && LOWORD(message.WParam) != WA_INACTIVE;
    // FocusAnswer does nothing when m_focused is null, cannot take the focus or already has it, so
    // a repeated activation sends no extra SetFocus.
    if ((activated || message.Msg == WM_SETFOCUS) && Visible())
        FocusAnswer(m_focused);
}

void TAskDialog::FormShow(TObject*)
{
    m_guard.Arm();
    // Yes is never the first choice: No if shown, else OK if shown, else no answer.
    m_focused = m_no && m_no->Visible() ? m_no : m_ok && m_ok->Visible() ? m_ok : nullptr;
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TAskDialog::SetAnswerButtons(KyButtonTx* yes, KyButtonTx* no, KyButtonTx* ok)
{
    m_yes = yes;
    m_no = no;
    m_ok = ok;
    // Null buttons are skipped, so a warning-only dialog may pass just an OK button.
    for (KyButtonTx* button : {yes, no, ok}) {
        if (!button)
            continue;
        button->SetTabStop(true);
        button->OnKeyDown = TKeyEvent(this, &TAskDialog::AnswerKey);
        button->OnEnter = TNotifyEvent(this, &TAskDialog::ButtonEnter);
        m_guard.Attach(button);
    }
}

void TAskDialog::AnswerKey(TObject*, WORD& key, TShiftState shift)
{
    // Each handled key is zeroed at the end so no other handler acts on it; any other key returns
    // and stays as it was.
    switch (key) {
    case VK_ESCAPE:
        CloseButton->Click();
        break;
    case VK_RETURN:
        if (m_focused && m_focused->Visible())
            m_focused->Click();
        break;
    case VK_TAB:
        MoveFocus((shift & ssShift) ? -1 : 1);
        break;
    case VK_LEFT:
    case VK_UP:
        MoveFocus(-1);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        MoveFocus(1);
        break;
    default:
        return;
    }
    key = 0;
}

void TAskDialog::ButtonEnter(TObject* sender)
{
    // Whatever takes the focus, mouse or keys, m_focused follows it, but only for the three answer
    // buttons.
    for (KyButtonTx* button : {m_yes, m_no, m_ok})
        if (button == sender)
            m_focused = button;
}

std::vector<KyButtonTx*> TAskDialog::ShownAnswers() const
{
    std::vector<KyButtonTx*> shown;
    for (KyButtonTx* button : {m_yes, m_ok, m_no})
        if (button && button->Visible())
            shown.push_back(button);
    return shown;
}

void TAskDialog::MoveFocus(int step)
{
    const std::vector<KyButtonTx*> shown = ShownAnswers();
    if (shown.empty())
        return;
    const auto count = static_cast<int>(shown.size());
    int at = 0;
    while (at < count && shown[static_cast<size_t>(at)] != m_focused)
        ++at;
    // The double modulo wraps negative steps, since C++ keeps the sign of a negative remainder:
    // with Yes and No shown and Yes focused, step -1 gives ((0 - 1) % 2 + 2) % 2 = 1, so No. An
    // m_focused not among the shown answers always goes to the first.
    const int next = at == count ? 0 : ((at + step) % count + count) % count;
    FocusAnswer(shown[static_cast<size_t>(next)]);
}

void TAskDialog::FocusAnswer(KyButtonTx* button)
{
    if (button && button->CanFocus() && !button->Focused())
        button->SetFocus();
}

void TAskDialog::ShowQuestionButtons(bool question)
{
    if (m_yes)
        m_yes->SetVisible(question);
    if (m_no)
        m_no->SetVisible(question);
    if (m_ok)
        m_ok->SetVisible(!question);
}

POINT CenteredOrigin(const RECT& outer, SIZE inner)
{
    const int outerWidth = outer.right - outer.left;
    const int outerHeight = outer.bottom - outer.top;
    // Integer division rounds toward zero, negative differences included.
    return POINT{outer.left + (outerWidth - inner.cx) / 2, outer.top + (outerHeight - inner.cy) / 2};
}

void TAskDialog::SetMessage(const std::string& text)
{
    Message->SetCaption(text);
    RECT needed = kMessagePlace;
    {
        TMeasuringDC measuring;
        const HGDIOBJ old = SelectObject(measuring.Get(), Message->Font()->Handle());
        // DT_CALCRECT keeps the rectangle's width and moves only its bottom to what the wrapped
        // text needs.
        DrawTextA(measuring.Get(), text.c_str(), -1, &needed, DT_EXPANDTABS | DT_WORDBREAK | DT_CALCRECT);
        SelectObject(measuring.Get(), old);
    }
    // The bottom stays at 129: a text needing 80 pixels ends at 64 + 80 = 144 > 129, so the label
    // starts at 44 and gets 85 pixels.
    const int top = needed.bottom > kMessagePlace.bottom ? kLongMessageTop : kMessagePlace.top;
    Message->SetBounds(kMessagePlace.left, top, kMessagePlace.right - kMessagePlace.left, kMessagePlace.bottom - top);
}

TModalResult TAskDialog::AskCentered(const std::string& text)
{
    SetMessage(text);
    // Without a profile dialog the question shows modally wherever the form is placed, keeping its
    // current owner.
    if (!ProfileDialog) {
        ShowQuestionButtons(true);
        return ShowModal();
    }
    POINT origin = CenteredOrigin(ProfileDialog->BoundsRect(), SIZE{Width(), Height()});
    SetBounds(origin.x, origin.y, Width(), Height());
    ShowQuestionButtons(true);
    // Owned by the dialog that asks while it asks: a window manager keeps an
    // owned window above its owner, so the question is never behind it.
    const HWND question = Handle();
    const LONG_PTR owner = GetWindowLongPtrA(question, GWLP_HWNDPARENT);
    SetWindowLongPtrA(question, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ProfileDialog->Handle()));
    struct OwnerBack {
        HWND window;
        LONG_PTR owner;
        ~OwnerBack() { SetWindowLongPtrA(window, GWLP_HWNDPARENT, owner); }
    } ownerBack{question, owner};
    return ShowModal();
}
