/*
 * Keeps a picture as a top-down DIB section: handle, pixel pointer, size, row stride and pixel
 * format, plus a transparency mode and colour. TBitmapCanvas selects the bitmap into a memory DC
 * on demand. That context must be freed before the bitmap is selected elsewhere, swapped or
 * deleted. Size and format changes go through Rebuild, which makes a fresh section, fills it and
 * copies the kept pixels, then frees the old image and adopts the new one. Memory reads follow
 * GdiFlush so that pending drawing is visible. m_changeLock holds back Changed so that a
 * multi-step operation reports once.
 */
#include "platform/vcl/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "platform/vcl/Application.h"
#include "platform/vcl/LibraryTables.h"
#include "platform/vcl/Streams.h"

// GetObject reports a DIB section's height as positive whatever its row
// order, so the sections made here (all top-down) are remembered.
std::set<HBITMAP>& TopDownSections()
{
    // Handles enter this set in CreateTopDownDib and leave it in DeleteBitmapHandle; AdoptHandle
    // asks it whether an adopted section is top-down.
    static std::set<HBITMAP> sections;
    return sections;
}

int BitsPerPixel(TPixelFormat format)
{
    switch (format) {
    case pf1bit:
        return 1;
    case pf4bit:
        return 4;
    case pf8bit:
        return 8;
    case pf15bit:
    case pf16bit:
        return 16;
    case pf32bit:
        return 32;
    default:
        // pfDevice and any other format also land here.
        return 24;  // device-dependent bitmaps are kept as 24-bit DIBs
    }
}

namespace {

// Every 16-bit section reads back as pf15bit, and any count other than 1, 4, 8, 16 or 32 as
// pf24bit.
TPixelFormat FormatOfBits(int bits)
{
    switch (bits) {
    case 1:
        return pf1bit;
    case 4:
        return pf4bit;
    case 8:
        return pf8bit;
    case 16:
        return pf15bit;
    case 32:
        return pf32bit;
    default:
        return pf24bit;
    }
}

int StrideOf(int width, int bits)
{
    // Rows are padded to whole 32-bit words. A width of 5 at 24 bits gives 120 bits, which becomes
    // (151/32)*4 = 16 bytes, 15 of them used.
    return ((width * bits + 31) / 32) * 4;
}

// Palette of the indexed formats: black/white, the 16 VGA colours, or a
// 6x6x6 colour cube followed by greys.
void FillPalette(RGBQUAD* palette, int bits)
{
    // Entry 0 stays black because the caller's table is zero-initialised.
    if (bits == 1) {
        palette[1] = RGBQUAD{255, 255, 255, 0};
        return;
    }
    if (bits == 4) {
        static const COLORREF vga[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                         0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                         0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
        for (int i = 0; i < 16; ++i)
            palette[i] = RGBQUAD{GetBValue(vga[i]), GetGValue(vga[i]), GetRValue(vga[i]), 0};
        return;
    }
    int i = 0;
    // Index r*36 + g*6 + b, with 51 per step, so 0..5 covers 0..255 and fills entries 0..215.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette[i++] = RGBQUAD{BYTE(b * 51), BYTE(g * 51), BYTE(r * 51), 0};
    // Entries 216..255 are 40 greys: gray 0 gives 0, gray 1 gives 6, gray 39 gives 255.
    for (int gray = 0; i < 256; ++i, ++gray) {
        BYTE v = BYTE(gray * 255 / 39);
        palette[i] = RGBQUAD{v, v, v, 0};
    }
}

void DeleteBitmapHandle(HBITMAP bitmap)
{
    TopDownSections().erase(bitmap);
    DeleteObject(bitmap);
}

HBITMAP CreateTopDownDib(int width, int height, int bits, unsigned char** pixels)
{
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    // A negative height asks for rows stored from the top down.
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bits);
    info.header.biCompression = BI_RGB;
    if (bits <= 8)
        FillPalette(info.colors, bits);
    void* data = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &data, nullptr, 0);
    // A failed allocation throws, so callers never see a null section.
    if (!bitmap)
        throw EOutOfResources("Out of system resources");
    *pixels = static_cast<unsigned char*>(data);
    TopDownSections().insert(bitmap);
    return bitmap;
}

}  // namespace

