/*
 * Draws and measures text with Win32 DrawText, either plain or over a blurred shadow. The plain
 * helpers choose the narrow or wide DrawText by overload and make the canvas font ready first.
 * TShadedTextLayout insets the text by the blur radius. When shaded, it draws the text's shape
 * white on black into a 32-bit bitmap and turns its blurred luminance into alpha for the shadow
 * colour. It then blends that shadow into a copy of the pixels beneath at the shadow offset, puts
 * the copy back and draws the text on top. Measuring adds room for the shadow, or for the inset
 * alone.
 */
#include "vessa/widget/layout/Source/TextLayout.h"

#include <cstdlib>

#include "vessa/widget/layout/Source/BitmapBlend.h"
#include "vessa/widget/layout/Source/BlurFilter.h"

namespace vessa {

namespace {

// The text margin the shadow needs beyond the measured text, besides its offset.
constexpr int kShadowRoom = 3;

// Null text draws as an empty string, and a length of -1 tells DrawText to read up to the
// terminator.
int PlatformDrawText(HDC dc, const char* text, RECT* rect, UINT format)
{
    return DrawTextA(dc, text ? text : "", -1, rect, format);
}

int PlatformDrawText(HDC dc, const wchar_t* text, RECT* rect, UINT format)
{
    return DrawTextW(dc, text ? text : L"", -1, rect, format);
}

template <typename Char>
void DrawPlain(TCanvas* canvas, const Char* text, const RECT& rect, UINT format)
{
    canvas->RequireFont();
    HDC dc = canvas->Handle();
    // Without a device context the call draws nothing.
    if (!dc)
        return;
    SetBkMode(dc, TRANSPARENT);
    // DrawText takes a non-const rectangle, so the const one is copied.
    RECT target = rect;
    PlatformDrawText(dc, text, &target, format);
}

template <typename Char>
void MeasurePlain(TCanvas* canvas, const Char* text, RECT& rect, UINT format)
{
    canvas->RequireFont();
    HDC dc = canvas->Handle();
    if (!dc)
        return;
    RECT measured = rect;
    // DT_CALCRECT measures without drawing and moves right and bottom to fit the text. Without a
    // device context, rect stays as it was.
    PlatformDrawText(dc, text, &measured, format | DT_CALCRECT);
    rect = measured;
}

}  // namespace

void DrawPlainText(TCanvas* canvas, const char* text, const RECT& rect, UINT format)
{
    DrawPlain(canvas, text, rect, format);
}

void DrawPlainText(TCanvas* canvas, const wchar_t* text, const RECT& rect, UINT format)
{
    DrawPlain(canvas, text, rect, format);
}

void MeasurePlainText(TCanvas* canvas, const char* text, RECT& rect, UINT format)
{
    MeasurePlain(canvas, text, rect, format);
}

void MeasurePlainText(TCanvas* canvas, const wchar_t* text, RECT& rect, UINT format)
{
    MeasurePlain(canvas, text, rect, format);
}

void TTextLayout::DrawText(TCanvas* canvas, const char* text, const RECT& rect, UINT format)
{
    DrawPlain(canvas, text, rect, format);
}

void TTextLayout::DrawText(TCanvas* canvas, const wchar_t* text, const RECT& rect, UINT format)
{
    DrawPlain(canvas, text, rect, format);
}

void TTextLayout::CalcRect(TCanvas* canvas, const char* text, RECT& rect, UINT format)
{
    MeasurePlain(canvas, text, rect, format);
}

void TTextLayout::CalcRect(TCanvas* canvas, const wchar_t* text, RECT& rect, UINT format)
{
    MeasurePlain(canvas, text, rect, format);
}

// Leaves the blur room on every side, so rect (0,0,100,40) with radius 4 becomes (4,4,96,36).
RECT TShadedTextLayout::TextRect(const RECT& rect) const
{
    RECT inset = rect;
    InflateRect(&inset, -static_cast<int>(m_blurRadius), -static_cast<int>(m_blurRadius));
    return inset;
}

template <typename Char>
void TShadedTextLayout::DrawShaded(TCanvas* canvas, const Char* text, const RECT& rect, UINT format)
{
    RECT textRect = TextRect(rect);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    // Unshaded or empty rectangles still draw at the inset position, so the text sits where the
    // shaded path would put it.
    if (!m_shaded || width <= 0 || height <= 0) {
        DrawPlain(canvas, text, textRect, format);
        return;
    }

    // The text's shape: white text on black, as large as the rectangle.
    TBitmap shadow;
    shadow.SetPixelFormat(pf32bit);
    shadow.Canvas()->Brush()->SetColor(clBlack);
    shadow.SetSize(width, height);
    shadow.Canvas()->SetFont(canvas->Font());
    shadow.Canvas()->Font()->SetColor(clWhite);
    // Moves the text rectangle into bitmap coordinates: rect at (10,20) with textRect at (14,24)
    // gives (4,4).
    RECT shapeRect = textRect;
    OffsetRect(&shapeRect, -rect.left, -rect.top);
    DrawPlain(shadow.Canvas(), text, shapeRect, format);

    RenderShadow(&shadow);
    TBitmap beneath;
    // The shadow is blended into a copy of what the canvas already shows, and that copy is drawn
    // back.
    CaptureCanvasRect(canvas, &beneath, rect);
    AlphaBlendBitmapRect(&shadow, RECT{0, 0, width, height}, &beneath, m_shadowOffset, 255);
    canvas->Draw(rect.left, rect.top, &beneath);

    // The text is drawn last so that it lies above its own shadow.
    DrawPlain(canvas, text, textRect, format);
}

void TShadedTextLayout::DrawText(TCanvas* canvas, const char* text, const RECT& rect, UINT format)
{
    DrawShaded(canvas, text, rect, format);
}

void TShadedTextLayout::DrawText(TCanvas* canvas, const wchar_t* text, const RECT& rect, UINT format)
{
    DrawShaded(canvas, text, rect, format);
}

template <typename Char>
void TShadedTextLayout::Measure(TCanvas* canvas, const Char* text, RECT& rect, UINT format)
{
    RECT measured = TextRect(rect);
    MeasurePlain(canvas, text, measured, format);
    if (m_shaded) {
        // Left and top stay as given. For example, measured.right 60 with offset x of -2 gives 60
        // + 3 + 2 = 65.
        rect.right = measured.right + kShadowRoom + std::abs(static_cast<int>(m_shadowOffset.x));
        rect.bottom = measured.bottom + kShadowRoom + std::abs(static_cast<int>(m_shadowOffset.y));
    } else {
        // The rectangle that draws this text inset as it was measured.
        rect.right = measured.right + static_cast<int>(m_blurRadius);
        rect.bottom = measured.bottom + static_cast<int>(m_blurRadius);
    }
}

void TShadedTextLayout::CalcRect(TCanvas* canvas, const char* text, RECT& rect, UINT format)
{
    Measure(canvas, text, rect, format);
}

void TShadedTextLayout::CalcRect(TCanvas* canvas, const wchar_t* text, RECT& rect, UINT format)
{
    Measure(canvas, text, rect, format);
}

void TShadedTextLayout::RenderShadow(TBitmap* bitmap)
{
    // Alpha needs a fourth byte per pixel.
    if (bitmap->PixelFormat() != pf32bit)
        bitmap->SetPixelFormat(pf32bit);
    const int width = bitmap->Width();
    const int height = bitmap->Height();
    // The convolution cannot reach r pixels from any edge, so that band is left transparent below.
    const int r = static_cast<int>(m_blurRadius);

    IntTable luminance = CreateLuminanceTable(bitmap);
    GaussianFilterFactory factory;
    factory.SetSigma(m_sigma);
    const IntTable* kernel = nullptr;
    int divisor = 1;
    // The factory hands out the kernel and takes it back after the convolution.
    factory.CreateKernel(kernel, divisor, m_blurRadius);
    IntTable blurred(height, width);
    Convolve(luminance, *kernel, blurred, r, r, divisor);
    factory.DestroyKernel(kernel, m_blurRadius);

    // Each pixel gets the shadow colour in blue, green, red order, and only the alpha varies.
    COLORREF colour = ColorToRGB(m_shadowColor);
    const TBitmapRows rows = bitmap->Rows();
    for (int y = 0; y < height; ++y) {
        BYTE* row = rows[y];
        for (int x = 0; x < width; ++x) {
            BYTE* pixel = row + x * 4;
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
            bool nearEdge = x < r || x >= width - r || y < r || y >= height - r;
            // Blurred luminance scaled by m_shadeAlpha: for example, 200 × 128 / 255 gives 100.
            pixel[3] = nearEdge ? 0 : static_cast<BYTE>(blurred[y][x] * m_shadeAlpha / 255);
        }
    }
}

}  // namespace vessa
