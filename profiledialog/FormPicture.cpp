/*
 * Loads the dialog library's PNG skins and form pictures, raising on a file it cannot read, and
 * readies button pictures by blending them onto the form's background at the button's position. It
 * also gives close buttons their three pictures and Cancel result, and reads translated texts and
 * the language from the KyMultiLang singleton.
 */
#include "profiledialog/FormPicture.h"

#include "KyPackage/Source/KyButton.h"
#include "vessa/skin/ResourceFiles.h"
#include "platform/vcl/Form.h"
#include "vessa/System/KyMultiLang.h"

namespace dovrel {

void LoadFormPicture(const std::string& formClass, const std::string& component, TBitmap* bitmap)
{
    LoadPngFile(FormPictureFile(formClass, component), bitmap, UnreadableFile::Raise);
}

void LoadSkin(const std::string& file, TBitmap* bitmap)
{
    LoadPngFile(GetResourceFolder() + file, bitmap, UnreadableFile::Raise);
}

void BlendOntoBackground(TBitmap* picture, TBitmap* background, int x, int y)
{
    // Both bitmaps are made 32-bit first, so that the four-byte pixel stride holds for each of
    // them.
    picture->SetPixelFormat(pf32bit);
    background->SetPixelFormat(pf32bit);
    const TBitmapRows pictureRows = picture->Rows();
    const TBitmapRows backgroundRows = background->Rows();
    const int width = picture->Width();
    const int height = picture->Height();
    const int backgroundWidth = background->Width();
    for (int i = 0; i < height; ++i) {
        BYTE* pixel = pictureRows[i];
        const int row = y + i;
        const BYTE* under = backgroundRows[row];  // null outside the background
        for (int j = 0; j < width; ++j, pixel += 4) {
            const int column = x + j;
            // Each colour becomes background*(1-a)+picture*a. For alpha 128, picture 200 and
            // background 100, a is about 0.502, which gives about 150.2, stored as 150.
            const double a = pixel[3] / 255.0;
            for (int c = 0; c < 3; ++c) {
                const double b = under && column >= 0 && column < backgroundWidth ? under[column * 4 + c] : pixel[c];
                pixel[c] = static_cast<BYTE>(b * (1 - a) + pixel[c] * a);
            }
            pixel[3] = 0;
        }
    }
}

namespace {

constexpr TColor kCloseButtonKey = 0x1F1F1F;

}  // namespace

void LoadCloseButton(KyButtonTx* button, const std::string& formClass)
{
    TBitmap picture;
    // One bitmap is reloaded for each of the three states; no disabled picture is set.
    dovrel::LoadFormPicture(formClass, "CloseButton.RaisedBmp", &picture);
    button->Appearance()->SetRaisedBmp(&picture);
    dovrel::LoadFormPicture(formClass, "CloseButton.SunkenBmp", &picture);
    button->Appearance()->SetSunkenBmp(&picture);
    dovrel::LoadFormPicture(formClass, "CloseButton.FocusedBmp", &picture);
    button->Appearance()->SetFocusedBmp(&picture);
    button->SetTransparentColor(kCloseButtonKey);
    button->SetTransparent(true);
    button->SetModalResult(mrCancel);
}

std::string Text(const char* key)
{
    return vessa::KyMultiLang::Instance().Translate(key);
}

std::string TextWith(const char* key, const std::string& value)
{
    return vessa::KyMultiLang::Instance().TranslateWith(key, value);
}

bool IsJapanese()
{
    return vessa::KyMultiLang::Instance().GetLanguage() == vessa::kJapaneseLanguage;
}

}  // namespace dovrel
