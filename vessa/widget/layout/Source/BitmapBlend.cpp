/*
 * Copies canvas areas into bitmaps, widens bitmaps to 32-bit pixels, stretches rows and blends
 * 32-bit straight-alpha pictures onto 24-bit or 32-bit targets. AlphaBlendBitmapRect reads its
 * source only as 32-bit, so any other source is first widened through CopyAsBgra; AlphaBlendBitmap
 * is the same blend over the whole source at (0, 0). StretchRows copies four bytes per pixel and
 * so expects a 32-bit piece.
 */
#include "vessa/widget/layout/Source/BitmapBlend.h"

#include <algorithm>
#include <cstring>

#include "vessa/System/VessaAssert.h"

namespace vessa {

namespace {

constexpr DWORD kSourceCopy = 0xCC0020;  // SRCCOPY

// One pixel: truncated, not rounded, as every blend of the library does.
inline void BlendPixel(const BYTE* source, BYTE* destination, double weight)
{
    // Only blue, green and red are blended; a destination's fourth byte is not touched. Example:
    // destination 200, source 0, weight 0.25 gives 150; destination 1, source 2, weight 0.5 gives
    // 1.5, stored as 1.
    for (int channel = 0; channel < 3; ++channel)
        destination[channel] = static_cast<BYTE>(destination[channel] * (1.0 - weight) + source[channel] * weight);
}

}  // namespace

void CaptureCanvasRect(TCanvas* canvas, TBitmap* bitmap, const RECT& rect)
{
    // A rectangle turned inside out gives a zero extent rather than a negative one: left 10, right
    // 5 gives width 0.
    int width = std::max(0, static_cast<int>(rect.right - rect.left));
    int height = std::max(0, static_cast<int>(rect.bottom - rect.top));
    bitmap->SetSize(width, height);
    bitmap->SetPixelFormat(pf24bit);
    TCanvas* target = bitmap->Canvas();
    target->SetCopyMode(kSourceCopy);
    target->CopyRect(RECT{0, 0, width, height}, canvas, rect);
}

void CopyAsBgra(TBitmap* source, TBitmap* copy)
{
    const bool hadAlpha = source->PixelFormat() == pf32bit;
    copy->AssignAs(source, pf32bit);
    // A source that was already 32-bit keeps its own alpha bytes.
    if (hadAlpha)
        return;
    const TBitmapRows rows = copy->Rows();
    const int width = copy->Width();
    for (int y = 0; y < copy->Height(); ++y) {
        BYTE* row = rows[y];
        for (int x = 0; x < width; ++x)
            row[x * 4 + 3] = 255;
    }
}

void StretchRows(TBitmap* piece, int height, TBitmap* stretched)
{
    stretched->SetPixelFormat(pf32bit);
    stretched->SetSizeToOverwrite(piece->Width(), height);
    const size_t rowBytes = static_cast<size_t>(piece->Width()) * 4;
    const TBitmapRows from = piece->Rows();
    const TBitmapRows to = stretched->Rows();
    // Nearest row by integer division: a 4-row piece stretched to 8 reads rows 0,0,1,1,2,2,3,3;
    // stretched to 2 it reads rows 0 and 2. A height of 0 or less copies nothing.
    for (int y = 0; y < height; ++y)
        std::memcpy(to[y], from[y * piece->Height() / height], rowBytes);
}

void AlphaBlendBitmapRect(TBitmap* src, const RECT& sourceRect, TBitmap* dst, POINT origin, BYTE alpha)
{
    // Pixels of another format would be read four bytes at a time past the
    // end of their rows: blend from a 32-bit copy instead.
    if (src->PixelFormat() != pf32bit) {
        TBitmap copy;
        CopyAsBgra(src, &copy);
        AlphaBlendBitmapRect(&copy, sourceRect, dst, origin, alpha);
        return;
    }
    if (dst->PixelFormat() != pf32bit && dst->PixelFormat() != pf24bit)
        dst->SetPixelFormat(pf24bit);
    // Bytes per destination pixel; past the check above the source is read four bytes per pixel.
    const int step = dst->PixelFormat() == pf32bit ? 4 : 3;
    const double k = alpha / 255.0;

    // The area ends where dst ends; a negative origin skips what would land
    // left of or above dst.
    const int originX = origin.x;
    const int originY = origin.y;
    // Example: a 50-wide source area at origin.x -5 on a 40-wide dst gives width min(50, 45) = 45
    // and skipX 5, so source columns 5 to 44 land on dst columns 0 to 39.
    int width = std::min(static_cast<int>(sourceRect.right - sourceRect.left), dst->Width() - originX);
    int height = std::min(static_cast<int>(sourceRect.bottom - sourceRect.top), dst->Height() - originY);
    int skipX = std::max(0, -originX);
    int skipY = std::max(0, -originY);
    if (width <= 0 || height <= 0)
        return;
    int maxRow = sourceRect.top + height;
    int maxCol = sourceRect.left + width;
    // Contract: the source holds the area. Even without the checks nothing
    // is read outside it.
    if (!(maxRow <= src->Height() && maxCol <= src->Width())) {
#if !defined(VESSA_NO_CONTRACT_CHECKS)
        AssertFailed("maxRow <= src->Height && maxCol <= src->Width", __FILE__, __LINE__);
#endif
        return;
    }
    if (sourceRect.left < 0 || sourceRect.top < 0) {
        VESSA_ASSERT(sourceRect.left >= 0 && sourceRect.top >= 0);
        return;
    }

    const TBitmapRows sourceRows = src->Rows();
    const TBitmapRows targetRows = dst->Rows();
    for (int y = skipY; y < height; ++y) {
        const BYTE* from = sourceRows[sourceRect.top + y];
        BYTE* to = targetRows[originY + y];
        for (int x = skipX; x < width; ++x) {
            const BYTE* pixel = from + (sourceRect.left + x) * 4;
            // Example: a pixel alpha of 128 under an alpha argument of 128 weighs about 0.502 ×
            // 0.502 ≈ 0.25.
            double weight = pixel[3] / 255.0;
            if (alpha != 255)
                weight *= k;
            BlendPixel(pixel, to + (originX + x) * step, weight);
        }
    }
}

void AlphaBlendBitmap(TBitmap* src, TBitmap* dst, BYTE alpha)
{
    AlphaBlendBitmapRect(src, RECT{0, 0, src->Width(), src->Height()}, dst, POINT{0, 0}, alpha);
}

}  // namespace vessa
