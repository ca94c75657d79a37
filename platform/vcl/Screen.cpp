#include "platform/vcl/Screen.h"

#include <windows.h>

#include "platform/vcl/GdiGuards.h"

namespace {

int g_bitsPerPixel = 0;  // 0: not known; the GUI thread alone asks

}  // namespace

int ScreenBitsPerPixel()
{
    if (g_bitsPerPixel == 0) {
        // A context compatible with the screen reports the screen's depth.
        TMeasuringDC screen;
        g_bitsPerPixel = GetDeviceCaps(screen.Get(), BITSPIXEL);
    }
    return g_bitsPerPixel;
}

void ForgetScreenFormat()
{
    g_bitsPerPixel = 0;
}