TBitmapCanvas::~TBitmapCanvas()
{
    FreeContext();
}

void TBitmapCanvas::CreateHandle()
{
    HBITMAP bitmap = m_bitmap->Handle();
    m_memoryDc = CreateCompatibleDC(nullptr);
    // With no image the DC still exists but holds no bitmap.
    if (bitmap)
        m_previousBitmap = SelectObject(m_memoryDc, bitmap);
    SetHandle(m_memoryDc);
}

void TBitmapCanvas::FreeContext()
{
    if (!m_memoryDc)
        return;
    SetHandle(nullptr);
    // The previous bitmap is put back so this bitmap is no longer selected and can be deleted or
    // selected into another DC.
    if (m_previousBitmap)
        SelectObject(m_memoryDc, m_previousBitmap);
    DeleteDC(m_memoryDc);
    m_memoryDc = nullptr;
    m_previousBitmap = nullptr;
}

TBitmap::TBitmap() = default;

TBitmap::~TBitmap()
{
    // The canvas goes first so its DC releases the bitmap before FreeImage deletes it.
    m_canvas.reset();
    FreeImage();
}

void TBitmap::FreeImage()
{
    // The handle is left undeleted while the application frees the forms of a program that is
    // ending.
    if (m_canvas)
        m_canvas->FreeContext();
    // The application object may be another module's (a library's forms
    // freed by the program's loop).
    if (m_handle && !(Application && Application->FreeingAtEnd()))
        DeleteBitmapHandle(m_handle);
    m_handle = nullptr;
    m_bits = nullptr;
    m_width = m_height = m_stride = 0;
    // The format is kept, so a later Rebuild knows what to make.
    m_topDown = true;
}

void TBitmap::Changed()
{
    // While m_changeLock is above zero the notice is dropped; callers that raised the lock call
    // Changed once when they are done.
    if (m_changeLock == 0)
        TGraphic::Changed();
}

void TBitmap::CanvasChanged(TObject*)
{
    Changed();
}

TCanvas* TBitmap::Canvas()
{
    if (!m_canvas) {
        m_canvas = std::make_unique<TBitmapCanvas>(this);
        // Drawing on the canvas therefore reports as a change of the bitmap.
        m_canvas->OnChange = TNotifyEvent(this, &TBitmap::CanvasChanged);
    }
    return m_canvas.get();
}

HBITMAP TBitmap::Handle()
{
    return m_handle;
}

