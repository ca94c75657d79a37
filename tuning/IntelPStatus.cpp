// The Intel CPU model: per-core turbo ratios as BIOS items, the turbo ratio
// limits, and the ratio each core runs at, measured from its busy clock.

#include "tuning/CpuModel.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "tuning/CoreSelectorLock.h"
#include "tuning/CpuId.h"
#include "tuning/CpuTables.h"
#include "tuning/KyIOBinding.h"
#include "tuning/SelectedCoreAccess.h"

namespace {

constexpr unsigned kPlatformInfoMsr = 0xCE;
constexpr unsigned kTurboRatioLimitMsr = 0x1AD;
constexpr unsigned kPerfStatusMsr = 0x199;
constexpr unsigned kFixedCounterControlMsr = 0x38D;
constexpr unsigned kGlobalControlMsr = 0x38F;
constexpr unsigned kBusyClockMsr = 0x30A;
constexpr int kTableBytes = 64;
constexpr DWORD kMeasureMs = 100;
constexpr std::uint64_t kBusClock = 133;  // 100 kHz units over the 100 ms window

int LowestProcessor(DWORD_PTR mask)
{
    // Gives the lowest set bit among the low 32, for example 2 for mask 0b1100, or -1 for an empty
    // mask.
    for (int bit = 0; bit < 32; ++bit) {
        if (mask & (static_cast<DWORD_PTR>(1) << bit))
            return bit;
    }
    return -1;
}

// The fallback per-core tables (value indexes) of the two supported
// signatures, relative to the ratio item's base.
struct FallbackTables {
    int signature;
    int cores;
    int kind1[4];
    int kind0[4];
};
// A signature not listed here fills no table, and FillFallbackTables returns false.
const FallbackTables kFallbacks[] = {
    {0x20655, 2, {28, 27}, {26, 25}},
    {0x106E5, 4, {29, 28, 26, 26}, {27, 26, 24, 24}},
};

// Refresh keeps the last non-empty turbo assignment between calls.
DWORD g_lastTurboMask = 0;
int g_lastTurboCount = 0;

}  // namespace

INTELPSTATUS::INTELPSTATUS()
{
    LoadKyIO();
    AcpiOpen();
    // Asking the BIOS walks a whole group: the monitor asks every second.
    m_coreCount = GetBiosCoreCount();
    std::uint64_t platformInfo = 0;
    ReadCoreMSR(0, kPlatformInfoMsr, &platformInfo);
    // Bits 8 to 15 of the platform info register give the default ratio; for example, 0x1700 gives
    // 23.
    m_defaultRatio = static_cast<float>((platformInfo >> 8) & 0xFF);
    // Until the first measurement every core runs at the default ratio.
    std::fill(std::begin(m_currentRatio), std::end(m_currentRatio), static_cast<int>(m_defaultRatio));

    int cores = std::min(GetCoreCount(), kModelCores);
    std::vector<std::uint32_t> turbo;
    std::vector<std::uint32_t> base;
    if (IsItemPresent(kTurboTableItemId) && IsItemPresent(kBoostTableItemId)) {
        bool read = ReadTableWords(kTurboTableItemId, kTableBytes, turbo) &&
                    ReadTableWords(kBoostTableItemId, kTableBytes, base);
        for (int k = 0; read && k < cores; ++k) {
            // Per-core words start at word 2, so core k is word 2+k; filling stops at the shorter
            // table, and m_tableCores counts the cores filled. A failed read leaves the tables and
            // m_tableCores as they were.
            size_t word = static_cast<size_t>(2 + k);
            if (word >= turbo.size() || word >= base.size())
                break;
            m_kind1Table[k] = static_cast<int>(turbo[word]);
            m_kind0Table[k] = static_cast<int>(base[word]);
            m_tableCores = k + 1;
        }
    } else {
        // Used only when either table item is absent; present items whose read fails get no
        // fallback.
        FillFallbackTables();
    }

    ReadTurboRatioLimits();
    BuildCoreMap();
}

bool INTELPSTATUS::FillFallbackTables()
{
    int signature = 0;
    if (!GetSupportedIntelSignature(&signature))
        return false;
    // Fallback values become indexes relative to the ratio item's base word; for example, base 20
    // turns 28 into 8.
    int base = RatioItemBaseWord();
    for (const FallbackTables& fallback : kFallbacks) {
        if (fallback.signature != signature)
            continue;
        for (int k = 0; k < fallback.cores; ++k) {
            m_kind1Table[k] = fallback.kind1[k] - base;
            m_kind0Table[k] = fallback.kind0[k] - base;
        }
        m_tableCores = fallback.cores;
        return true;
    }
    return false;
}

