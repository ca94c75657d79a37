/*
 * Builds the frameless, topmost Save Profile form in code: a background picture with two pictures
 * blended onto it, a close button, a name edit and a list, with the window shape taken from the
 * background. Dispatch adds three things after the form's own message handling: the shadow form
 * follows each move, the focus is saved when the dialog goes inactive, and it is put back when the
 * dialog is activated again. Setup hands the form to the controller, which first builds and then
 * wires the rest.
 */
#include "profiledialog/ProfileDialog.h"

#include "profiledialog/Director.h"
#include "profiledialog/DovrelForms.h"
#include "profiledialog/FormPicture.h"
#include "profiledialog/ShadowForms.h"
#include "vessa/widget/layout/Source/ListScrollMark.h"

namespace {

constexpr TColor kFieldColor = 0x28241C;
constexpr TColor kFieldTextColor = 0xCCCCCC;

// With a background given, the picture is blended onto the background's pixels at the same left
// and top, so Background must be loaded first; the members' declaration order builds it before
// Image1 and Image2.
TImage* MakeImage(TForm* form, const char* component, int left, int top, TImage* background = nullptr)
{
    auto* image = new TImage(form);
    image->SetParent(form);
    image->SetLeft(left);
    image->SetTop(top);
    image->SetAutoSize(true);
    TBitmap* picture = image->Picture()->Bitmap();
    dovrel::LoadFormPicture("TProfileDialog", component, picture);
    // The icon and the bottom strip have transparent pixels: they show the
    // face beneath, not black.
    if (background != nullptr)
        dovrel::BlendOntoBackground(picture, background->Picture()->Bitmap(), left, top);
    return image;
}

void StyleField(TWinControl* field)
{
    field->SetColor(kFieldColor);
    field->Font()->SetName("MS Sans Serif");
    // The negative value asks for an 11-pixel character height, not a cell height.
    field->Font()->SetHeight(-11);
    field->Font()->SetColor(kFieldTextColor);
}

}  // namespace

TProfileDialog::TProfileDialog(TComponent* owner)
    : TForm(owner),
      Background(MakeImage(this, "Background", 0, 0)),
      Image1(MakeImage(this, "Image1", 24, 104, Background)),
      Image2(MakeImage(this, "Image2", 13, 244, Background)),
      CloseButton(new KyButtonTx(this)),
      ProfileNameEdit(new TEdit(this)),
      ProfileNameList(new vessa::TBarlessListBox(this)),
      m_shape(this, Background)
{
    SetBorderStyle(bsNone);
    SetScaled(false);
    SetPosition(poScreenCenter);
    SetCaption("Save Profile");
    SetClientSize(kWidth, kHeight);

    CloseButton->SetParent(this);
    dovrel::LoadCloseButton(CloseButton, "TProfileDialog");
    CloseButton->SetBounds(376, 10, 45, 20);

    ProfileNameEdit->SetParent(this);
    ProfileNameEdit->SetBounds(104, 65, 172, 16);
    ProfileNameEdit->SetMaxLength(kMaxNameLength);
    ProfileNameEdit->SetBorderStyle(bsNoBorder);
    StyleField(ProfileNameEdit);

    ProfileNameList->SetParent(this);
    ProfileNameList->SetBorderStyle(bsNoBorder);
    // The controller's scroll mark takes the system scroll bar's place
    // beside it; below its whole rows the frame's fill, of its colour.
    ProfileNameList->SetBounds(102, 102, 176 - vessa::TListScrollMark::kWidth, kListRows * kListItemHeight);
    ProfileNameList->SetItemHeight(kListItemHeight);
    StyleField(ProfileNameList);

    OnClose = TCloseEvent(this, &TProfileDialog::FormClose);
    m_shape.Apply();
    m_flicker.Attach(this);
}

void TProfileDialog::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    params.Style |= WS_POPUP;
    params.ExStyle |= WS_EX_TOPMOST;
}

void TProfileDialog::Dispatch(TMessage& message)
{
    TForm::Dispatch(message);
    if (message.Msg == WM_MOVE && ProfileShadowForm)
        ProfileShadowForm->FollowDialog();
    // Each showing starts in the name field, so that typing goes there; back
    // from a question, the control that had the focus takes it again.
    if (message.Msg == WM_SHOWWINDOW && message.WParam)
        m_lastFocus = nullptr;
    if (message.Msg != WM_ACTIVATE)
        return;
    if (LOWORD(message.WParam) == WA_INACTIVE) {
        // Only a focus inside the dialog is kept; a focus elsewhere leaves nothing to restore.
        m_lastFocus = IsChild(Handle(), GetFocus()) ? GetFocus() : nullptr;
    } else if (!IsChild(Handle(), GetFocus())) {
        // A saved control that has since been hidden or disabled cannot take the focus, so the
        // name edit takes it instead.
        const bool back = m_lastFocus && IsWindowVisible(m_lastFocus) && IsWindowEnabled(m_lastFocus);
        ::SetFocus(back ? m_lastFocus : ProfileNameEdit->Handle());
    }
}

void TProfileDialog::FormClose(TObject*, TCloseAction&)
{
    if (ProfileShadowForm)
        ProfileShadowForm->Hide();
}

void TProfileDialog::Setup()
{
    dovrel::Director& director = dovrel::Director::Instance();
    director.Build(this);
    director.Wire(this);
}