void TBitmap::Rebuild(int width, int height, TPixelFormat format, NewArea newArea)
{
    // Negative sizes count as zero, and a zero width or height leaves an empty bitmap that still
    // records the requested format.
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == 0 || height == 0) {
        FreeImage();
        m_format = format;
        return;
    }
    // A device bitmap is first turned into a DIB so its pixels can be read from memory.
    EnsureDib();
    unsigned char* bits = nullptr;
    int bpp = BitsPerPixel(format);
    HBITMAP fresh = CreateTopDownDib(width, height, bpp, &bits);
    int stride = StrideOf(width, bpp);
    // Only the overlap of old and new survives. A 10x10 image resized to 20x5 keeps rows 0..4 of
    // its first 10 pixels.
    int keepWidth = std::min(width, m_width);
    int keepHeight = std::min(height, m_height);
    int oldBpp = BitsPerPixel(m_format);
    const bool keep = m_handle && keepWidth > 0 && keepHeight > 0;

    // New area takes the brush colour of the canvas. True-colour pictures
    // (nearly all) are filled and copied in memory: the context, brush and
    // flush of a fill through the system cost more than the picture.
    const COLORREF fill = ColorToRGB(m_canvas ? m_canvas->Brush()->Color() : clWhite);
    // This path is taken when the new format is 24 or 32 bits and the old one was too, or when
    // nothing is kept.
    const bool trueColour = (bpp == 24 || bpp == 32) && (!keep || oldBpp == 24 || oldBpp == 32);
    if (trueColour) {
        // Overwritten skips the fill because the caller writes every pixel itself.
        if (newArea == NewArea::Filled)
            FillTrueColour(bits, stride, width, height, bpp, fill);
        if (keep)
            CopyKeptPixels(bits, stride, bpp, keepWidth, keepHeight);
        FreeImage();
        Adopt(fresh, bits, width, height, stride, format);
        return;
    }
    // Other formats are filled through GDI. GdiFlush makes the fill reach memory before any row
    // copy.
    HDC target = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(target, fresh);
    HBRUSH brush = CreateSolidBrush(fill);
    RECT all{0, 0, width, height};
    ::FillRect(target, &all, brush);
    DeleteObject(brush);
    GdiFlush();

    if (keep) {
        // A row copy needs whole bytes per pixel, so 1- and 4-bit images and any change of format
        // go through BitBlt.
        if (oldBpp == bpp && bpp >= 8) {
            CopyKeptPixels(bits, stride, bpp, keepWidth, keepHeight);
        } else {
            HDC source = CreateCompatibleDC(nullptr);
            // The old bitmap may still sit in the canvas DC and could not be selected into
            // `source` while it does.
            if (m_canvas)
                m_canvas->FreeContext();
            HGDIOBJ old = SelectObject(source, m_handle);
            BitBlt(target, 0, 0, keepWidth, keepHeight, source, 0, 0, SRCCOPY);
            SelectObject(source, old);
            DeleteDC(source);
        }
    }
    SelectObject(target, previous);
    DeleteDC(target);
    GdiFlush();

    FreeImage();
    Adopt(fresh, bits, width, height, stride, format);
}

void TBitmap::FillTrueColour(unsigned char* bits, int stride, int width, int height, int bpp, COLORREF colour)
{
    // As the system fills a true-colour picture: B, G, R, and alpha 0.
    const int pixelBytes = bpp / 8;
    // One row is built and copied to every row. Padding bytes and the 32-bit alpha bytes stay 0
    // from the zeroed buffer.
    std::vector<unsigned char> row(static_cast<size_t>(stride), 0);
    for (int x = 0; x < width; ++x) {
        row[x * pixelBytes + 0] = GetBValue(colour);
        row[x * pixelBytes + 1] = GetGValue(colour);
        row[x * pixelBytes + 2] = GetRValue(colour);
    }
    for (int y = 0; y < height; ++y)
        std::memcpy(bits + static_cast<size_t>(y) * stride, row.data(), row.size());
}

void TBitmap::CopyRow(const unsigned char* from, int fromBpp, unsigned char* to, int toBpp, int width)
{
    if (fromBpp == toBpp) {
        // Same layout: byte copy, which keeps alpha bytes.
        std::memcpy(to, from, static_cast<size_t>(width) * toBpp / 8);
        return;
    }
    // Copies B, G and R for each pixel, so a 24-bit row becomes 32 bits with alpha 0, and a 32-bit
    // row drops its alpha byte.
    for (int x = 0; x < width; ++x) {
        to[x * toBpp / 8 + 0] = from[x * fromBpp / 8 + 0];
        to[x * toBpp / 8 + 1] = from[x * fromBpp / 8 + 1];
        to[x * toBpp / 8 + 2] = from[x * fromBpp / 8 + 2];
        if (toBpp == 32)
            to[x * 4 + 3] = 0;
    }
}

