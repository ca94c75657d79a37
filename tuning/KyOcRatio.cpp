#include "tuning/KyOcRatio.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "tuning/ClockStep.h"
#include "tuning/CoreSelectorLock.h"
#include "tuning/SelectedCoreAccess.h"
#include "tuning/TuningBuild.h"
#include "tuning/TuningGroupReport.h"
#include "tuning/TuningItems.h"

namespace {

constexpr int kPerCoreStatusBit = 0x2;

// Per-core ratios by the status items: both exist, and bit 1 is set in the
// first and, when it can be read, in the second.
bool StatusItemsSayPerCore()
{
    if (!IsItemPresent(kTurboStatusItemId) || !IsItemPresent(kTurboSwitchItemId))
        return false;
    int status = 0;
    if (!ReadItemValue(kTurboStatusItemId, &status) || (status & kPerCoreStatusBit) == 0)
        return false;
    int enable = 0;
    return !ReadItemValue(kTurboSwitchItemId, &enable) || (enable & kPerCoreStatusBit) != 0;
}

}  // namespace

KyOcRatio& KyOcRatio::GetInstance()
{
    static KyOcRatio* instance = new KyOcRatio();  // kept for the process
    return *instance;
}

KyOcRatio::KyOcRatio()
{
    // One walk of the tuning group finds the ratio item, the selector and
    // the per-core turbo item.
    GroupInfoTraverser traverser;
    if (!traverser.Open(kTuningGroup)) {
        ReportTuningGroupUnreadable();
        return;
    }
    int selectorValues = -1;  // -1: no item of the selector's index
    bool hasSelectorId = false;
    bool hasItemF9 = false;
    for (; !traverser.IsEnd(); traverser.Next()) {
        const DWORD id = traverser.GetCurrentId();
        if (!traverser.HasDescriptor() || BiosItemGroup(id) != kTuningGroup)
            continue;
        const int index = BiosItemIndex(id);
        hasSelectorId = hasSelectorId || id == kCoreSelectorItemId;
        hasItemF9 = hasItemF9 || index == kPerCoreTurboItemIndex;
        if (index == kCpuRatioItemIndex && !m_item) {
            m_item = traverser.CreateItem();
        } else if (index == kCoreSelectorItemIndex && selectorValues < 0) {
            std::unique_ptr<BiosItemA> selector(traverser.CreateItem());
            selectorValues = selector ? SelectableCores(selector->GetValueCount()) : 0;
        }
    }

    if (m_item) {
        m_hasSelector = hasSelectorId;
        // A selector that lists no values names no core to read or write.
        m_coreCount = m_hasSelector ? static_cast<unsigned>(std::max(selectorValues, 0)) : 1;
    }
    m_hasItemF9 = hasItemF9 && tuningbuild::UsesPerCoreTurboItem();
    m_perCore = m_hasItemF9 || StatusItemsSayPerCore();
}

int KyOcRatio::GetRatioCount() const
{
    return m_item ? m_item->GetValueCount() : 0;
}
DWORD KyOcRatio::GetItemId() const
{
    return m_item ? m_item->GetId() : 0;
}
int KyOcRatio::GetInfoValue() const
{
    return m_item ? m_item->GetInfoValue() : 0;
}
const char* KyOcRatio::GetName() const
{
    return m_item ? m_item->GetName() : "";
}
bool KyOcRatio::IsHidden() const
{
    return m_item && m_item->IsHidden();
}
double KyOcRatio::IndexToValue(int index) const
{
    return m_item ? m_item->IndexToValue(index) : 0.0;
}

// Without a selector there is no pair to keep together.
bool KyOcRatio::ReadCoreIndex(unsigned core, int* index) const
{
    if (!m_hasSelector)
        return ReadCurrent(index);
    return AccessSelectedCore(core, kAcpiSwitchWriteMode, [&] { return ReadCurrent(index); });
}

bool KyOcRatio::WriteCoreIndex(unsigned core, int index) const
{
    if (!m_hasSelector)
        return Write(index);
    return AccessSelectedCore(core, kAcpiSwitchWriteMode, [&] { return Write(index); });
}

bool KyOcRatio::ReadCurrent(int* index) const
{
    return m_item && m_item->GetCurrentIndex(index);
}

bool KyOcRatio::Write(int index) const
{
    return (SetItemValue(m_item->GetId(), index, kTuningWriteMode) & 1) != 0;
}

bool KyOcRatio::IsInRange(int index) const
{
    return m_item && IsWritableIndex(*m_item, index);
}

KyOcRatio::ReadRound::ReadRound()
{
    KyOcRatio& ratio = GetInstance();
    if (ratio.InRound()) {
        m_counted = true;
        ++ratio.m_roundDepth;
        return;
    }
    DWORD none = 0;
    if (!ratio.m_roundThread.compare_exchange_strong(none, GetCurrentThreadId()))
        return;  // another thread's round: this thread reads as without one
    m_counted = true;
    ratio.m_roundDepth = 1;
    ratio.m_roundRatios.clear();
    ratio.ReadRatios(ratio.m_roundRatios);
}

KyOcRatio::ReadRound::~ReadRound()
{
    KyOcRatio& ratio = GetInstance();
    if (!m_counted || --ratio.m_roundDepth > 0)
        return;
    ratio.m_roundRatios.clear();
    ratio.m_roundThread = 0;
}

int KyOcRatio::GetCoreRatio(unsigned core)
{
    if (!m_item || m_coreCount == 0)
        return -1;
    if (InRound()) {
        const size_t at = m_perCore ? core : 0;
        return at < m_roundRatios.size() ? m_roundRatios[at] : kUnreadRatio;
    }
    int index = -1;
    return ReadCoreIndex(m_perCore ? core : m_coreCount - 1, &index) ? index : -1;
}

