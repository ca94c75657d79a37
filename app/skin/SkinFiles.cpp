/*
 * Reads PNG skins from the skin host's folder and pre-blends each over the part of the host
 * window's picture it will cover, so a widget can show it as is. SetSkinHost supplies the host;
 * until one is set, a static host holding only the resource folder is used. Every loader goes
 * through BlendSkinOver, which reads the file, optionally greys it, shifts the position for the
 * core picture and calls BlendOverPicture. The four-state loaders share one BlendWork across the
 * states and hand each result to the appearance's setter.
 */
#include "app/skin/SkinFiles.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "vessa/widget/layout/Source/BitmapBlend.h"

namespace {

// Not owned: the caller keeps the host alive until it is replaced or cleared with nullptr.
const SkinHost* g_host = nullptr;

bool IsNamed(const char* name)
{
    return name != nullptr && name[0] != '\0';
}

using PictureOf = TImage* SkinHost::*;

// Reads the skin and blends it over the host's picture; a picture placed
// inside the window (CoreBk) is read at the position relative to itself.
// Grey from the colours' luminance, at half the opacity.
void GreyOut(TBitmap* skin)
{
    const TBitmapRows rows = skin->Rows();
    const int width = skin->Width();
    for (int y = 0; y < skin->Height(); ++y) {
        BYTE* pixel = rows[y];
        for (int x = 0; x < width; ++x, pixel += 4) {
            // Pixels are read as B, G, R, A, so red takes weight 30. The weights sum to 100, so
            // white gives 25500 / 100 = 255 and the grey stays within a byte; R200 G100 B50 gives
            // (6000 + 5900 + 550) / 100 = 124.
            const BYTE grey = static_cast<BYTE>((pixel[2] * 30 + pixel[1] * 59 + pixel[0] * 11) / 100);
            pixel[0] = pixel[1] = pixel[2] = grey;
            // Alpha 255 becomes 127.
            pixel[3] = static_cast<BYTE>(pixel[3] / 2);
        }
    }
}

// The pictures of one blend. Kept over the states of an appearance, whose
// skins share a size: each is then made once, not once a state.
struct BlendWork {
    TBitmap skin;
    TBitmap none;  // a host without that picture: the skin over black
    TBitmap blended;
};

// `file` pre-blended into work->blended.
bool BlendSkinOver(PictureOf which, const char* file, int x, int y, bool greyed, BlendWork* work)
{
    if (!IsNamed(file) || !ReadSkinFile(file, &work->skin))
        return false;
    if (greyed)
        GreyOut(&work->skin);
    TImage* picture = TheSkinHost().*which;
    POINT at{x, y};
    if (picture != nullptr && which == &SkinHost::core) {
        at.x -= picture->Left();
        at.y -= picture->Top();
    }
    BlendOverPicture(&work->skin, picture != nullptr ? picture->Picture()->Bitmap() : &work->none, at, &work->blended);
    return true;
}

bool LoadSkinOver(PictureOf which, const char* file, TBitmap* bitmap, int x, int y, bool greyed = false)
{
    BlendWork work;
    if (!BlendSkinOver(which, file, x, y, greyed, &work))
        return false;
    bitmap->TakeImage(&work.blended);
    return true;
}

using StateSetter = void (KyFourStateAppearance::*)(TBitmap*);

// The appearance's images in the order of the skin name lists.
constexpr StateSetter kStateSetters[] = {&KyFourStateAppearance::SetRaisedBmp, &KyFourStateAppearance::SetSunkenBmp,
                                         &KyFourStateAppearance::SetFocusedBmp, &KyFourStateAppearance::SetDisabledBmp};

void LoadAppearanceOver(PictureOf which, KyFourStateAppearance* appearance, int x, int y, const char* const names[])
{
    BlendWork work;
    for (size_t state = 0; state < std::size(kStateSetters); ++state) {
        // A state whose name is null or empty, or whose file cannot be read, keeps its current
        // image; the other states still load.
        if (BlendSkinOver(which, names[state], x, y, false, &work))
            (appearance->*kStateSetters[state])(&work.blended);
    }
}

}  // namespace