void INTELPSTATUS::ReadTurboRatioLimits()
{
    std::uint64_t limits = 0;
    ReadCoreMSR(0, kTurboRatioLimitMsr, &limits);
    // Byte i is the limit for i+1 active cores; for example, low bytes 0x1A1B give limit 27 for
    // one core and 26 for two.
    for (int i = 0; i < kTurboLimitCount; ++i)
        m_turboLimits[i] = static_cast<int>((limits >> (8 * i)) & 0xFF);
}

void INTELPSTATUS::BuildCoreMap()
{
    for (int i = 0; i < kModelCores; ++i) {
        m_coreMap[i] = 0;
        m_coreList[i] = 0;
    }
    m_coreListSize = 0;
    unsigned r[4] = {};
    CpuId(1, r);
    // Leaf 1's EBX top byte is shifted right once when EDX bit 28 is set, so logical processors 2
    // and 3 both map to physical id 1, and only the first one pinned claims it.
    int shift = (r[3] >> 28) & 1;
    int processors = std::min(GetLogicalProcessorCount(), 32);
    for (int p = 0; p < processors; ++p) {
        if (!PinThreadToCore(p))
            continue;
        CpuId(1, r);
        unsigned id = (r[1] >> 24) >> shift;
        // Physical ids past the table are not provided for.
        if (id >= static_cast<unsigned>(kModelCores) || m_coreMap[id] != 0)
            continue;
        // Each physical core keeps the mask of one processor, and m_coreList keeps discovery
        // order, which is the position GetCoreMask later takes.
        m_coreMap[id] = static_cast<DWORD_PTR>(1) << p;
        if (m_coreListSize < kModelCores)
            m_coreList[m_coreListSize++] = static_cast<int>(id);
    }
}

int INTELPSTATUS::GetScaleBase()
{
    return 12;
}
int INTELPSTATUS::GetCoreCount()
{
    return m_coreCount;
}

float INTELPSTATUS::GetCurrentRatio(int core)
{
    // Ratios leave this class doubled, as GetDefaultRatio's do; a core outside the table falls
    // back to the default ratio.
    const int assigned = core >= 0 && core < kModelCores ? m_currentRatio[core] : static_cast<int>(m_defaultRatio);
    int processor = LowestProcessor(GetCoreMask(core));
    if (processor < 0)  // no processor of this core was found: nothing to read
        return static_cast<float>(2 * assigned);
    std::uint64_t status = 0;
    ReadCoreMSR(processor, kPerfStatusMsr, &status);
    int ratio = static_cast<int>(static_cast<std::uint32_t>(status));  // the whole low half, as the BIOS tools do
    // A reading above the default is replaced by the ratio Refresh last assigned to that core.
    if (ratio > m_defaultRatio)
        ratio = assigned;
    return static_cast<float>(2 * ratio);
}

float INTELPSTATUS::GetMaxRatio()
{
    // Maximum and turbo both are default plus two, doubled; a default of 23 gives 50.
    return (m_defaultRatio + 2) * 2;
}
float INTELPSTATUS::GetDefaultRatio()
{
    return m_defaultRatio * 2;
}
float INTELPSTATUS::GetTurboRatio()
{
    return (m_defaultRatio + 2) * 2;
}

int INTELPSTATUS::GetKindTableEntry(int kind, int core) const
{
    if (core < 0 || core >= kModelCores)
        return 0;
    // Any kind other than 1 reads the kind-0 table.
    return kind == 1 ? m_kind1Table[core] : m_kind0Table[core];
}

DWORD_PTR INTELPSTATUS::GetCoreMask(int position) const
{
    // An unknown position gives mask 0, which LowestProcessor turns into -1.
    if (position < 0 || position >= m_coreListSize)
        return 0;
    return m_coreMap[m_coreList[position]];
}

bool WriteRatioItem(int index)
{
    // Bit 0 of SetItemValue's result tells whether the write was taken.
    return (SetItemValue(kRatioItemId, index, kTuningWriteMode) & 1) != 0;
}

void INTELPSTATUS::SetRatios(int kind, int)
{
    // The second argument is ignored, and the cores not written are not reported to the caller.
    WriteKindTable(kind, nullptr);
}

