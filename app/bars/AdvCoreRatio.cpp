/*
 * Draws one core's ratio on a small skinned track. Build creates the track and a hidden core
 * numeral, then paints. Position and range setters clamp the position, convert it to an offset
 * over kTrackLength and repaint. While the value is unknown, the track is painted bare, with no
 * dot.
 */
#include "app/bars/AdvCoreRatio.h"

#include <algorithm>

#include "KyPackage/Source/KyImage.h"

namespace {
constexpr char kSkinFolder[] = "small_bar\\";
constexpr char kBackground[] = "small_bg01.png";
constexpr RatioTrack::Column kColumn{4, 56};
}  // namespace

void AdvCoreRatio::Build(TWinControl* owner, int left, int top)
{
    m_track.Create(owner, left, top, kSkinFolder, kBackground);
    m_numberImage = m_track.CreateSmallNumeral(m_coreIndex);
    m_numberImage->SetVisible(false);
    Paint();
}

void AdvCoreRatio::Paint()
{
    // Before Build there is no track, so painting does nothing.
    if (Track() == nullptr)
        return;
    if (m_known)
        m_track.Paint(m_offset, false, kColumn);
    else
        m_track.PaintBare();
}

void AdvCoreRatio::SetKnown(bool known)
{
    if (known == m_known)
        return;
    m_known = known;
    Paint();
}

void AdvCoreRatio::SetVisible(bool visible)
{
    if (Track() == nullptr)
        return;
    Track()->SetVisible(visible);
    // The numeral, hidden by Build, follows the track's visibility from here on.
    m_numberImage->SetVisible(visible);
}

bool AdvCoreRatio::IsVisible() const
{
    return Track() != nullptr && Track()->Visible();
}

int AdvCoreRatio::PositionToOffset(int position, int min, int max, int length)
{
    if (length <= 0 || max <= min)
        return 0;
    // This is the same rounding as AdvBar: position 3 of 0..10 on a 200-pixel track gives offset
    // 60.
    const double offset = static_cast<double>(position - min) / (max - min) * length + 0.5;
    return static_cast<int>(std::max(0.0, std::min(offset, static_cast<double>(length))));
}

void AdvCoreRatio::SetPosition(int position)
{
    // The minimum is applied last, so it wins when min exceeds max: with min 10 and max 5, a
    // position of 7 becomes 5 and then 10.
    position = std::min(position, m_max);
    position = std::max(position, m_min);
    m_position = position;
    m_offset = PositionToOffset(position, m_min, m_max, kTrackLength);
    Paint();
}

void AdvCoreRatio::SetMax(int max)
{
    if (max == m_max)
        return;
    m_max = max;
    // A new bound re-clamps the current position and repaints; the same bound returns early
    // without a repaint.
    SetPosition(m_position);
}

void AdvCoreRatio::SetMin(int min)
{
    if (min == m_min)
        return;
    m_min = min;
    SetPosition(m_position);
}
