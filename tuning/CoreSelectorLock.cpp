#include "tuning/CoreSelectorLock.h"

namespace {

// Opened once and kept for the process. A mutex made by a process of other
// rights may refuse the full access that creating asks for; waiting and
// releasing are all a pair needs. Without it (say, the name taken by an
// object of another kind) no pair is ever made.
HANDLE SelectorMutex()
{
    static const HANDLE mutex = [] {
        HANDLE made = CreateMutexA(nullptr, FALSE, kCoreSelectorMutexName);
        if (!made && GetLastError() == ERROR_ACCESS_DENIED)
            made = OpenMutexA(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, kCoreSelectorMutexName);
        return made;
    }();
    return mutex;
}

}  // namespace

CoreSelectorLock::CoreSelectorLock() : m_mutex(SelectorMutex())
{
    if (!m_mutex)
        return;
    // An abandoned mutex is ours now: its holder ended, and whatever it
    // left selected is overwritten by our own selection.
    const DWORD waited = WaitForSingleObject(m_mutex, kCoreSelectorWaitMs);
    m_held = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

CoreSelectorLock::~CoreSelectorLock()
{
    if (m_held)
        ReleaseMutex(m_mutex);
}
