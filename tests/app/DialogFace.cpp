/*
 * Takes pictures of window areas straight from the screen and draws expected text over a copy of a
 * captured background in the same font, colour and format, so the two compare pixel for pixel.
 * DibCanvas is the shared drawing surface, a memory DC whose bits are read back as ScreenPixels.
 * CaptureSteady polls until the window has nothing left to paint and two captures in a row agree.
 * AsksWith measures the wording to pick the message area, then captures and redraws until the
 * screen matches. On a mismatch it saves both pictures as BMP files in the test folder.
 */
#include "DialogFace.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <utility>

#include "RunningProgram.h"
#include "TestPaths.h"
#include "vessa/System/KyMultiLang.h"

namespace apptest {

namespace {

// The ask dialog's question label: its place and looks.
constexpr RECT kMessageArea{32, 64, 32 + 209, 64 + 65};
// A question too long for that area starts higher, under the header.
constexpr RECT kLongMessageArea{32, 44, 32 + 209, 64 + 65};
// A height of -12 asks for a 12-pixel character height; DT_WORDBREAK wraps the question inside the
// 209-pixel width, and the text is not centred vertically.
constexpr TextLooks kMessageLooks{-12, FW_NORMAL, RGB(0xCC, 0xCC, 0xCC), DT_EXPANDTABS | DT_WORDBREAK | DT_LEFT, false};
// The header strip above the question.
constexpr RECT kHeaderArea{60, 4, 220, 30};

// A top-down 32-bit DIB section selected into a memory DC.
class DibCanvas {
public:
    // A negative height makes the section top-down, so row 0 is the top row as in ScreenPixels.
    // With 32 bits per pixel every row is a whole number of DWORDs, so the bits copy to and from
    // the pixel vector with no row padding.
    DibCanvas(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        // Selecting the bitmap makes drawing on m_dc land in m_bits; the previous object is kept
        // so the destructor can put it back before deleting the bitmap.
        m_old = SelectObject(m_dc, m_bitmap);
    }
    ~DibCanvas()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    HDC Dc() const { return m_dc; }
    // Takes `picture` (of the canvas' size) as the canvas' pixels.
    void Load(const ScreenPixels& picture)
    {
        // Flushes batched GDI calls before touching the bits. A picture of another size is skipped
        // without a word, and the canvas keeps the contents it had.
        GdiFlush();
        if (m_bits != nullptr && picture.width == m_width && picture.height == m_height)
            std::memcpy(m_bits, picture.pixels.data(), picture.pixels.size() * sizeof(DWORD));
    }
    ScreenPixels Pixels() const
    {
        GdiFlush();
        ScreenPixels shot;
        shot.width = m_width;
        shot.height = m_height;
        shot.pixels.resize(static_cast<size_t>(m_width) * m_height);
        if (m_bits != nullptr)
            std::memcpy(shot.pixels.data(), m_bits, shot.pixels.size() * sizeof(DWORD));
        // Clears the top byte, which GDI may leave set, so comparisons depend on the colour alone
        // (0x00RRGGBB).
        for (DWORD& pixel : shot.pixels)
            pixel &= 0x00FFFFFF;
        return shot;
    }

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    void* m_bits = nullptr;
};

// Returns the colour that reaches the highest count first; for A,B,B,A this gives B, since A's
// second hit only ties. An empty shot gives 0.
DWORD MostCommon(const ScreenPixels& shot)
{
    std::map<DWORD, int> counts;
    DWORD best = 0;
    int bestCount = 0;
    for (DWORD pixel : shot.pixels)
        if (++counts[pixel] > bestCount)
            best = pixel, bestCount = counts[pixel];
    return best;
}

}  // namespace

// `area` is measured from the window rectangle's top-left corner, not the client area. The copy
// comes from the screen DC, so any window lying on top shows in the shot.
ScreenPixels CaptureWindowArea(HWND window, const RECT& area)
{
    RECT bounds{};
    GetWindowRect(window, &bounds);
    DibCanvas canvas(area.right - area.left, area.bottom - area.top);
    HDC screen = GetDC(nullptr);
    BitBlt(canvas.Dc(), 0, 0, area.right - area.left, area.bottom - area.top, screen, bounds.left + area.left,
           bounds.top + area.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    return canvas.Pixels();
}

bool SaveBitmap(const ScreenPixels& shot, const std::string& path)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = shot.width;
    // Top-down like the pixel vector. There is no colour table, so the pixels start right after
    // the two headers.
    header.biHeight = -shot.height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    const DWORD bytes = static_cast<DWORD>(shot.pixels.size() * sizeof(DWORD));
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + bytes;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(shot.pixels.data()), bytes);
    // False if the file could not be opened or any write failed.
    return static_cast<bool>(out);
}

