#include "tuning/DynamicRatioControl.h"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "tuning/CoreSelectorLock.h"
#include "tuning/CpuModel.h"
#include "tuning/SelectedCoreAccess.h"
#include "vessa/System/Source/DebugTrace.h"

namespace {

// Affinity masks name 32 processors.
constexpr int kMaxControlledProcessors = 32;

}  // namespace

DynamicRatioControl* DynamicRatioControl::GetInstance()
{
    static DynamicRatioControl* instance = []() -> DynamicRatioControl* {
        if (IsAmdCpu() && GetPStatus()->IsCoreBoostSupported())
            return new DynamicRatioControl6Cores();
        if (IsAmdCpu())
            return new DynamicRatioControl();
        return new DynamicRatioControlIntel();
    }();
    return instance;
}

int DynamicRatioControl::ProcessorCount()
{
    return std::min(GetLogicalProcessorCount(), kMaxControlledProcessors);
}

void DynamicRatioControl::Create()
{
    if (!m_threads.empty()) {
        MessageBoxA(nullptr, "Call Create twice", "DynamicRatioControl", MB_OK);
        return;
    }
    FillRatioTable();
    m_counters.values.assign(static_cast<size_t>(ProcessorCount()), 0);
}

void DynamicRatioControl::FillRatioTable()
{
    int processors = ProcessorCount();
    AMDPSTATUS* model = GetPStatus();
    m_table.assign(static_cast<size_t>(processors) + 1, std::vector<int>(static_cast<size_t>(processors), 0));
    for (int row = 0; row <= processors; ++row) {
        int kind = row == processors ? 0 : row;
        for (int core = 0; core < processors; ++core)
            m_table[row][core] = static_cast<int>(model->GetTableRatio(kind, core));
    }
}

UnwrittenCores DynamicRatioControl::Start()
{
    SaveRatios();
    return StartThreads();
}

UnwrittenCores DynamicRatioControl::Stop()
{
    // Every thread parks at the end of a pass before anything is restored,
    // so nothing the threads write can follow the restore.
    for (PausableThread* thread : m_threads)
        thread->Pause();
    return RestoreRatios();
}

UnwrittenCores DynamicRatioControl::StartThreads()
{
    if (m_counters.values.empty())
        Create();  // a start without Create still has its counters
    FillRatioTable();
    if (m_threads.empty()) {
        int processors = ProcessorCount();
        for (int i = 0; i < processors; ++i) {
            TIdleThread* probe = new TIdleThread(i, m_counters);
            if (!probe->Create()) {
                delete probe;
                continue;
            }
            SetThreadAffinityMask(probe->Handle(), static_cast<DWORD_PTR>(1) << i);
            probe->SetRunPriority(THREAD_PRIORITY_IDLE);
            m_threads.push_back(probe);
        }
        TBoostThread* decision = new TBoostThread(m_table, m_counters);
        if (decision->Create())
            m_threads.push_back(decision);
        else
            delete decision;
    }
    for (PausableThread* thread : m_threads)
        thread->Resume();
    return {};
}

// A saved 0 is a read that failed: nothing can put that processor back.
bool DynamicRatioControl::IsSaved(const std::vector<float>& saved, int processor)
{
    return processor >= static_cast<int>(saved.size()) || saved[processor] > 0;
}

void DynamicRatioControl::SavePStateRatios(int pstate, std::vector<float>& saved)
{
    saved.clear();
    AMDPSTATUS* model = GetPStatus();
    for (int i = 0; i < ProcessorCount(); ++i) {
        saved.push_back(model->ReadPStateRatio(pstate, i));
        if (!IsSaved(saved, i))
            DebugTrace("Zendrix: P-state %d of processor %d was not saved; nothing puts it back", pstate, i);
    }
}

// A processor whose ratio was not saved is left alone: the model refuses a
// ratio of 0 in any case. The current FID follows only a P-state written.
UnwrittenCores DynamicRatioControl::RestorePStateRatios(int pstate, const std::vector<float>& saved)
{
    UnwrittenCores notRestored;
    AMDPSTATUS* model = GetPStatus();
    for (int i = 0; i < ProcessorCount(); ++i) {
        if (!IsSaved(saved, i))
            continue;
        // A half step (a P-state with a divisor) comes back as it was saved.
        float ratio = i < static_cast<int>(saved.size()) ? saved[i] : model->GetDefaultRatio();
        if (model->WritePStateFid(pstate, ratio, i))
            model->ApplyCurrentFid(ratio, i, true);
        else
            notRestored.push_back(i);
    }
    for (int processor : notRestored)
        DebugTrace("Zendrix: core unlock could not restore P-state %d of processor %d", pstate, processor);
    return notRestored;
}

void DynamicRatioControl::SaveRatios()
{
    SavePStateRatios(0, m_saved);
}

UnwrittenCores DynamicRatioControl::RestoreRatios()
{
    return RestorePStateRatios(0, m_saved);
}

// P-state 0 goes back to the boost-off ratio on every processor whose
// P-state 1 was saved (the start wrote no other).
UnwrittenCores DynamicRatioControl6Cores::Stop()
{
    UnwrittenCores notRestored = RestoreRatios();
    AMDPSTATUS* model = GetPStatus();
    if (model->HasBoostTable()) {
        const int boostOff = static_cast<int>(model->GetBoostOffRatio());
        for (int core = 0; core < model->GetCoreCount(); ++core)
            if (IsSaved(m_savedPState1, core) && !model->WritePStateFid(0, static_cast<float>(boostOff), core))
                notRestored.push_back(core);
    }
    std::sort(notRestored.begin(), notRestored.end());
    notRestored.erase(std::unique(notRestored.begin(), notRestored.end()), notRestored.end());
    return notRestored;
}

