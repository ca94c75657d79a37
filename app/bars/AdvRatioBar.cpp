/*
 * Holds the behaviour shared by the ratio bars: reading a core's ratio from the KyOcRatio
 * singleton, marking the bar read or unread, and keeping the bars of one list together. The list
 * of core ratio bars is one file-level pointer, shared by every bar, set through SetCoreRatioBars
 * and consulted by IsLead and LeadOthers. Building uses CreateTrack, ReadRange and ShowNumeral or
 * AdoptNumeral; Refresh and LoadDefault act only when a core count is reported.
 */
#include "app/bars/AdvRatioBar.h"

#include "KyPackage/Source/KyImage.h"
#include "app/controls/ControlFactory.h"
#include "tuning/KyOcRatio.h"

namespace {

const std::vector<AdvBar*>* g_coreRatioBars = nullptr;

bool HasRatioItem()
{
    return KyOcRatio::GetInstance().GetCoreCount() != 0;
}

}  // namespace

void AdvRatioBar::SetCoreRatioBars(const std::vector<AdvBar*>* bars)
{
    g_coreRatioBars = bars;
}

bool AdvRatioBar::IsLead() const
{
    // With no list, or an empty one, every bar counts as a lead and takes the BIOS value itself.
    return g_coreRatioBars == nullptr || g_coreRatioBars->empty() || g_coreRatioBars->front() == this;
}

void AdvRatioBar::CreateTrack(TWinControl* owner, int left, int top, const char* skinFolder, const char* background)
{
    AddChild(m_track.Create(owner, left, top, skinFolder, background));
}

void AdvRatioBar::ShowNumeral(const std::string& file, int left, int top)
{
    KyImage* fresh = CreateKyImage(Track()->Parent(), left, top, file.c_str());
    // The first call keeps the new image as a child; later calls copy its picture and bounds and
    // delete it, so one numeral child remains.
    if (m_numberImage == nullptr) {
        AdoptNumeral(fresh);
        return;
    }
    // Numbered again (the turbo pages number every bar alike): the first
    // image, a child already, takes the new picture.
    m_numberImage->Picture()->Assign(fresh->Picture());
    m_numberImage->SetBounds(left, top, fresh->Width(), fresh->Height());
    delete fresh;
}

void AdvRatioBar::AdoptNumeral(KyImage* numeral)
{
    m_numberImage = numeral;
    AddChild(numeral);
}

void AdvRatioBar::ReadRange()
{
    // On a failed read the position stays at 0. The max is one below the ratio count, so 8 ratios
    // give indexes up to 7.
    SetPositionIfChanged(0);
    SetMax(KyOcRatio::GetInstance().GetRatioCount() - 1);
    int ratio = 0;
    if (ReadCoreRatio(ratio))
        SetPositionIfChanged(ratio);
}

bool AdvRatioBar::ReadCoreRatio(int& ratio)
{
    ratio = KyOcRatio::GetInstance().GetCoreRatio(static_cast<unsigned>(m_coreIndex));
    // -1 is a failed read, not the lowest ratio.
    const bool read = ratio >= GetMin() && ratio <= GetMax() && KyOcRatio::GetInstance().GetRatioCount() > 0;
    MarkRead(read);
    ShowReadMark();
    if (read)
        SetBiosPosition(ratio);
    return read;
}

void AdvRatioBar::Refresh()
{
    if (!IsEnabledByPage() || !HasRatioItem())
        return;
    int ratio = 0;
    if (!ReadCoreRatio(ratio))
        return;  // stays where it is, unread
    // Following bars of a shared ratio never take the BIOS value; they only show how their
    // position compares with it. The early return skips ShowBiosComparison.
    if ((KyOcRatio::GetInstance().IsPerCore() || IsLead()) && ratio != GetPosition()) {
        SetPositionIfChanged(ratio);
        return;
    }
    ShowBiosComparison();
}

void AdvRatioBar::LoadDefault()
{
    if (IsEnabled() && HasRatioItem())
        SetPositionIfChanged(KyOcRatio::GetInstance().GetInfoValue());
}

DWORD AdvRatioBar::GetItemId() const
{
    return IsEnabledByPage() && HasRatioItem() ? KyOcRatio::GetInstance().GetItemId() : 0;
}

void AdvRatioBar::LeadOthers()
{
    // Per-core ratios leave each bar independent, so nothing is led.
    if (g_coreRatioBars == nullptr || KyOcRatio::GetInstance().IsPerCore())
        return;
    // A copy: a follower's callback may not change the list under the loop.
    const std::vector<AdvBar*> bars = *g_coreRatioBars;
    for (AdvBar* bar : bars)
        if (bar != this)
            bar->SetPositionIfChanged(GetPosition());
}

void AdvRatioBar::PaintTrack(bool yellow, RatioTrack::Column column)
{
    // A disabled or unread bar shows no fill for its position.
    if (IsEnabled())
        m_track.Paint(GetDotOffset(), yellow, column);
    else
        m_track.PaintBare();
}