void KeepWindowPicture(HWND window, const std::string& file)
{
    RECT bounds{};
    GetWindowRect(window, &bounds);
    const RECT all{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
    SaveBitmap(CaptureSteady(window, all), zxtest::JoinPath(zxtest::TestDir(), file));
}

ScreenPixels CaptureAskMessage(HWND dialog)
{
    return CaptureWindowArea(dialog, kMessageArea);
}

namespace {

// Returns FALSE at the first child with an update region, which ends the enumeration early.
BOOL CALLBACK FindPaintPending(HWND child, LPARAM pending)
{
    if (!GetUpdateRect(child, nullptr, FALSE))
        return TRUE;
    *reinterpret_cast<bool*>(pending) = true;
    return FALSE;
}

// Whether `window` (the screen: no window) or one of its child windows has
// a part its program has not painted yet.
bool HasPaintPending(HWND window)
{
    if (window == GetDesktopWindow())
        return false;
    bool pending = GetUpdateRect(window, nullptr, FALSE) != FALSE;
    if (!pending)
        EnumChildWindows(window, &FindPaintPending, reinterpret_cast<LPARAM>(&pending));
    return pending;
}

}  // namespace

ScreenPixels CaptureSteady(HWND window, const RECT& area)
{
    // A window paints after it shows, and its picture reaches the screen
    // once its thread has painted all and waits again: take the area once
    // nothing is left to paint and two looks, each after a message the
    // window's thread answered, agree.
    ScreenPixels shot;
    bool painted = false;
    WaitFor([&] {
        DWORD_PTR answer = 0;
        // SendMessageTimeout returns only after the window's thread has handled WM_NULL, so that
        // thread is back in its message loop. The 5-second limit keeps a hung window from blocking
        // the wait, and the answer is ignored.
        SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer);
        if (HasPaintPending(window)) {
            // Paint is still due, so the next capture starts a new pair; a shot taken before this
            // paint cannot count as the first look.
            painted = false;
            return false;
        }
        ScreenPixels again = CaptureWindowArea(window, area);
        const bool same = painted && again == shot;
        shot = std::move(again);
        painted = true;
        return same;
    });
    return shot;
}

ScreenPixels AskDialogMessage(HWND dialog)
{
    return CaptureSteady(dialog, kMessageArea);
}

// Sums the red and the blue channel over the header. A red header such as 0xC00000 passes, while a
// grey one such as 0xCCCCCC has red equal to blue and fails.
bool HasDangerFace(HWND dialog)
{
    const ScreenPixels header = CaptureWindowArea(dialog, kHeaderArea);
    long long red = 0;
    long long blue = 0;
    for (DWORD pixel : header.pixels) {
        red += (pixel >> 16) & 0xFF;
        blue += pixel & 0xFF;
    }
    return red > 2 * blue;
}

ScreenPixels DrawnMessage(const std::string& text, const ScreenPixels& shown)
{
    ScreenPixels plain = shown;
    // Covering the whole area with its most common colour, taken as the background, erases
    // whatever text is shown before the expected text is drawn.
    std::fill(plain.pixels.begin(), plain.pixels.end(), MostCommon(shown));
    return DrawnText(text, kMessageLooks, plain);
}

ScreenPixels DrawnText(const std::string& text, const TextLooks& looks, const ScreenPixels& background)
{
    DibCanvas canvas(background.width, background.height);
    canvas.Load(background);
    HFONT font = CreateFontA(looks.fontHeight, 0, 0, 0, looks.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    HGDIOBJ old = SelectObject(canvas.Dc(), font);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetTextColor(canvas.Dc(), looks.colour);
    RECT box{0, 0, background.width, background.height};
    // DT_CALCRECT only measures; the box moves down by half the leftover height. For example, a
    // 20-pixel area with text 13 pixels high moves down 3 pixels (integer division).
    if (looks.centredVertically) {
        RECT measured = box;
        DrawTextA(canvas.Dc(), text.c_str(), static_cast<int>(text.size()), &measured, looks.format | DT_CALCRECT);
        OffsetRect(&box, 0, (box.bottom - measured.bottom) / 2);
    }
    DrawTextA(canvas.Dc(), text.c_str(), static_cast<int>(text.size()), &box, looks.format);
    SelectObject(canvas.Dc(), old);
    DeleteObject(font);
    return canvas.Pixels();
}

std::string ProgramText(const char* key)
{
    // Built once, on the first call, from the dist folder and reused afterwards; its language
    // comes from the system default language ID.
    static vessa::KyMultiLang texts(zxtest::DistDir() + "\\", &GetSystemDefaultLangID);
    return texts.Translate(key);
}

// Whether `wording` fits the message area as the dialog draws it.
bool FitsMessageArea(const std::string& wording)
{
    DibCanvas canvas(1, 1);
    HFONT font =
        CreateFontA(kMessageLooks.fontHeight, 0, 0, 0, kMessageLooks.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    HGDIOBJ old = SelectObject(canvas.Dc(), font);
    RECT needed = kMessageArea;
    // Length -1 means the string is read up to its terminating zero. Measuring from top 64, the
    // wording fits if the bottom of its wrapped text stays at or above 129.
    DrawTextA(canvas.Dc(), wording.c_str(), -1, &needed, kMessageLooks.format | DT_CALCRECT);
    SelectObject(canvas.Dc(), old);
    DeleteObject(font);
    return needed.bottom <= kMessageArea.bottom;
}

bool AsksWith(HWND dialog, const std::string& wording)
{
    // Wording too tall for the normal area is compared over the taller area that starts at 44.
    const RECT area = FitsMessageArea(wording) ? kMessageArea : kLongMessageArea;
    ScreenPixels shown;
    ScreenPixels expected;
    // Waits for it: a question shown again in the same window may still
    // show the one before.
    if (WaitFor([&] {
            shown = CaptureSteady(dialog, area);
            expected = DrawnMessage(wording, shown);
            // The second test rejects a match when drawing the wording leaves the background
            // unchanged, which would also equal a blank area.
            return shown == expected && expected != DrawnMessage("", shown);
        }))
        return true;
    SaveBitmap(shown, zxtest::JoinPath(zxtest::TestDir(), "question-shown.bmp"));
    SaveBitmap(expected, zxtest::JoinPath(zxtest::TestDir(), "question-expected.bmp"));
    return false;
}

}  // namespace apptest
