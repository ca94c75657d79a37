// Vendor, signature and turbo-capability tests, and the model singleton.

#include "tuning/CpuModel.h"

#include <vector>

#include "tuning/SelectedCoreAccess.h"
#include "tuning/CpuId.h"
#include "tuning/KyIOBinding.h"
#include "tuning/CpuTables.h"

namespace {

constexpr unsigned kAmdVendorEbx = 0x68747541;  // "Auth"
constexpr unsigned kAmdVendorEdx = 0x69746E65;  // "enti"
constexpr int kProgrammableTurboBit = 28;       // MSR 0xCE

// Built-in per-core turbo ratios (plain) of the two supported signatures.
const int kTurbo20655[] = {28, 27};
const int kTurbo106E5[] = {29, 28, 26, 26};

// The two known signatures give their plain ratios and count; any other returns false, outputs
// untouched.
bool BuiltInTurboTable(int signature, const int** table, int* count)
{
    if (signature == 0x20655) {
        *table = kTurbo20655;
        *count = 2;
        return true;
    }
    if (signature == 0x106E5) {
        *table = kTurbo106E5;
        *count = 4;
        return true;
    }
    return false;
}

// Needs a BIOS core count above zero and a visible ratio item; then AMD needs the turbo table and
// register access, Intel the table or the per-core turbo item.
bool ComputeTurboBoostSupported()
{
    AcpiOpen();
    int cores = GetBiosCoreCount();
    BiosItemA* ratio = CreateGroupItem(3, BiosItemIndex(kRatioItemId));
    if (!ratio || ratio->IsHidden())
        cores = 0;
    delete ratio;
    if (cores == 0)
        return false;
    bool table = HasBiosTurboTable();
    if (IsAmdCpu()) {
        // The AMD feature works only through the registers.
        if (!HasRegisterAccess())
            LoadKyIO();
        return table && HasRegisterAccess();
    }
    if (table)
        return true;
    int signature = 0;
    return IsItemPresent(kPerCoreTurboItemId) && GetSupportedIntelSignature(&signature);
}

bool BuiltInTableMatches()
{
    int signature = 0;
    const int* table = nullptr;
    int count = 0;
    if (IsAmdCpu() || !GetSupportedIntelSignature(&signature) || !BuiltInTurboTable(signature, &table, &count))
        return false;
    BiosItemA* ratio = CreateGroupItem(3, BiosItemIndex(kRatioItemId));
    // A null or hidden ratio item, a core count unlike the table's, or no selector item leaves
    // matches false, so the loop reads nothing.
    bool matches = ratio && !ratio->IsHidden() && count == GetBiosCoreCount() && IsItemPresent(kCoreSelectorItemId);
    for (int i = 0; matches && i < count; ++i) {
        double value = 0;
        // Core i is selected and read, then compared with entry i; the first failure ends the
        // loop.
        matches = AccessSelectedCore(static_cast<unsigned>(i), kAcpiSwitchWriteMode,
                                     [&] { return ratio->GetCurrentValue(&value); }) &&
                  value == static_cast<double>(table[i]);
    }
    delete ratio;
    return matches;
}

bool ComputeTurboBoostEnabled()
{
    if (!IsTurboBoostSupported())
        return false;
    int status = 0;
    int sw = 0;
    // Both the status and switch items must carry the enable bit; otherwise the per-core ratios
    // are compared with the built-in table.
    if (IsItemPresent(kTurboStatusItemId) && IsItemPresent(kTurboSwitchItemId) &&
        ReadItemValue(kTurboStatusItemId, &status) && ReadItemValue(kTurboSwitchItemId, &sw) &&
        (status & kTurboEnableBit) && (sw & kTurboEnableBit))
        return true;
    return BuiltInTableMatches();
}

}  // namespace

bool IsAmdCpu()
{
    // Leaf 0's EBX and EDX are compared once per process; ECX is not checked.
    static const bool amd = [] {
        unsigned r[4] = {};
        CpuId(0, r);
        return r[1] == kAmdVendorEbx && r[3] == kAmdVendorEdx;
    }();
    return amd;
}

AMDPSTATUS* GetPStatus()
{
    // Created on first use and kept for the process's life; non-AMD processors get the Intel
    // model.
    static AMDPSTATUS* model = IsAmdCpu() ? new AMDPSTATUS() : new INTELPSTATUS();
    return model;
}

bool IsTurboBoostSupported()
{
    static const bool supported = ComputeTurboBoostSupported();
    return supported;
}

bool IsTurboBoostEnabled()
{
    // Computed on the first call only, so a later change of the BIOS items is not seen here.
    static const bool enabled = ComputeTurboBoostEnabled();
    return enabled;
}

int GetLogicalProcessorCount()
{
    static const int count = [] {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        return static_cast<int>(system.dwNumberOfProcessors);
    }();
    return count;
}

bool GetSupportedIntelSignature(int* signature)
{
    AcpiOpen();
    LoadKyIO();
    unsigned r[4] = {};
    CpuId(11, r, 0);
    unsigned threads = r[1] & 0xFF;
    CpuId(11, r, 1);
    // Logical count over threads per core: 2 threads and 8 logical processors give 4 cores; a 0
    // thread count takes the logical count.
    unsigned cores = threads != 0 ? r[1] / threads : r[1];

    std::uint64_t platformInfo = 0;
    // The read's result is not checked; a failed read leaves 0, which fails the bit test below.
    ReadCoreMSR(0, 0xCE, &platformInfo);
    if (!(platformInfo & (1ull << kProgrammableTurboBit)))
        return false;

    CpuId(1, r);
    int s = static_cast<int>(r[0]);
    if (RatioItemBaseWord() == 0)
        return false;
    // Each signature needs its own core count (0x20655 with 2, 0x106E5 with 4); a null output is
    // allowed.
    if ((s == 0x20655 && cores == 2) || (s == 0x106E5 && cores == 4)) {
        if (signature)
            *signature = s;
        return true;
    }
    return false;
}

bool HasBiosTurboTable()
{
    if (!IsItemPresent(kTurboTableItemId))
        return false;
    std::vector<std::uint32_t> words;
    // Counts only with more than one word read and word 1 not all ones.
    return ReadTableWords(kTurboTableItemId, kAcpiPackageBufferSize, words) && words.size() > 1 &&
           words[1] != 0xFFFFFFFFu;
}

BiosItemA* CreateGroupItem(int group, int index)
{
    GroupInfoTraverser traverser;
    if (!traverser.Open(group))
        return nullptr;
    for (; !traverser.IsEnd(); traverser.Next()) {
        if (traverser.HasDescriptor() && BiosItemIndex(traverser.GetCurrentId()) == index)
            return traverser.CreateItem();
    }
    return nullptr;
}

int GetBiosCoreCount()
{
    BiosItemA* selector = CreateGroupItem(3, BiosItemIndex(kCoreSelectorItemId));
    int count = selector ? SelectableCores(selector->GetValueCount()) : 0;
    delete selector;
    return count;
}

float RatioOfIndex(const BiosItemA& ratioItem, int index)
{
    // A table word outside the item's number range is no ratio at all
    // (and would otherwise show a conversion box).
    const BiosNumberItemA* number = dynamic_cast<const BiosNumberItemA*>(&ratioItem);
    if (!number || index < number->GetExtraStringCount() || index >= number->GetValueCount())
        return 0;
    // Values are doubled into half-multiplier units: a value of 14 gives 28.
    return static_cast<float>(2 * number->IndexToValue(index));
}
