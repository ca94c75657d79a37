/*
 * Switches a window's layered extended style on and off and gives it content in two ways.
 * LayeredWindowMaker sets a colour key and/or constant alpha through SetLayeredWindowAttributes.
 * PerPixelLayeredWindowBase pushes a bitmap through UpdateLayeredWindow. Both functions are looked
 * up by name in the given user32 module when the object is made. The LayeredWindowSettings style
 * helpers change only the layered and click-through bits, and when no effect applies they clear
 * layering and redraw the window.
 */
#include "turboInfo_Intel/src/gui/widget/LayeredWindow.h"

#include "platform/vcl/Canvas.h"
#include "vessa/Graphics/Graphicutility.h"
#include "vessa/System/ProcAddress.h"
#include "vessa/System/VessaAssert.h"

namespace qn {

namespace {

// These are the only bits UpdateStyle writes; every other extended-style bit is written back
// unchanged.
constexpr LONG_PTR kLayeredBits = WS_EX_LAYERED | WS_EX_TRANSPARENT;

// Source-over with constant alpha 255.
constexpr BLENDFUNCTION kOpaqueBlend{AC_SRC_OVER, 0, 255, 0};

// A window's device context and a memory context holding one bitmap, given
// back in reverse order.
class BitmapContext {
public:
    // Each step needs the one before it: there is no memory context without the window context and
    // no selection without the memory context. A failed step leaves null, which IsValid reports.
    BitmapContext(HWND window, HBITMAP bitmap)
        : m_window(window),
          m_windowDc(GetDC(window)),
          m_memoryDc(CreateCompatibleDC(m_windowDc)),
          m_previous(m_memoryDc != nullptr ? SelectObject(m_memoryDc, bitmap) : nullptr)
    {
    }
    // The original bitmap is selected back before the memory context is deleted, and the window
    // context is released last, in the reverse order of creation.
    ~BitmapContext()
    {
        if (m_memoryDc != nullptr) {
            SelectObject(m_memoryDc, m_previous);
            DeleteDC(m_memoryDc);
        }
        if (m_windowDc != nullptr)
            ReleaseDC(m_window, m_windowDc);
    }
    BitmapContext(const BitmapContext&) = delete;
    BitmapContext& operator=(const BitmapContext&) = delete;