// Only a processor whose P-state 1 was saved is written: no other could be
// put back. Its current FID and its boost ratio follow only its P-state 1
// written.
UnwrittenCores DynamicRatioControl6Cores::StartThreads()
{
    AMDPSTATUS* model = GetPStatus();
    const int ratio = static_cast<int>(model->GetTableRatio(0, 0));
    const int cores = model->GetCoreCount();
    std::vector<bool> written(static_cast<size_t>(std::max(cores, 0)), false);
    for (int core = 0; core < cores; ++core)
        written[core] = IsSaved(m_savedPState1, core) && model->WritePStateFid(1, static_cast<float>(ratio), core);
    for (int core = 0; core < cores; ++core)
        if (written[core])
            model->ApplyCurrentFid(static_cast<float>(ratio), core, true);
    if (model->HasBoostTable()) {
        const int boostOn = static_cast<int>(model->GetBoostOnRatio());
        for (int core = 0; core < cores; ++core)
            written[core] = written[core] && model->WritePStateFid(0, static_cast<float>(boostOn), core);
    }
    UnwrittenCores notWritten;
    for (int core = 0; core < cores; ++core)
        if (!written[core])
            notWritten.push_back(core);
    return notWritten;
}

void DynamicRatioControl6Cores::SaveRatios()
{
    SavePStateRatios(1, m_savedPState1);
}

UnwrittenCores DynamicRatioControl6Cores::RestoreRatios()
{
    return RestorePStateRatios(1, m_savedPState1);
}

int DynamicRatioControlIntel::BiosCoreCount()
{
    static const int count = [] {
        BiosItemA* selector = CreateGroupItem(3, BiosItemIndex(kCoreSelectorItemId));
        int values = selector ? SelectableCores(selector->GetValueCount()) : 1;
        delete selector;
        return values;
    }();
    return count;
}

UnwrittenCores DynamicRatioControlIntel::Stop()
{
    return RestoreRatios();
}

std::vector<bool> DynamicRatioControlIntel::SavedCores() const
{
    std::vector<bool> cores;
    for (const SavedIndex& saved : m_savedIndexes)
        cores.push_back(saved.saved);
    return cores;
}

// A core whose ratio was not saved is left alone, and is among the cores
// the start did not write.
UnwrittenCores DynamicRatioControlIntel::StartThreads()
{
    auto* model = dynamic_cast<INTELPSTATUS*>(GetPStatus());
    if (model == nullptr)
        return {};
    const std::vector<bool> cores = SavedCores();
    UnwrittenCores notWritten = model->WriteKindTable(1, &cores);
    for (size_t i = 0; i < cores.size(); ++i)
        if (!cores[i])
            notWritten.push_back(static_cast<int>(i));
    std::sort(notWritten.begin(), notWritten.end());
    return notWritten;
}

// A core is saved only when its own selection was taken and its ratio read
// as a value of the list: a read after a refused selection is another
// core's, and a value outside the list is one no write may put back.
void DynamicRatioControlIntel::SaveRatios()
{
    m_savedIndexes.clear();
    std::unique_ptr<BiosItemA> ratioItem(CreateGroupItem(kTuningGroup, kCpuRatioItemIndex));
    // One wait for all cores, not one per core; each selection has the lock
    // again at once.
    CoreSelectorLock whole;
    for (int i = 0; i < BiosCoreCount(); ++i) {
        int index = 0;
        const bool saved = whole.IsHeld() && ratioItem && ratioItem->GetId() == kRatioItemId &&
                           AccessSelectedCore(static_cast<unsigned>(i), kAcpiSwitchWriteMode,
                                              [&index] { return ReadItemValue(kRatioItemId, &index); }) &&
                           IsWritableIndex(*ratioItem, index);
        if (!saved)
            DebugTrace("Zendrix: core %d's ratio was not saved; core unlock leaves it alone", i);
        m_savedIndexes.push_back({index, saved});
    }
}

UnwrittenCores DynamicRatioControlIntel::RestoreRatios()
{
    UnwrittenCores notRestored;
    const int cores = std::min(BiosCoreCount(), static_cast<int>(m_savedIndexes.size()));
    int last = -1;
    CoreSelectorLock whole;  // one wait for all cores
    for (int i = 0; i < cores; ++i) {
        if (!m_savedIndexes[i].saved)
            continue;  // never written by the start either
        const int value = m_savedIndexes[i].index;
        if (whole.IsHeld() &&
            AccessSelectedCore(static_cast<unsigned>(i), kTuningWriteMode, [value] { return WriteRatioItem(value); }))
            last = value;
        else
            notRestored.push_back(i);  // the core keeps the ratio it has
    }
    if (last >= 0 &&
        !AccessSelectedCore(kCoreSelectorAllCores, kAcpiSwitchWriteMode, [last] { return WriteRatioItem(last); }))
        notRestored.push_back(kCoreSelectorAllCores);
    for (int core : notRestored)
        DebugTrace("Zendrix: core unlock could not restore the ratio of core %d", core);
    return notRestored;
}
