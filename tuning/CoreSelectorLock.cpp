#include "tuning/CoreSelectorLock.h"

#include <sddl.h>

namespace {

// Waiting and releasing are all a holder needs, and what every local user,
// a service's account included, may do; the system and administrators may
// do anything with it.
constexpr char kSelectorMutexAccess[] = "D:(A;;GA;;;SY)(A;;GA;;;BA)(A;;0x00100001;;;WD)";
constexpr DWORD kSelectorRights = SYNCHRONIZE | MUTEX_MODIFY_STATE;

// Opened for each lock: a failed open (the name held by an object of another
// kind, a refused access) is tried again by the next one. Asking only for
// the rights a holder needs, the open works on a mutex another user made.
HANDLE OpenSelectorMutex()
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
    if (ConvertStringSecurityDescriptorToSecurityDescriptorA(kSelectorMutexAccess, SDDL_REVISION_1, &descriptor,
                                                             nullptr))
        attributes.lpSecurityDescriptor = descriptor;
    HANDLE mutex = CreateMutexExA(&attributes, kCoreSelectorMutexName, 0, kSelectorRights);
    if (descriptor)
        LocalFree(descriptor);
    return mutex;
}

}  // namespace

CoreSelectorLock::CoreSelectorLock() : m_mutex(OpenSelectorMutex())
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
    if (m_mutex)
        CloseHandle(m_mutex);
}
