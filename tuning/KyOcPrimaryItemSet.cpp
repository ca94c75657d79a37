#include "tuning/KyOcPrimaryItemSet.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "tuning/ClockStep.h"
#include "tuning/CoreSelectorLock.h"
#include "tuning/KyOcRatio.h"
#include "tuning/TuningBuild.h"
#include "tuning/TuningGroupReport.h"
#include "tuning/TuningItems.h"
#include "vessa/System/Source/DebugTrace.h"

namespace {

// Slot of each fixed item index.
constexpr int kSlotIndexes[] = {kFsbItemIndex, kCoreVoltageItemIndex, kDramVoltageItemIndex, kNbCoreVoltageItemIndex};
constexpr int kSlotCount = sizeof kSlotIndexes / sizeof kSlotIndexes[0];

int SlotOf(DWORD id)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (BiosItemIndex(id) == kSlotIndexes[slot])
            return slot;
    return -1;
}

int FindFirst(const tagZxOcItemValue* records, int count, int index)
{
    for (int i = 0; i < count; ++i)
        if (BiosItemIndex(records[i].id) == index)
            return i;
    return -1;
}

bool IsRatioRecord(const tagZxOcItemValue& record)
{
    return BiosItemIndex(record.id) == kCpuRatioItemIndex;
}

// One apply's writes, part after part. Each part relies on the parts before
// it (a voltage goes down only once the clocks went down, a clock goes up
// only once the voltages went up): after a part in which a value was not
// written - refused, or not to be made at all - every later write is held
// back. Within a part the writes all move the same way and go on.
class SafeOrderRun {
public:
    using Unwritten = KyOcPrimaryItemSet::Unwritten;

    explicit SafeOrderRun(const KyOcPrimaryItemSet& set) : m_set(set) {}

    void EndPart() { m_stopped = m_stopped || !m_result.failed.empty(); }

    // Writes a record whose item holds `current`.
    void Write(const tagZxOcItemValue& record, int current)
    {
        if (m_stopped) {
            Add(m_result.heldBack, {record.id});
            return;
        }
        DebugTrace("%x  %d %d", static_cast<unsigned>(record.id), current, static_cast<int>(record.value));
        if ((SetItemValue(record.id, record.value, kTuningWriteMode) & 1) == 0)
            Add(m_result.failed, {record.id});
    }

    // Writes a record when its item's current value differs. A current
    // value that cannot be read, or is none of the item's values, leaves it
    // unknown whether the record changes anything: it is not written.
    void WriteIfChanged(const tagZxOcItemValue& record)
    {
        int current = 0;
        const BiosItemA* item = m_set.Find(record.id);
        if (!item || !ReadItemValue(record.id, &current) || !IsWritableIndex(*item, current))
            NotWritten({record.id});
        else if (current != record.value)
            Write(record, current);
    }

    void WriteRatios(const std::vector<KyOcRatio::CoreWrite>& writes)
    {
        KyOcRatio& ratio = KyOcRatio::GetInstance();
        if (m_stopped) {
            // A core written again with its own value loses nothing.
            for (const auto& write : writes)
                if (!write.unchanged)
                    Add(m_result.heldBack, {ratio.GetItemId(), static_cast<int>(write.core)});
            return;
        }
        for (int core : ratio.WriteRatios(writes))
            Add(m_result.failed,
                {ratio.GetItemId(), core == KyOcRatio::kAllCoresWrite ? KyOcPrimaryItemSet::kWholeItem : core});
    }

    // A value whose write could not be made at all ends its part as a
    // refused write does.
    void NotWritten(const Unwritten& value) { Add(m_stopped ? m_result.heldBack : m_result.failed, value); }

    const KyOcPrimaryItemSet::ApplyResult& Result() const { return m_result; }

private:
    static void Add(std::vector<Unwritten>& values, const Unwritten& value)
    {
        if (std::find(values.begin(), values.end(), value) == values.end())
            values.push_back(value);
    }

    const KyOcPrimaryItemSet& m_set;
    KyOcPrimaryItemSet::ApplyResult m_result;
    bool m_stopped = false;
};