void TBitmap::CopyKeptPixels(unsigned char* bits, int stride, int bpp, int keepWidth, int keepHeight)
{
    // The format is read before EnsureDib; a device bitmap counts as 24 bits either way.
    const int oldBpp = BitsPerPixel(m_format);
    EnsureDib();
    GdiFlush();
    for (int y = 0; y < keepHeight; ++y)
        CopyRow(RowOfDib(y), oldBpp, bits + static_cast<size_t>(y) * stride, bpp, keepWidth);
}

void TBitmap::Adopt(HBITMAP handle, unsigned char* bits, int width, int height, int stride, TPixelFormat format)
{
    // The bitmap owns the handle from here on; FreeImage or the destructor deletes it.
    m_handle = handle;
    m_bits = bits;
    m_width = width;
    m_height = height;
    m_stride = stride;
    m_topDown = true;
    m_format = format;
}

void TBitmap::SetSize(int width, int height)
{
    // An unchanged size does nothing and sends no change notice.
    if (width == m_width && height == m_height)
        return;
    Rebuild(width, height, m_format);
    Changed();
}

void TBitmap::SetSizeToOverwrite(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    // The old content is not wanted either.
    FreeImage();
    Rebuild(width, height, m_format, NewArea::Overwritten);
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    if (format == m_format)
        return;
    // Converts at the same size: between 24 and 32 bits in memory, otherwise through BitBlt.
    Rebuild(m_width, m_height, format);
    Changed();
}

void TBitmap::EnsureDib()
{
    // Only a device bitmap from AdoptHandle has a handle but no pixel pointer.
    if (!m_handle || m_bits)
        return;
    // A device bitmap handed in through SetHandle: copy it into a DIB.
    HBITMAP device = m_handle;
    int width = m_width, height = m_height;
    unsigned char* bits = nullptr;
    HBITMAP fresh = CreateTopDownDib(width, height, 24, &bits);
    HDC source = CreateCompatibleDC(nullptr);
    HDC target = CreateCompatibleDC(nullptr);
    if (m_canvas)
        m_canvas->FreeContext();
    HGDIOBJ oldSource = SelectObject(source, device);
    HGDIOBJ oldTarget = SelectObject(target, fresh);
    BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY);
    SelectObject(source, oldSource);
    SelectObject(target, oldTarget);
    DeleteDC(source);
    DeleteDC(target);
    GdiFlush();
    // The device bitmap was adopted and so is owned; it is deleted once its pixels are copied.
    DeleteBitmapHandle(device);
    m_handle = fresh;
    m_bits = bits;
    m_stride = StrideOf(width, 24);
    m_topDown = true;
    m_format = pf24bit;
}

void* TBitmap::ScanLine(int y)
{
    // An empty bitmap or a row outside 0..height-1 gives null.
    if (!m_handle || y < 0 || y >= m_height)
        return nullptr;
    EnsureDib();
    GdiFlush();
    return RowOfDib(y);
}

TBitmapRows TBitmap::Rows()
{
    TBitmapRows rows;
    if (!m_handle || m_height == 0)
        return rows;
    EnsureDib();
    GdiFlush();
    rows.m_top = RowOfDib(0);
    // For a bottom-up image the step is negative. With a stride of 16, row y is 16*y bytes before
    // row 0.
    rows.m_step = m_topDown ? m_stride : -static_cast<ptrdiff_t>(m_stride);
    rows.m_height = m_height;
    return rows;
}

