/*
 * Builds the display-only small ratio bar and keeps its fill painted. Having no dot, it keeps the
 * dot's would-be top in m_storedOffset, so offset conversions work as on a bar with a dot.
 */
#include "app/bars/AdvRatioBarSmall.h"

namespace {
constexpr char kSkinFolder[] = "small_bar\\";
constexpr char kBackground[] = "small_bg01.png";
constexpr RatioTrack::Column kColumn{4, 56};
}  // namespace

void AdvRatioBarSmall::Build(BarHost& host, int left, int top)
{
    TWinControl* owner = host.Window();
    CreateTrack(owner, left, top, kSkinFolder, kBackground);
    // The stored offset is measured from the track's top.
    m_storedOffset = GetTrackStart() + top;
    SetPositionIfChanged(0);
    // The track makes the core's numeral, and the bar adopts it as its child.
    AdoptNumeral(m_track.CreateSmallNumeral(GetCoreIndex()));
    ReadRange();
    UpdateValueText();
}

void AdvRatioBarSmall::ShowEnabled(bool enabled)
{
    AdvRatioBar::ShowEnabled(enabled);
    UpdateValueText();
}

void AdvRatioBarSmall::UpdateValueText()
{
    if (Track() != nullptr)
        PaintTrack(false, kColumn);
}

int AdvRatioBarSmall::GetDotOffset() const
{
    // The same formula as the regular bar, with the stored value as the dot's top. Right after
    // Build it gives 0.
    return GetTrackStart() + GetTop() - m_storedOffset;
}

void AdvRatioBarSmall::SetDotOffset(int offset)
{
    m_storedOffset = GetTrackStart() + GetTop() - offset;
}
