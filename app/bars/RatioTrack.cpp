/*
 * Draws a vertical ratio column over a background picture. Create builds an opaque image that
 * starts hidden, loads the background and two sets of column pieces, light and yellow, each made
 * of a bottom, a stretchable middle and a top. Paint copies the background into a spare bitmap,
 * stacks the chosen pieces at the column's base line and swaps the result into the image.
 * PaintBare shows the background alone, and CreateSmallNumeral places a core's numeral over the
 * track.
 */
#include "app/bars/RatioTrack.h"

#include "KyPackage/Source/KyImage.h"
#include "app/controls/ControlFactory.h"
#include "app/skin/SkinFiles.h"
#include "vessa/widget/layout/Source/BitmapBlend.h"

namespace {

constexpr const char* kNumeralFiles[] = {"I.png", "II.png", "III.png", "IV.png", "V.png", "VI.png"};
// The count follows the array: 6.
constexpr int kNumeralCount = static_cast<int>(sizeof kNumeralFiles / sizeof kNumeralFiles[0]);
constexpr int kSmallNumeralRise = 38;

bool IsEmpty(TBitmap* bitmap)
{
    return bitmap->Width() <= 0 || bitmap->Height() <= 0;
}

// Blends the whole of `picture` onto `target` at (x, y), clipped to it.
void DrawOver(TBitmap* target, TBitmap* picture, int x, int y)
{
    if (IsEmpty(picture) || picture->PixelFormat() != pf32bit)
        return;
    RECT source{0, 0, picture->Width(), picture->Height()};
    // The source must hold the clipped area: the left and top are clipped here.
    if (x < 0) {
        source.left = -x;
        x = 0;
    }
    if (y < 0) {
        source.top = -y;
        y = 0;
    }
    // A picture lying wholly left of or above the target draws nothing.
    if (source.left >= source.right || source.top >= source.bottom)
        return;
    vessa::AlphaBlendBitmapRect(picture, source, target, POINT{x, y}, 255);
}

}  // namespace

std::string CoreNumeralFile(int core)
{
    // A negative or too-large core takes the last numeral, so core 9 gets "VI.png".
    return kNumeralFiles[core >= 0 && core < kNumeralCount ? core : kNumeralCount - 1];
}

TImage* RatioTrack::Create(TWinControl* owner, int left, int top, const std::string& folder, const char* background)
{
    m_track = new TImage(owner);
    m_track->SetVisible(false);
    m_track->SetParent(owner);
    m_track->SetControlStyle(m_track->ControlStyle() | csOpaque);
    m_track->SetAutoSize(true);
    m_track->SetLeft(left);
    m_track->SetTop(top);
    LoadSkinOverCore((folder + background).c_str(), m_background.get(), left, top);
    LoadSegments(folder, "light", m_light);
    LoadSegments(folder, "yellow", m_yellow);
    return m_track;
}

void RatioTrack::LoadSegments(const std::string& folder, const char* colour, Segments& segments)
{
    const std::string base = folder + colour;
    ReadSkinFile(base + "_down.png", segments.bottom.get());
    ReadSkinFile(base + "_medium.png", segments.middle.get());
    ReadSkinFile(base + "_top.png", segments.top.get());
}

void RatioTrack::Paint(int offset, bool yellow, Column column)
{
    TBitmap& picture = *m_spare;
    vessa::CopyAsBgra(m_background.get(), &picture);
    const Segments& segments = yellow ? m_yellow : m_light;
    DrawOver(&picture, segments.bottom.get(), column.x, column.baseLine);
    // An offset of 0 or less draws no middle, so the top sits directly above the base line.
    if (offset > 0 && !IsEmpty(segments.middle.get()) && segments.middle->PixelFormat() == pf32bit) {
        TBitmap stretched;
        vessa::StretchRows(segments.middle.get(), offset, &stretched);
        // For example, with a base line of 200, an offset of 50 and a 10-row top, the middle fills
        // rows 150–199, the top fills rows 140–149 and the bottom starts at row 200.
        DrawOver(&picture, &stretched, column.x, column.baseLine - offset);
    }
    DrawOver(&picture, segments.top.get(), column.x, column.baseLine - offset - segments.top->Height());
    // The swap hands the previously shown bitmap to the spare, ready for the next Paint.
    m_track->Picture()->ExchangeBitmap(&picture);
}

void RatioTrack::PaintBare()
{
    m_track->Picture()->SetBitmap(m_background.get());
}

KyImage* RatioTrack::CreateSmallNumeral(int core) const
{
    const int left = m_track->Left();
    const int top = m_track->Top();
    KyImage* numeral = CreateKyImage(m_track->Parent(), left, top, ("Rome_number\\" + CoreNumeralFile(core)).c_str());
    // Centred on the background: a 60-pixel background and a 20-pixel numeral put it 20 pixels
    // right of the track's left.
    numeral->SetLeft(left + (m_background->Width() - numeral->Width()) / 2);
    // The numeral's top sits kSmallNumeralRise pixels above the background's bottom edge.
    numeral->SetTop(m_background->Height() + top - kSmallNumeralRise);
    return numeral;
}
