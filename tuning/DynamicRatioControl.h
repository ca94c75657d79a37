#pragma once
// The dynamic ratio control behind the core-unlock switch: while the feature
// is on, per-core ratios follow the cores' activity (AMD without core boost)
// or are set once per start (AMD with core boost: P-state registers; Intel:
// BIOS per-core turbo items); switching it off puts the saved ratios back.
// The message form is the only caller, from the GUI thread.

#include <vector>

#include "tuning/RatioDecision.h"
#include "tuning/RatioThreads.h"

// The cores a start or a stop meant to write and did not, in core order
// (kCoreSelectorAllCores for the BIOS's "all cores" slot; the AMD variants
// name logical processors); empty when every write was made.
using UnwrittenCores = std::vector<int>;

// AMD without core boost: idle probes and a decision thread.
class DynamicRatioControl {
public:
    static DynamicRatioControl* GetInstance();
    virtual ~DynamicRatioControl() = default;

    // Once, by the message form: allocates and fills the ratio table and the
    // activity counters. A second call after threads exist only says so.
    void Create();
    // Saves the ratios, then starts (or resumes) the control.
    UnwrittenCores Start();

    // A stop whose result is not empty left those cores with the ratios of
    // the control: the saved ratios stay for the next stop.
    virtual UnwrittenCores Stop();
    virtual UnwrittenCores StartThreads();
    virtual void SaveRatios();
    virtual UnwrittenCores RestoreRatios();

    // For tests and the measurement.
    const RatioTable& GetRatioTable() const { return m_table; }
    const std::vector<PausableThread*>& GetThreads() const { return m_threads; }

protected:
    DynamicRatioControl() = default;
    static int ProcessorCount();
    // False for a processor whose P-state could not be read at the save.
    static bool IsSaved(const std::vector<float>& saved, int processor);
    // Saved P-state ratios back, by processor, the default ratio past the
    // saved list; a processor that was not saved is left alone. Gives the
    // processors whose write was refused.
    static UnwrittenCores RestorePStateRatios(int pstate, const std::vector<float>& saved);
    static void SavePStateRatios(int pstate, std::vector<float>& saved);

    std::vector<PausableThread*> m_threads;  // never freed
    std::vector<float> m_saved;

private:
    void FillRatioTable();

    RatioTable m_table;
    ActivityCounters m_counters;
};

// AMD with core boost: P-state 1 written once per start. Only a processor
// whose P-state 1 was saved is written by the start and restored by the
// stop.
class DynamicRatioControl6Cores : public DynamicRatioControl {
public:
    UnwrittenCores Stop() override;
    UnwrittenCores StartThreads() override;
    void SaveRatios() override;
    UnwrittenCores RestoreRatios() override;

private:
    std::vector<float> m_savedPState1;
};

// Intel: the BIOS per-core turbo ratio items written once per start. Only a
// core whose ratio was saved (read through a selection the BIOS took, and a
// value of the ratio item's list) is written by the start and restored by
// the stop; any other core is left alone throughout.
class DynamicRatioControlIntel : public DynamicRatioControl {
public:
    UnwrittenCores Stop() override;
    UnwrittenCores StartThreads() override;
    void SaveRatios() override;
    UnwrittenCores RestoreRatios() override;

private:
    struct SavedIndex {
        int index;
        bool saved;
    };
    static int BiosCoreCount();
    std::vector<bool> SavedCores() const;
    std::vector<SavedIndex> m_savedIndexes;
};