void KyOcRatio::ReadRatios(std::vector<int>& ratios)
{
    ratios.clear();
    if (!m_item || m_coreCount == 0)
        return;
    // One hold for all cores; each core's selection has the lock again at once.
    std::optional<CoreSelectorLock> whole;
    if (m_hasSelector)
        whole.emplace();
    const bool selectable = !whole || whole->IsHeld();
    if (!m_perCore) {
        int index = 0;
        if (selectable && ReadCoreIndex(m_coreCount - 1, &index))
            ratios.push_back(index);
        return;
    }
    // An unread core keeps its place: the cores after it stay theirs.
    for (unsigned i = 0; i < m_coreCount; ++i) {
        int index = 0;
        ratios.push_back(selectable && ReadCoreIndex(i, &index) ? index : kUnreadRatio);
    }
}

bool KyOcRatio::HasFractionalStep() const
{
    // The step between the first two values of the range: extra strings
    // ("Auto") come before it and have no value.
    const auto* number = dynamic_cast<const BiosNumberItemA*>(m_item);
    if (number == nullptr)
        return false;
    const int first = number->GetExtraStringCount();
    const int count = number->GetValueCount() - first;
    if (count <= 0)
        return false;
    double step = number->IndexToValue(first);
    if (count > 1)
        step = number->IndexToValue(first + 1) - step;
    double whole = 0;
    return std::fabs(std::modf(step, &whole)) >= 0.1;
}

// With one ratio for all cores, or without the per-core turbo item and a
// list of one value, that value is every core's. Otherwise the list names
// the cores by position: a core past its end, or whose entry is not a value
// of the ratio item (an unread core of a snapshot, a hostile file), is left
// alone - a neighbour's ratio is never spread onto it.
bool KyOcRatio::ValueForCore(const std::vector<int>& values, unsigned core, int* value) const
{
    if (values.empty())
        return false;
    if (!m_perCore || (values.size() == 1 && !m_hasItemF9))
        *value = values[0];
    else if (core < values.size())
        *value = values[core];
    else
        return false;
    return IsInRange(*value);
}

// Each core with a value meant for it is read, and goes to the lowered or
// the raised part by its own current ratio. With one ratio for all cores the
// last core's reading (the one the ratio page shows) tells whether the ratio
// changes at all; then every core takes the value, each on its own side of
// the voltages, since a BIOS need not hold the same ratio in every core. A
// core whose current index is unknown, outside the list, or not comparable
// with its new one is unplanned. An unchanged core is written too where
// every core is to hold the value: with the per-core turbo item, or with
// one ratio for all cores.
KyOcRatio::RatioPlan KyOcRatio::PlanRatios(const std::vector<int>& values)
{
    RatioPlan plan;
    if (!m_item || IsHidden() || m_coreCount == 0)
        return plan;
    if (std::none_of(values.begin(), values.end(), [this](int value) { return IsInRange(value); }))
        return plan;  // nothing meant for any core: not even the selector moves

    const unsigned last = m_coreCount - 1;
    int lastCurrent = 0;
    if (!m_perCore) {
        int way = 0;
        if (!IsInRange(values[0]))
            return plan;
        if (!ReadCoreIndex(last, &lastCurrent) || !CompareClockIndexes(*m_item, lastCurrent, values[0], &way)) {
            plan.unplanned.push_back(last);
            return plan;
        }
        if (way == 0)
            return plan;
    }

    std::vector<CoreWrite> unchanged;
    auto partFor = [&](int way) -> std::vector<CoreWrite>& {
        return way < 0 ? plan.lowering : (way > 0 ? plan.raising : unchanged);
    };
    for (unsigned i = 0; i < m_coreCount; ++i) {
        int value = 0;
        int current = lastCurrent;
        int way = 0;
        if (!ValueForCore(values, i, &value))
            continue;
        const bool read = (!m_perCore && i == last) || ReadCoreIndex(i, &current);
        if (!read || !CompareClockIndexes(*m_item, current, value, &way)) {
            plan.unplanned.push_back(i);
            continue;
        }
        if (way != 0 || m_hasItemF9 || !m_perCore)
            partFor(way).push_back({i, value, way == 0});
    }
    auto& keepers = plan.raising.empty() && !plan.lowering.empty() ? plan.lowering : plan.raising;
    keepers.insert(keepers.end(), unchanged.begin(), unchanged.end());
    std::sort(keepers.begin(), keepers.end(), [](const CoreWrite& a, const CoreWrite& b) { return a.core < b.core; });
    return plan;
}

// The rewrite at "all cores" follows each part on its own, with the last
// value that part wrote: the lowered cores are settled before any voltage
// moves, and the rewrite never carries a raised value to the BIOS before the
// voltages went up (at "all cores" the ratio item addresses its own slot,
// not a core). A core whose write fails does not stop the others of its
// part: they all move the same way.
std::vector<int> KyOcRatio::WriteRatios(const std::vector<CoreWrite>& writes)
{
    std::vector<int> failed;
    if (!m_item || writes.empty())
        return failed;
    const CoreWrite* last = nullptr;
    for (const CoreWrite& write : writes) {
        if (WriteCoreIndex(write.core, write.value))
            last = &write;
        else
            failed.push_back(static_cast<int>(write.core));
    }
    if (m_hasSelector && last && !WriteCoreIndex(kCoreSelectorAllCores, last->value))
        failed.push_back(kAllCoresWrite);
    return failed;
}
