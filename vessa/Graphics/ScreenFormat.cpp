/*
 * Maps a screen colour depth to a bitmap format: 4 bits or fewer gives pf4bit, anything deeper
 * gives pf24bit.
 */
#include "vessa/Graphics/ScreenFormat.h"

#include <windows.h>

#include "platform/vcl/Screen.h"

namespace vessa {

TPixelFormat PixelFormatForDepth(int bitsPerPixel)
{
    return bitsPerPixel <= 4 ? pf4bit : pf24bit;
}

TPixelFormat ScreenPixelFormat()
{
    return PixelFormatForDepth(ScreenBitsPerPixel());
}

}  // namespace vessa