std::vector<int> INTELPSTATUS::WriteKindTable(int kind, const std::vector<bool>* cores)
{
    std::vector<int> notWritten;
    if (kind != 0 && kind != 1)
        return notWritten;
    if (m_tableCores == 0 || !IsItemPresent(kPerCoreTurboItemId))
        return notWritten;
    // The table words come from the BIOS as they are: each is checked
    // against the ratio item's list before it may reach the item.
    std::unique_ptr<BiosItemA> ratioItem(CreateGroupItem(kTuningGroup, kCpuRatioItemIndex));
    // Nothing is written, and nothing is reported, unless the item at the CPU ratio index is the
    // ratio item.
    if (!ratioItem || ratioItem->GetId() != kRatioItemId)
        return notWritten;
    const int* table = kind == 1 ? m_kind1Table : m_kind0Table;
    const int count = std::min(std::min(GetCoreCount(), kModelCores), m_tableCores);
    int last = -1;
    CoreSelectorLock whole;  // one wait for all cores; each selection has it again at once
    for (int i = 0; i < count; ++i) {
        // When a selection is given, only the cores it marks true are written; a core past its end
        // is skipped without being reported.
        if (cores != nullptr && (static_cast<size_t>(i) >= cores->size() || !(*cores)[i]))
            continue;
        const int value = table[i];
        const bool written =
            whole.IsHeld() && IsWritableIndex(*ratioItem, value) &&
            AccessSelectedCore(static_cast<unsigned>(i), kTuningWriteMode, [value] { return WriteRatioItem(value); });
        if (written)
            last = value;
        else
            notWritten.push_back(i);  // the core keeps the ratio it has
    }
    // With no core written, the all-cores slot is left alone.
    if (last < 0)
        return notWritten;
    // The all-cores slot receives the last value written; for example, per-core values 29, 28, 26,
    // 26 leave it at 26.
    if (!AccessSelectedCore(kCoreSelectorAllCores, kTuningWriteMode, [last] { return WriteRatioItem(last); }))
        notWritten.push_back(kCoreSelectorAllCores);
    return notWritten;
}

bool INTELPSTATUS::WritePStateFid(int, float, int)
{
    // This model has no P-state write, so every call reports failure.
    return false;
}

int INTELPSTATUS::MeasureCore(int position)
{
    int defaultRatio = static_cast<int>(m_defaultRatio);
    int processor = LowestProcessor(GetCoreMask(position));
    std::uint64_t value = 0;
    // A core with no known processor, or whose control register cannot be read, measures at the
    // default ratio and so never counts as active in Refresh.
    if (processor < 0 || !ReadCoreMSR(processor, kFixedCounterControlMsr, &value))
        return defaultRatio;
    WriteCoreMSR(processor, kFixedCounterControlMsr, value | 0xFFF);
    value = 0;
    ReadCoreMSR(processor, kGlobalControlMsr, &value);
    WriteCoreMSR(processor, kGlobalControlMsr, (value & 0xFFFFFFFF00000000ull) | (7ull << 32));
    // The busy counter is zeroed so the two reads bracket only the sleep.
    WriteCoreMSR(processor, kBusyClockMsr, 0);
    std::uint64_t c0 = 0;
    std::uint64_t c1 = 0;
    ReadCoreMSR(processor, kBusyClockMsr, &c0);
    Sleep(kMeasureMs);
    ReadCoreMSR(processor, kBusyClockMsr, &c1);
    // Integer steps truncate; for example, a delta of 399,000,000 becomes 399, then 3990, then 30.
    long long ratio = static_cast<long long>(((c1 - c0) / 1000000) * 10 / kBusClock);
    // The result is never below the default, so Refresh sees a core as active only when its
    // measured ratio exceeds the default.
    return static_cast<int>(std::max<long long>(ratio, defaultRatio));
}

int INTELPSTATUS::Refresh()
{
    ReadTurboRatioLimits();
    int cores = std::min(GetCoreCount(), kModelCores);
    DWORD mask = 0;
    int count = 0;
    for (int j = 0; j < cores; ++j) {
        // Each core costs a 100 ms sleep, so four cores take about 400 ms per refresh.
        if (MeasureCore(j) > m_defaultRatio) {
            mask |= 1u << j;
            ++count;
        }
    }
    // When no core was measured active, the previous assignment is kept; before any active
    // measurement the globals are zero, so every core stays at the default.
    if (count == 0) {
        mask = g_lastTurboMask;
        count = g_lastTurboCount;
    }
    // More active cores than limits use the last limit.
    int limit = m_turboLimits[std::min(std::max(count, 1), kTurboLimitCount) - 1];
    for (int j = 0; j < cores; ++j)
        m_currentRatio[j] = (mask & (1u << j)) ? limit : static_cast<int>(m_defaultRatio);
    g_lastTurboMask = mask;
    g_lastTurboCount = count;
    return count;
}