void TBitmap::AdoptHandle(HBITMAP bitmap)
{
    // Deletes the current image first, so a null argument leaves the bitmap empty.
    FreeImage();
    if (!bitmap)
        return;
    DIBSECTION section{};
    // GetObject fills a whole DIBSECTION only for a section with pixel memory; anything else takes
    // the device path.
    if (GetObjectA(bitmap, sizeof section, &section) == sizeof section && section.dsBm.bmBits) {
        m_bits = static_cast<unsigned char*>(section.dsBm.bmBits);
        m_width = section.dsBm.bmWidth;
        m_height = section.dsBm.bmHeight;
        m_stride = section.dsBm.bmWidthBytes;
        // GetObject reports positive heights for the sections made here, so the set decides for
        // them.
        m_topDown = section.dsBmih.biHeight < 0 || TopDownSections().count(bitmap) > 0;
        m_format = FormatOfBits(section.dsBm.bmBitsPixel);
    } else {
        // Device bitmap: no pixel pointer or stride yet; EnsureDib converts it on first pixel
        // access.
        BITMAP info{};
        GetObjectA(bitmap, sizeof info, &info);
        m_width = info.bmWidth;
        m_height = info.bmHeight;
        m_format = pfDevice;
    }
    m_handle = bitmap;
}

void TBitmap::SetHandle(HBITMAP bitmap)
{
    // Setting the current handle again does nothing, which also keeps AdoptHandle from deleting
    // it.
    if (bitmap == m_handle)
        return;
    AdoptHandle(bitmap);
    Changed();
}

HBITMAP TBitmap::ReleaseHandle()
{
    if (m_canvas)
        m_canvas->FreeContext();
    HBITMAP handle = m_handle;
    // Clearing the handle before FreeImage keeps it from being deleted; the caller owns it from
    // now on.
    m_handle = nullptr;
    FreeImage();
    return handle;
}

void TBitmap::SetTransparentMode(TTransparentMode mode)
{
    if (mode == m_transparentMode)
        return;
    m_transparentMode = mode;
    // Returning to automatic drops any fixed colour.
    if (mode == tmAuto)
        m_transparentColor = clDefault;
    Changed();
}

TColor TBitmap::TransparentColor()
{
    // A fixed mode without a colour yet still takes the automatic one.
    if (m_transparentMode == tmFixed && m_transparentColor != clDefault)
        return m_transparentColor;
    if (Empty())
        return clDefault;
    // The automatic colour is the bottom-left pixel, tagged with kAutoTransparentFlag.
    const unsigned char* pixel = static_cast<const unsigned char*>(ScanLine(m_height - 1));
    COLORREF rgb;
    // The 24- and 32-bit rows hold B, G, R, read directly; other formats are read through the
    // canvas.
    if (m_format == pf24bit || m_format == pf32bit)
        rgb = RGB(pixel[2], pixel[1], pixel[0]);
    else
        rgb = Canvas()->Pixel(0, m_height - 1);
    return static_cast<TColor>(rgb) | kAutoTransparentFlag;
}

void TBitmap::SetTransparentColor(TColor color)
{
    // clDefault means automatic transparency.
    if (color == clDefault) {
        SetTransparentMode(tmAuto);
        return;
    }
    if (m_transparentMode == tmFixed && color == m_transparentColor)
        return;
    m_transparentColor = color;
    m_transparentMode = tmFixed;
    Changed();
}

void TBitmap::Assign(TPersistent* source)
{
    // A null source empties the bitmap.
    if (!source) {
        FreeImage();
        Changed();
        return;
    }
    auto* other = dynamic_cast<TBitmap*>(source);
    if (!other) {
        TGraphic::Assign(source);
        return;
    }
    if (other == this)
        return;
    CopyImage(other, other->CopiedFormat());
}

void TBitmap::AssignAs(TBitmap* source, TPixelFormat format)
{
    if (!source || source == this) {
        Assign(source);
        SetPixelFormat(format);
        return;
    }
    const TPixelFormat from = source->CopiedFormat();
    const auto trueColour = [](TPixelFormat f) { return f == pf24bit || f == pf32bit; };
    // A direct converting copy is made only between 24 and 32 bits; any other pair is copied as
    // is, then converted by SetPixelFormat.
    if (!trueColour(from) || !trueColour(format)) {
        Assign(source);
        SetPixelFormat(format);
        return;
    }
    CopyImage(source, format);
}

