#include "app/controller/TuningSnapshots.h"

#include <vector>

#include "app/controller/TuningStatus.h"
#include "tuning/KyOcPrimaryItemSet.h"
#include "tuning/KyOcRatio.h"
#include "tuning/SysCtrlPipeClient.h"
#include "tuning/TuningItems.h"
#include "tuning/ZxOcItemProfile.h"
#include "turboInfo_Intel/BiosInterface.h"

namespace {

constexpr DWORD kBoardStatusItemId = 0x00060001;
constexpr int kRatioSnapshotBlockedBit = 0x40;
constexpr int kStoredProfileSlots = 3;

// Service states during which the service itself looks after the settings.
bool ServiceOwnsSettings(int state)
{
    return state == 1 || state == 2;
}

}  // namespace

bool TuningSnapshots::ServiceAllowsSnapshot()
{
    int state = 0;
    int detail = 0;
    return SysCtrlPipeClient::GetInstance().QueryState(&state, &detail) && !ServiceOwnsSettings(state);
}

bool TuningSnapshots::IsRatioSnapshotBlocked()
{
    int value = 0;
    return IsItemPresent(kBoardStatusItemId) && ReadItemValue(kBoardStatusItemId, &value) &&
           (value & kRatioSnapshotBlockedBit) != 0;
}

void TuningSnapshots::AppendRatios(ZxOcItemValueList& values)
{
    KyOcRatio& ratio = KyOcRatio::GetInstance();
    if (ratio.GetCoreCount() == 0)
        return;
    std::vector<int> ratios;
    ratio.ReadRatios(ratios);  // an unread core holds its place with kUnreadRatio
    for (int value : ratios)
        values.push_back({ratio.GetItemId(), value});
}

void TuningSnapshots::SnapshotForSuspend()
{
    // Cleared before the service is asked: a snapshot of an earlier suspend
    // must not survive into a resume it does not belong to.
    m_suspendSnapshot.clear();
    if (!ServiceAllowsSnapshot())
        return;
    if (!IsRatioSnapshotBlocked())
        AppendRatios(m_suspendSnapshot);
    AppendVisibleTuningValues(m_suspendSnapshot);
}

KyOcPrimaryItemSet::ApplyResult TuningSnapshots::ReapplyAfterResume()
{
    ZxOcItemValueList snapshot;
    snapshot.swap(m_suspendSnapshot);  // used at most once, written or not
    if (!ServiceAllowsSnapshot() || IsOxlenModeOn() || snapshot.empty())
        return {};
    return KyOcPrimaryItemSet::GetInstance().ApplyValues(snapshot);
}

KyOcPrimaryItemSet::ApplyResult TuningSnapshots::OnProfileCommand(LPARAM command)
{
    if ((command & kProfileCommandTakeSnapshot) != 0)
        TakeMessageSnapshot();
    const int action = static_cast<int>(command & 0xFF);
    if (action == 0)
        return ApplyMessageSnapshot();
    if (action <= kStoredProfileSlots)
        return ApplyBiosProfileSlot(action - 1);
    return {};
}

void TuningSnapshots::TakeMessageSnapshot()
{
    ++m_messageSnapshotsTaken;
    m_messageSnapshot.clear();
    AppendRatios(m_messageSnapshot);
    AppendVisibleTuningValues(m_messageSnapshot);
}

KyOcPrimaryItemSet::ApplyResult TuningSnapshots::ApplyMessageSnapshot()
{
    if (m_messageSnapshot.empty())
        return {};
    const ZxOcItemValueList snapshot = m_messageSnapshot;
    const unsigned taken = m_messageSnapshotsTaken;
    const KyOcPrimaryItemSet::ApplyResult result = KyOcPrimaryItemSet::GetInstance().ApplyValues(snapshot);
    // Used up once written in full. A snapshot the BIOS did not take in
    // full (or that another program kept the selector from) stays, so that
    // the next put-back tries again; a bit-15 command replaces it.
    if (result.AllWritten() && m_messageSnapshotsTaken == taken)
        m_messageSnapshot.clear();
    if (!result.busy)  // nothing was written then: no change to tell of
        PostSettingsChanged(0);
    return result;
}

KyOcPrimaryItemSet::ApplyResult TuningSnapshots::ApplyBiosProfileSlot(int number)
{
    // The current settings with the stored profile laid over them, decided
    // as the profile box's stored profiles are; the stored data is read only
    // as far as the library says it returned. The slot is the command's
    // whether the BIOS names it or not.
    ZxOcItemProfile profile;
    if (!profile.ReadFromBios(number, kStoredProfileSlots))
        return {};
    SysCtrlPipeClient::GetInstance().NotifyChange(0, 0, 0);
    const KyOcPrimaryItemSet::ApplyResult result = KyOcPrimaryItemSet::GetInstance().ApplyValues(profile.GetValues());
    if (!result.busy)
        PostSettingsChanged(kBroadcastAfterStoredProfile);
    return result;
}

void TuningSnapshots::OnSetItemCommand(LPARAM value)
{
    // Another program's value is written only when it is one of the item's
    // values; the broadcast goes out in any case, as peers expect it.
    BiosItemA* fsb = KyOcPrimaryItemSet::GetInstance().GetItem(KyOcPrimaryItemSet::kFsbSlot);
    if (fsb != nullptr && fsb->GetId() == kFsbItemId && value >= 0 && value < fsb->GetValueCount())
        SetItemValue(kFsbItemId, static_cast<int>(value), kTuningWriteMode);
    PostSettingsChanged(0);
}