    // A null previous object means SelectObject failed, so the bitmap is not in the memory
    // context.
    bool IsValid() const { return m_windowDc != nullptr && m_memoryDc != nullptr && m_previous != nullptr; }
    HDC WindowDc() const { return m_windowDc; }
    HDC MemoryDc() const { return m_memoryDc; }

private:
    HWND m_window;
    HDC m_windowDc;
    HDC m_memoryDc;
    HGDIOBJ m_previous;
};

}  // namespace

// GetModuleHandleW takes no reference, so nothing has to be freed; it gives null when user32 is
// not loaded in the process.
HMODULE User32Module()
{
    return GetModuleHandleW(L"user32.dll");
}

// Returns true only when the two owned bits change. For example, a style with WS_EX_LAYERED alone,
// asked for layered without click-through, masks to the wanted value and is not written.
bool LayeredWindowSettings::UpdateStyle(HWND window, bool layered, bool clickThrough)
{
    LONG_PTR style = GetWindowLongPtrA(window, GWL_EXSTYLE);
    LONG_PTR wanted = (layered ? WS_EX_LAYERED : 0) | (clickThrough ? WS_EX_TRANSPARENT : 0);
    if ((style & kLayeredBits) == wanted)
        return false;
    SetWindowLongPtrA(window, GWL_EXSTYLE, (style & ~kLayeredBits) | wanted);
    return true;
}

void LayeredWindowSettings::RemoveLayeredStyle(HWND window, bool clickThrough)
{
    // Once the layered bit is gone the window paints itself again, so the frame and all children
    // are invalidated and erased.
    if (UpdateStyle(window, false, clickThrough))
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

COLORREF LayeredWindowSettings::KeyRGB() const
{
    return static_cast<COLORREF>(vessa::ColorRGB(m_colorKey));
}

LayeredWindowMaker::LayeredWindowMaker(HMODULE user32)
    : m_setAttributes(vessa::GetProcAddressAs<SetLayeredWindowAttributesFunction>(user32, "SetLayeredWindowAttributes"))
{
}

void LayeredWindowMaker::Apply(HWND window)
{
    VESSA_ASSERT_AT(IsEnabled(), "LayeredWindow", 111);
    // With neither colour key nor alpha, the layered bit is cleared instead and click-through is
    // kept as set.
    if (!GetColorKeyEnabled() && !GetAlphaBlend()) {
        RemoveLayeredStyle(window, GetClickThrough());
        return;
    }
    UpdateStyle(window, true, GetClickThrough());
    // For example, alpha on and key off gives LWA_ALPHA alone; the key colour is still passed but
    // is not used without LWA_COLORKEY.
    DWORD flags = (GetAlphaBlend() ? LWA_ALPHA : 0) | (GetColorKeyEnabled() ? LWA_COLORKEY : 0);
    m_setAttributes(window, KeyRGB(), GetAlpha(), flags);
}

void LayeredWindowMaker::Remove(HWND window)
{
    RemoveLayeredStyle(window, false);
}

PerPixelLayeredWindowBase::PerPixelLayeredWindowBase(HMODULE user32)
    : m_updateLayeredWindow(vessa::GetProcAddressAs<UpdateLayeredWindowFunction>(user32, "UpdateLayeredWindow"))
{
}

void PerPixelLayeredWindowBase::Apply(TWinControl* control, TBitmap* bitmap)
{
    if (control != nullptr)
        Apply(control->Handle(), bitmap);
}

void PerPixelLayeredWindowBase::Apply(HWND window, TBitmap* bitmap)
{
    // A disabled maker or a null window changes nothing.
    if (!IsEnabled() || window == nullptr)
        return;
    HBITMAP handle = bitmap != nullptr ? GetBitmapHandle(bitmap) : nullptr;
    BITMAP info{};
    // A bitmap whose object data cannot be read counts as no bitmap.
    if (handle == nullptr || GetObjectA(handle, sizeof info, &info) == 0) {
        RemoveLayeredStyle(window, GetClickThrough());  // nothing to show
        return;
    }
    // UpdateLayeredWindow gives the window this size, so the window takes the bitmap's dimensions.
    const SIZE size{info.bmWidth, info.bmHeight};
    // Source alpha only where the bitmap has an alpha channel: read from a
    // 24-bit bitmap it would be garbage.
    const bool perPixel = info.bmBitsPixel == 32 && m_perPixelAlpha;
    BLENDFUNCTION blend = kOpaqueBlend;
    // With neither constant nor per-pixel alpha, only a colour key can shape the window: the
    // bitmap is pushed opaque with ULW_COLORKEY, or layering is removed when there is no key.
    if (!GetAlphaBlend() && !perPixel) {
        if (!GetColorKeyEnabled()) {
            RemoveLayeredStyle(window, GetClickThrough());
            return;
        }
        UpdateStyle(window, true, GetClickThrough());
        Push(window, handle, size, blend, ULW_COLORKEY);
        return;
    }
    // AC_SRC_ALPHA expects premultiplied colours, which PremultiplyAlpha produces. With alpha
    // blending also on at 128, each pixel's own alpha is further scaled by 128/255.
    if (perPixel)
        blend.AlphaFormat = AC_SRC_ALPHA;
    if (GetAlphaBlend())
        blend.SourceConstantAlpha = GetAlpha();
    UpdateStyle(window, true, GetClickThrough());
    Push(window, handle, size, blend, ULW_ALPHA);
}

void PerPixelLayeredWindowBase::Remove(TWinControl* control)
{
    // Only a control that already has a handle is touched; the Apply overload reads Handle()
    // without this check.
    if (control != nullptr && control->HandleAllocated())
        Remove(control->Handle());
}

void PerPixelLayeredWindowBase::Remove(HWND window)
{
    // Removal clears click-through as well as layering.
    RemoveLayeredStyle(window, false);
}

void PerPixelLayeredWindowBase::Push(HWND window, HBITMAP bitmap, SIZE size, BLENDFUNCTION blend, DWORD flags)
{
    // The bitmap is drawn from its top-left corner at the window's current screen position.
    // Nothing happens when a context cannot be had or the bitmap cannot be selected.
    BitmapContext context(window, bitmap);
    if (!context.IsValid())
        return;
    RECT place{};
    // GetWindowRect gives screen coordinates, which is what the destination point takes.
    GetWindowRect(window, &place);
    POINT destination{place.left, place.top};
    POINT source{0, 0};
    m_updateLayeredWindow(window, context.WindowDc(), &destination, &size, context.MemoryDc(), &source, KeyRGB(),
                          &blend, flags);
}

HBITMAP TPerPixelLayeredWindowMaker::GetBitmapHandle(TBitmap* bitmap)
{
    // A bitmap can be selected into only one device context at a time, so the canvas releases its
    // context before Push selects the bitmap into a new one.
    if (auto* canvas = dynamic_cast<TBitmapCanvas*>(bitmap->Canvas()))
        canvas->FreeContext();
    return bitmap->Handle();
}

// Scales each pixel's blue, green and red by its alpha with truncation; for example (200, 100, 50)
// with alpha 128 becomes (100, 50, 25). Bitmaps that are not 32-bit are left alone, and calling
// this twice scales twice.
void PremultiplyAlpha(TBitmap* bitmap)
{
    if (bitmap == nullptr || bitmap->PixelFormat() != pf32bit)
        return;
    const TBitmapRows rows = bitmap->Rows();
    const int width = bitmap->Width();
    for (int y = 0; y < bitmap->Height(); ++y) {
        BYTE* pixel = rows[y];
        for (int x = 0; x < width; ++x, pixel += 4)
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<BYTE>(pixel[c] * pixel[3] / 255);
    }
}

}  // namespace qn
