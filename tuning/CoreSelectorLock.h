#pragma once
// The core selector item is one for the whole machine: every process of ours
// that reads or writes one core's ratio moves it (the program, each client of
// the C interface library). Selecting a core and the ratio read or write that
// follows are one step only while this lock is held across both calls: a
// mutex named for every process, waited for a bounded time.

#include <windows.h>

constexpr char kCoreSelectorMutexName[] = "Merovan.Zendrix.CoreSelector";

// A pair is two BIOS calls; a holder that keeps the selector this long is
// stuck, and the pair that waited is not made.
constexpr DWORD kCoreSelectorWaitMs = 1000;

class CoreSelectorLock {
public:
    CoreSelectorLock();
    ~CoreSelectorLock();
    CoreSelectorLock(const CoreSelectorLock&) = delete;
    CoreSelectorLock& operator=(const CoreSelectorLock&) = delete;

    // False when the wait ran out or failed: no call that depends on the
    // selector may be made.
    bool IsHeld() const { return m_held; }

private:
    HANDLE m_mutex = nullptr;
    bool m_held = false;
};
