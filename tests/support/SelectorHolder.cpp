/*
 * Makes the core selector lock busy from a thread of this process until the object goes, or takes
 * its name with an event so that no mutex of that name can be made.
 */
#include "SelectorHolder.h"

#include "tuning/CoreSelectorLock.h"

namespace zxtest {

SelectorHeldElsewhere::SelectorHeldElsewhere() : m_release(CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
    HANDLE held = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_holder = std::thread([this, held] {
        HANDLE mutex = CreateMutexA(nullptr, FALSE, kCoreSelectorMutexName);
        WaitForSingleObject(mutex, INFINITE);
        SetEvent(held);
        WaitForSingleObject(m_release, INFINITE);
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    });
    // Returns only once the thread owns the mutex, and only that thread may release it.
    WaitForSingleObject(held, INFINITE);
    CloseHandle(held);
}

SelectorHeldElsewhere::~SelectorHeldElsewhere()
{
    SetEvent(m_release);
    m_holder.join();
    CloseHandle(m_release);
}

SelectorNameTaken::SelectorNameTaken() : m_event(CreateEventA(nullptr, TRUE, FALSE, kCoreSelectorMutexName)) {}

SelectorNameTaken::~SelectorNameTaken()
{
    if (m_event)
        CloseHandle(m_event);
}

}  // namespace zxtest