void TBitmap::CopyImage(TBitmap* other, TPixelFormat format)
{
    // Held until the end so Rebuild, SetTransparent and the copy send a single Changed.
    ++m_changeLock;
    const TPixelFormat from = other->CopiedFormat();
    // A true-colour picture of the same size and format keeps its buffer:
    // every row is overwritten below.
    const bool reuse = !other->Empty() && m_bits && m_topDown && format == m_format &&
                       (format == pf24bit || format == pf32bit) && other->m_width == m_width &&
                       other->m_height == m_height;
    if (!reuse)
        FreeImage();
    // Set before Rebuild so the new section is made in the target format.
    m_format = format;
    if (!other->Empty()) {
        other->EnsureDib();
        if (!reuse)
            Rebuild(other->m_width, other->m_height, m_format, NewArea::Overwritten);
        GdiFlush();  // once for every row of both
        if (from == format) {
            // The smaller stride keeps the copy within both rows.
            int rowBytes = std::min(m_stride, other->m_stride);
            for (int y = 0; y < m_height; ++y)
                std::memcpy(RowOfDib(y), other->RowOfDib(y), rowBytes);
        } else {
            // 24 into 32 bits or back, as SetPixelFormat converts.
            for (int y = 0; y < m_height; ++y)
                CopyRow(other->RowOfDib(y), BitsPerPixel(from), RowOfDib(y), BitsPerPixel(format), m_width);
        }
        // Pixels of indexed formats are palette indices, so the source's colour table is copied
        // through a DC; Rebuild only gave the default one.
        if (m_format <= pf8bit && m_format != pfDevice) {
            // Indexed images: take the other palette with the pixels.
            RGBQUAD colors[256];
            HDC dc = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(dc, other->m_handle);
            UINT count = GetDIBColorTable(dc, 0, 256, colors);
            SelectObject(dc, m_handle);
            SetDIBColorTable(dc, 0, count, colors);
            SelectObject(dc, old);
            DeleteDC(dc);
        }
    }
    // The transparency settings travel with the picture.
    m_transparentMode = other->m_transparentMode;
    m_transparentColor = other->m_transparentColor;
    SetTransparent(other->Transparent());
    --m_changeLock;
    Changed();
}

void TBitmap::TakeImage(TBitmap* source)
{
    if (!source || source == this)
        return;
    ++m_changeLock;
    FreeImage();
    // The source's canvas DC holds the handle being moved.
    if (source->m_canvas)
        source->m_canvas->FreeContext();
    Adopt(source->m_handle, source->m_bits, source->m_width, source->m_height, source->m_stride, source->m_format);
    m_topDown = source->m_topDown;
    // Cleared before the source's FreeImage so the moved handle is not deleted; the source ends
    // empty, and each side reports one change.
    source->m_handle = nullptr;
    source->FreeImage();
    m_transparentMode = source->m_transparentMode;
    m_transparentColor = source->m_transparentColor;
    SetTransparent(source->Transparent());
    --m_changeLock;
    Changed();
    source->Changed();
}

void TBitmap::ExchangeImage(TBitmap* other)
{
    if (!other || other == this)
        return;
    // After the swap each DC would hold the other side's bitmap, so both contexts are freed first.
    for (TBitmap* side : {this, other})
        if (side->m_canvas)
            side->m_canvas->FreeContext();
    std::swap(m_handle, other->m_handle);
    std::swap(m_bits, other->m_bits);
    std::swap(m_width, other->m_width);
    std::swap(m_height, other->m_height);
    std::swap(m_stride, other->m_stride);
    std::swap(m_topDown, other->m_topDown);
    std::swap(m_format, other->m_format);
    std::swap(m_transparentMode, other->m_transparentMode);
    std::swap(m_transparentColor, other->m_transparentColor);
    const bool transparent = Transparent();
    // Both locks delay the change notices from SetTransparent until each side reports once below.
    ++m_changeLock;
    ++other->m_changeLock;
    SetTransparent(other->Transparent());
    other->SetTransparent(transparent);
    --m_changeLock;
    --other->m_changeLock;
    Changed();
    other->Changed();
}

