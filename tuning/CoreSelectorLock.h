#pragma once
// The core selector item is one for the whole machine: every process of ours
// that reads or writes one core's ratio moves it (the program, each client of
// the C interface library, a client running as a service included). Selecting
// a core and the ratio read or write that follows are one step only while
// this lock is held across both calls; an apply holds it from its first read
// to its last write. A mutex in the namespace every session shares, waited
// for a bounded time.

#include <windows.h>

constexpr char kCoreSelectorMutexName[] = "Global\\Merovan.Zendrix.CoreSelector";

// A pair is two BIOS calls and an apply a few dozen; a holder that keeps the
// selector this long is stuck, and the caller that waited makes no call.
constexpr DWORD kCoreSelectorWaitMs = 1000;

class CoreSelectorLock {
public:
    CoreSelectorLock();
    ~CoreSelectorLock();
    CoreSelectorLock(const CoreSelectorLock&) = delete;
    CoreSelectorLock& operator=(const CoreSelectorLock&) = delete;

    // False when the mutex could not be opened (say, the name is taken by
    // an object of another kind) or the wait ran out or failed: no call that
    // depends on the selector may be made. A thread that holds the lock
    // already has it again at once.
    bool IsHeld() const { return m_held; }

private:
    HANDLE m_mutex = nullptr;
    bool m_held = false;
};