const SkinHost& TheSkinHost()
{
    if (g_host != nullptr)
        return *g_host;
    // Built on first use; the folder is filled once and then kept.
    static SkinHost noWindow;
    if (noWindow.folder.empty())
        noWindow.folder = GetResourceFolder();
    return noWindow;
}

void SetSkinHost(const SkinHost* host)
{
    g_host = host;
}

bool ReadSkinFile(const std::string& file, TBitmap* bitmap)
{
    return LoadPngFile(TheSkinHost().folder + file, bitmap, UnreadableFile::Report);
}

void BlendOverPicture(TBitmap* skin, TBitmap* background, POINT at, TBitmap* result, TPixelFormat format)
{
    // Forced to 32 bits because the copy below steps through the background at 4 bytes a pixel.
    background->SetPixelFormat(pf32bit);
    const int width = skin->Width();
    const int height = skin->Height();
    // Any format other than pf32bit gives a 24-bit result.
    result->SetPixelFormat(format == pf32bit ? pf32bit : pf24bit);
    result->SetSize(width, height);
    const int step = result->PixelFormat() == pf32bit ? 4 : 3;
    // What lies beneath: the background where the skin covers it, black
    // where the skin reaches past it.
    const int fromX = std::max(0, -static_cast<int>(at.x));
    // Example: a skin 40 wide at at.x = -10 over a background 100 wide gives fromX 10 and toX 40,
    // so result columns 0 to 9 stay black and column 10 takes background column 0; at at.x = 80
    // the range is 0 to 20.
    const int toX = std::min(width, background->Width() - static_cast<int>(at.x));
    const TBitmapRows rows = result->Rows();
    const TBitmapRows backgroundRows = background->Rows();
    for (int y = 0; y < height; ++y) {
        BYTE* row = rows[y];
        // Zeroed first, so rows and columns outside the background stay black, and in a 32-bit
        // result the alpha byte stays 0.
        std::memset(row, 0, static_cast<size_t>(width) * step);
        const int backgroundY = at.y + y;
        if (backgroundY < 0 || backgroundY >= background->Height())
            continue;
        const BYTE* beneath = backgroundRows[backgroundY];
        for (int x = fromX; x < toX; ++x)
            std::memcpy(row + x * step, beneath + (at.x + x) * 4, 3);
    }
    // Full opacity: the skin's own alpha alone decides how much of what lies beneath shows
    // through.
    vessa::AlphaBlendBitmap(skin, result, 255);
}

bool LoadSkinOverBackground(const char* file, TBitmap* bitmap, int x, int y)
{
    return LoadSkinOver(&SkinHost::background, file, bitmap, x, y);
}

bool LoadSkinOverMiddle(const char* file, TBitmap* bitmap, int x, int y)
{
    return LoadSkinOver(&SkinHost::middle, file, bitmap, x, y);
}

bool LoadSkinOverCore(const char* file, TBitmap* bitmap, int x, int y)
{
    return LoadSkinOver(&SkinHost::core, file, bitmap, x, y);
}

bool LoadGreyedSkinOverCore(const char* file, TBitmap* bitmap, int x, int y)
{
    return LoadSkinOver(&SkinHost::core, file, bitmap, x, y, true);
}

void LoadFourStateAppearance(KyFourStateAppearance* appearance, int x, int y, const char* normal, const char* pressed,
                             const char* over, const char* unavailable)
{
    const char* const names[] = {normal, pressed, over, unavailable};
    LoadAppearanceOver(&SkinHost::background, appearance, x, y, names);
}

void LoadFourStateAppearanceOverMiddle(KyFourStateAppearance* appearance, int x, int y, const char* normal,
                                       const char* pressed, const char* over, const char* unavailable)
{
    const char* const names[] = {normal, pressed, over, unavailable};
    LoadAppearanceOver(&SkinHost::middle, appearance, x, y, names);
}

void LoadFourStateAppearanceOverCore(KyFourStateAppearance* appearance, int x, int y, const char* normal,
                                     const char* pressed, const char* over, const char* unavailable)
{
    const char* const names[] = {normal, pressed, over, unavailable};
    LoadAppearanceOver(&SkinHost::core, appearance, x, y, names);
}