// Every record but the clocks', in list order; with graphics steps the
// graphics clock goes first when it does not rise, else last, each a part of
// its own.
void WriteTheRest(const tagZxOcItemValue* records, int count, SafeOrderRun& run)
{
    const bool graphicsStep = tuningbuild::HasGraphicsSteps();
    auto isRest = [graphicsStep](const tagZxOcItemValue& record) {
        const int index = BiosItemIndex(record.id);
        return index != kFsbItemIndex && index != kCpuRatioItemIndex &&
               !(graphicsStep && index == kGraphicsClockItemIndex);
    };
    auto writeOthers = [&] {
        for (int i = 0; i < count; ++i)
            if (isRest(records[i]))
                run.WriteIfChanged(records[i]);
        run.EndPart();
    };
    const int graphics = graphicsStep ? FindFirst(records, count, kGraphicsClockItemIndex) : -1;
    if (graphics < 0) {
        writeOthers();
        return;
    }
    int current = 0;
    if (!ReadItemValue(kGraphicsClockItemId, &current))
        current = 0;
    if (static_cast<unsigned>(current) >= static_cast<unsigned>(records[graphics].value)) {
        run.WriteIfChanged(records[graphics]);
        run.EndPart();
        writeOthers();
    } else {
        writeOthers();
        run.WriteIfChanged(records[graphics]);
        run.EndPart();
    }
}

}  // namespace

KyOcPrimaryItemSet& KyOcPrimaryItemSet::GetInstance()
{
    static KyOcPrimaryItemSet* instance = new KyOcPrimaryItemSet();  // kept for the process
    return *instance;
}

KyOcPrimaryItemSet::KyOcPrimaryItemSet() : m_items(kFirstFreePosition, nullptr)
{
    AcpiOpen();
    Load();
}

void KyOcPrimaryItemSet::Load()
{
    GroupInfoTraverser traverser;
    if (!traverser.Open(kTuningGroup)) {
        ReportTuningGroupUnreadable();
        return;
    }
    for (; !traverser.IsEnd(); traverser.Next()) {
        std::unique_ptr<BiosItemA> item(traverser.CreateItem());
        if (!item || item->IsHidden() || !HasWritableValues(*item))
            continue;
        const DWORD id = item->GetId();
        if (tuningbuild::HasGraphicsSteps() && (id & 0xF0) == 0x60)
            m_hasGraphicsItem = true;
        const int slot = SlotOf(id);
        // A second item of a slot's index is listed like any other item.
        if (slot >= 0 && !m_items[slot]) {
            if (BiosItemFlags(id) == kBiosExtraStringsFlag) {
                char text[64];
                wsprintfA(text, "Item %x can not have extra string", static_cast<unsigned>(id));
                MessageBoxA(nullptr, text, "ZxAcpi", MB_OK);
            }
            m_items[slot] = item.release();
        } else {
            m_items.push_back(item.release());
        }
    }
}

BiosItemA* KyOcPrimaryItemSet::GetItem(int position) const
{
    if (position < 0 || position >= GetItemCount())
        return nullptr;
    return m_items[position];
}

const BiosItemA* KyOcPrimaryItemSet::Find(DWORD id) const
{
    auto found = std::find_if(m_items.begin(), m_items.end(),
                              [id](const BiosItemA* item) { return item && item->GetId() == id; });
    return found != m_items.end() ? *found : nullptr;
}

bool KyOcPrimaryItemSet::IsPelorusDriverInstalled() const
{
    return m_hasGraphicsItem && tuningbuild::IsPelorusDriverRegistered();
}

// Records come from profile files and stored profiles as well as from the
// program: only a visible item of this set, at an index of its own value
// list, may be written. CPU ratio records keep their places, since the k-th
// one is core k's; the ratio set skips a value outside its list.
bool KyOcPrimaryItemSet::IsMeant(const tagZxOcItemValue& record) const
{
    const KyOcRatio& ratio = KyOcRatio::GetInstance();
    if (IsRatioRecord(record))
        return ratio.GetItemId() != 0 && record.id == ratio.GetItemId() && !ratio.IsHidden();
    const BiosItemA* item = Find(record.id);
    return item && IsWritableIndex(*item, record.value);
}

