#pragma once
// The process-wide view of the CPU ratio item (index 0x13 of the tuning
// group). The BIOS has one ratio item for all cores; the core selector item
// makes it read and write the ratio of one core. After the per-core writes
// of each part of an apply (the lowered cores, the raised ones) the selector
// is set to "all cores" and the last value written is written once more.

#include <windows.h>

#include <atomic>
#include <vector>

#include "turboInfo_Intel/BiosInterface.h"

class KyOcRatio {
public:
    static KyOcRatio& GetInstance();

    unsigned GetCoreCount() const { return m_coreCount; }
    bool IsPerCore() const { return m_perCore; }
    bool HasRatioItemF9() const { return m_hasItemF9; }

    int GetRatioCount() const;  // the item's value count; 0 without the item
    DWORD GetItemId() const;    // 0 without the item
    int GetInfoValue() const;
    const char* GetName() const;  // "" without the item
    bool IsHidden() const;        // true only for an existing, hidden item
    double IndexToValue(int index) const;

    // True for an index of the ratio item's value list.
    bool IsInRange(int index) const;

    // The value index of one core (the last core when not per-core); -1
    // when there is no ratio or the read fails (a read fails too when
    // another process keeps the core selector past the wait).
    int GetCoreRatio(unsigned core);
    // One value index per core (one in all when not per-core), position i
    // for core i. A core whose read fails holds kUnreadRatio, which no apply
    // writes; not per-core, a failed read leaves the list empty. Empty
    // without cores. The selector lock is held once for the whole read: a
    // lock another process keeps past the wait is waited for once, and then
    // no core is read.
    static constexpr int kUnreadRatio = -1;
    void ReadRatios(std::vector<int>& ratios);

    // While one lives, GetCoreRatio on its thread answers from one
    // ReadRatios made when it began, so that a reread of every bar waits
    // for a lock another process keeps once, not once per bar, and each
    // core it could not read shows as unread. Rounds nest: an inner one
    // answers from the outer one's reading.
    class ReadRound {
    public:
        ReadRound();
        ~ReadRound();
        ReadRound(const ReadRound&) = delete;
        ReadRound& operator=(const ReadRound&) = delete;

    private:
        bool m_counted = false;  // false beside another thread's round
    };
    bool HasFractionalStep() const;

    // One core's ratio write of a list.
    struct CoreWrite {
        unsigned core;
        int value;
        bool unchanged = false;  // the core holds the value already
    };
    // The ratio writes of a list, split by where they take each core's
    // clock, so that the lowered cores go before the voltages and the
    // raised ones after them: each core by its own current ratio, also where
    // one value is meant for every core. A core that keeps its value is
    // written only where every listed core is to hold its value (the
    // per-core turbo item, or one ratio for all cores once it changes):
    // with the raised cores, or with the lowered ones when none rises.
    struct RatioPlan {
        std::vector<CoreWrite> lowering;  // in core order
        std::vector<CoreWrite> raising;   // in core order
        // Cores a value was meant for whose way cannot be told: the read or
        // the selection failed (the selector kept by another process past
        // the wait included), or the core reads outside the item's values
        // or as an extra string. They are not written, in core order.
        std::vector<unsigned> unplanned;
    };
    // Reads the cores the values are meant for (see the source for the
    // rules). An index outside the ratio item's list is never planned.
    RatioPlan PlanRatios(const std::vector<int>& values);
    // Writes each core's value, then, with the selector, sets it to "all
    // cores" and writes the last value written once more. Gives what did
    // not succeed, in order: the cores (a core whose selection fails is not
    // written) and kAllCoresWrite for the closing write; empty when all did.
    static constexpr int kAllCoresWrite = -1;
    std::vector<int> WriteRatios(const std::vector<CoreWrite>& writes);

private:
    KyOcRatio();
    KyOcRatio(const KyOcRatio&) = delete;
    KyOcRatio& operator=(const KyOcRatio&) = delete;

    // The selector names one core for the ratio item: a read or a write of a
    // core is the pair select + access, always with the selector written
    // first (no BIOS promises that reading the selector tells what the ratio
    // item will address), made through AccessSelectedCore. False when the
    // lock could not be had or a call failed; a failed selection reads and
    // writes nothing.
    bool ReadCoreIndex(unsigned core, int* index) const;
    bool WriteCoreIndex(unsigned core, int index) const;
    bool ReadCurrent(int* index) const;
    bool Write(int index) const;
    // The value meant for core i of a per-core list; false when none is.
    bool ValueForCore(const std::vector<int>& values, unsigned core, int* value) const;

    unsigned m_coreCount = 0;
    bool m_hasSelector = false;
    BiosItemA* m_item = nullptr;  // owned; kept for the process
    bool m_perCore = false;
    bool m_hasItemF9 = false;
    // The reading of the rounds that live on m_roundThread (0: none); only
    // that thread touches the depth and the reading.
    bool InRound() const { return m_roundThread == GetCurrentThreadId(); }
    std::atomic<DWORD> m_roundThread{0};
    int m_roundDepth = 0;
    std::vector<int> m_roundRatios;
};
