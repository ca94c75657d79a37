#include "tuning/ProfileDecision.h"

#include <unordered_map>

#include "tuning/KyOcPrimaryItemSet.h"
#include "tuning/KyOcRatio.h"
#include "tuning/TuningItems.h"

namespace {

// How many ratio records the board takes: one per core when per-core, else
// one; none without a usable ratio item.
size_t RatioPlaces(const KyOcRatio& ratio)
{
    if (ratio.GetItemId() == 0 || ratio.IsHidden())
        return 0;
    return ratio.IsPerCore() ? ratio.GetCoreCount() : (ratio.GetCoreCount() > 0 ? 1 : 0);
}

}  // namespace

ProfileDecision DecideProfileValues(const ZxOcItemValueList& records)
{
    const KyOcPrimaryItemSet& items = KyOcPrimaryItemSet::GetInstance();
    const KyOcRatio& ratio = KyOcRatio::GetInstance();
    const size_t ratioPlaces = RatioPlaces(ratio);

    ProfileDecision decision;
    size_t ratioRecords = 0;
    std::unordered_map<DWORD, int32_t> counted;  // item -> the value its first record gave
    for (const tagZxOcItemValue& record : records) {
        if (BiosItemIndex(record.id) == kCpuRatioItemIndex) {
            // Only the ratio item itself; the readers place every record of
            // this index on a core.
            if (record.id != ratio.GetItemId() || ratioRecords >= ratioPlaces)
                continue;  // another item, or a core this board does not have
            ++ratioRecords;
            if (ratio.IsInRange(record.value)) {
                decision.values.push_back(record);
            } else {
                decision.values.push_back({record.id, KyOcRatio::kUnreadRatio});  // the core keeps its place
                decision.leftOut = true;
            }
            continue;
        }
        const BiosItemA* item = items.Find(record.id);
        if (item == nullptr)
            continue;
        const auto [first, isFirst] = counted.emplace(record.id, record.value);
        if (!isFirst) {
            decision.leftOut = decision.leftOut || first->second != record.value;
            continue;
        }
        if (IsWritableIndex(*item, record.value))
            decision.values.push_back(record);
        else
            decision.leftOut = true;
    }
    return decision;
}