void TBitmap::LoadFromFile(const std::string& fileName)
{
    // Opening first gives the file-open error for a missing file.
    TMemoryStream contents;
    // Reading the file into a stream first raises the file error for a missing or unreadable file.
    contents.LoadFromFile(fileName);
    HBITMAP loaded = static_cast<HBITMAP>(
        LoadImageA(nullptr, fileName.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!loaded)
        throw EInvalidGraphic("Bitmap image is not valid");
    ++m_changeLock;
    AdoptHandle(loaded);
    // Files are normally bottom-up. Assign builds a top-down copy, and AdoptHandle deletes the
    // loaded section while taking the released copy.
    if (!m_topDown) {
        // Keep every bitmap top-down, as ScanLine documents for its users.
        TPixelFormat format = m_format;
        TBitmap copy;
        copy.Assign(this);
        AdoptHandle(copy.ReleaseHandle());
        m_format = format;
    }
    --m_changeLock;
    Changed();
}

void TBitmap::SaveToFile(const std::string& fileName)
{
    EnsureDib();
    int bpp = BitsPerPixel(m_format);
    int colors = bpp <= 8 ? (1 << bpp) : 0;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = m_width;
    header.biHeight = m_height;  // bottom-up, as every reader expects
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bpp);
    header.biCompression = BI_RGB;
    // Example: a 5x2 image at 24 bits has a stride of 16, so 32 bytes.
    header.biSizeImage = static_cast<DWORD>(m_stride * m_height);
    std::vector<RGBQUAD> palette(colors);
    if (colors && m_handle) {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, m_handle);
        GetDIBColorTable(dc, 0, colors, palette.data());
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    BITMAPFILEHEADER file{};
    // 0x4D42 is the BMP signature: the letters "BM" as a little-endian word.
    file.bfType = 0x4D42;
    // The pixels start after the 14- and 40-byte headers and the palette: 54 bytes at 24 bits, 54
    // + 1024 = 1078 at 8 bits.
    file.bfOffBits = sizeof file + sizeof header + colors * sizeof(RGBQUAD);
    file.bfSize = file.bfOffBits + header.biSizeImage;
    TFileStream stream(fileName, fmCreate);
    stream.WriteBuffer(&file, sizeof file);
    stream.WriteBuffer(&header, sizeof header);
    if (colors)
        stream.WriteBuffer(palette.data(), colors * sizeof(RGBQUAD));
    // A positive height means bottom-up, so the last row is written first.
    for (int y = m_height - 1; y >= 0; --y)
        stream.WriteBuffer(ScanLine(y), m_stride);
}

void TBitmap::Draw(TCanvas* canvas, const RECT& rect)
{
    HDC target = canvas->Handle();
    if (!target || Empty())
        return;
    // The bitmap is drawn from its own canvas DC, which Canvas creates on demand.
    HDC source = Canvas()->Handle();
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    if (Transparent()) {
        // Only the low 24 bits form the key, which strips the automatic flag from the colour.
        UINT key = static_cast<UINT>(TransparentColor()) & 0xFFFFFF;
        // The transparent draw always stretches the whole picture into `rect`.
        TransparentBlt(target, rect.left, rect.top, width, height, source, 0, 0, m_width, m_height, key);
    } else if (width == m_width && height == m_height) {
        BitBlt(target, rect.left, rect.top, width, height, source, 0, 0, canvas->CopyMode());
    } else {
        SetStretchBltMode(target, COLORONCOLOR);
        StretchBlt(target, rect.left, rect.top, width, height, source, 0, 0, m_width, m_height, canvas->CopyMode());
    }
}