KyOcPrimaryItemSet::ApplyResult KyOcPrimaryItemSet::ApplyValues(const ZxOcItemValueList& values)
{
    return ApplyInSafeOrder(values.data(), static_cast<int>(values.size()));
}

std::string KyOcPrimaryItemSet::GetItemName(DWORD id) const
{
    const KyOcRatio& ratio = KyOcRatio::GetInstance();
    if (id != 0 && id == ratio.GetItemId())
        return ratio.GetName();
    const BiosItemA* item = Find(id);
    return item ? item->GetName() : "";
}

// A clock goes down before any voltage does, and up only after every
// voltage has moved, for each core on its own (its clock is FSB x its
// ratio): first every write that lowers a clock (the FSB when it falls, then
// the cores whose ratio falls), then the other items, then every write that
// raises a clock (the FSB when it rises, then the cores whose ratio rises).
// Until the last part each core runs at most at the lower of its old and its
// new clock, whichever voltages are in place. A clock whose way cannot be
// told (the FSB or a core that cannot be read, reads none of its values or
// an extra string) is not written and counts with the first part: it may
// have been meant to fall, so nothing that relies on it moves.
KyOcPrimaryItemSet::ApplyResult KyOcPrimaryItemSet::ApplyInSafeOrder(const tagZxOcItemValue* records, int count)
{
    if (!records || count <= 0)
        return {};
    ZxOcItemValueList meant;
    std::copy_if(records, records + count, std::back_inserter(meant),
                 [this](const tagZxOcItemValue& record) { return IsMeant(record); });
    if (meant.empty())
        return {};
    const tagZxOcItemValue* list = meant.data();
    const int size = static_cast<int>(meant.size());

    // Held from the first read to the last write, and never across a
    // message or a pipe call (the callers tell others after it is given
    // back): two applies that took turns between reads and writes would
    // leave a mix neither chose.
    CoreSelectorLock lock;
    if (!lock.IsHeld()) {
        ApplyResult busy;
        busy.busy = true;
        return busy;
    }

    const int fsb = FindFirst(list, size, kFsbItemIndex);
    int fsbCurrent = 0;
    int fsbWay = 0;
    const bool fsbKnown = fsb < 0 || FsbStep(list[fsb], &fsbCurrent, &fsbWay);
    KyOcRatio& ratio = KyOcRatio::GetInstance();
    const KyOcRatio::RatioPlan ratios = ratio.PlanRatios(RatioValues(list, size));

    SafeOrderRun run(*this);
    if (!fsbKnown)
        run.NotWritten({list[fsb].id});
    else if (fsbWay < 0)
        run.Write(list[fsb], fsbCurrent);
    run.WriteRatios(ratios.lowering);
    for (unsigned core : ratios.unplanned)
        run.NotWritten({ratio.GetItemId(), static_cast<int>(core)});
    run.EndPart();
    WriteTheRest(list, size, run);
    if (fsbKnown && fsbWay > 0)
        run.Write(list[fsb], fsbCurrent);
    run.WriteRatios(ratios.raising);
    return run.Result();
}

// The ratio records' values in list order: the k-th is core k's.
std::vector<int> KyOcPrimaryItemSet::RatioValues(const tagZxOcItemValue* records, int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        if (IsRatioRecord(records[i]))
            values.push_back(records[i].value);
    return values;
}

// Which way the FSB record moves the clock: -1, 0 (unchanged, not written)
// or 1. False when the way is not known: the current value cannot be read,
// or it or the record's is none of the item's numbers.
bool KyOcPrimaryItemSet::FsbStep(const tagZxOcItemValue& record, int* current, int* way) const
{
    const BiosItemA* item = m_items[kFsbSlot];
    return item && item->GetId() == record.id && item->GetCurrentIndex(current) &&
           CompareClockIndexes(*item, *current, record.value, way);
}
