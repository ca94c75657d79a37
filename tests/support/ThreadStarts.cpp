#include "ThreadStarts.h"

#include <tlhelp32.h>

#include <cstdio>
#include <vector>

namespace zxtest {

namespace {

// The threads the system has told this program of and not yet taken back.
// Written by the loader's callback below, on the thread concerned, before
// any constructor of the program has run: plain data behind a lock that
// needs no set-up.
constexpr size_t kMaxThreads = 1024;
SRWLOCK g_lock = SRWLOCK_INIT;
DWORD g_attached[kMaxThreads];
size_t g_attachedCount = 0;

void NTAPI OnThreadEvent(PVOID, DWORD reason, PVOID)
{
    if (reason == DLL_PROCESS_DETACH)
        return;
    DWORD self = GetCurrentThreadId();
    AcquireSRWLockExclusive(&g_lock);
    if (reason == DLL_THREAD_DETACH) {
        for (size_t i = 0; i < g_attachedCount; ++i)
            if (g_attached[i] == self) {
                g_attached[i] = g_attached[--g_attachedCount];
                break;
            }
    } else if (g_attachedCount < kMaxThreads) {
        g_attached[g_attachedCount++] = self;
    }
    ReleaseSRWLockExclusive(&g_lock);
}

bool IsAttached(DWORD thread)
{
    AcquireSRWLockShared(&g_lock);
    bool found = false;
    for (size_t i = 0; i < g_attachedCount && !found; ++i)
        found = g_attached[i] == thread;
    ReleaseSRWLockShared(&g_lock);
    return found;
}

// The threads of this process other than the caller that are starting (not
// yet told of) or ending (already taken back).
std::vector<DWORD> ThreadsInTransition()
{
    std::vector<DWORD> threads;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return threads;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId() && entry.th32ThreadID != GetCurrentThreadId() &&
            !IsAttached(entry.th32ThreadID))
            threads.push_back(entry.th32ThreadID);
    CloseHandle(snapshot);
    return threads;
}

}  // namespace

void AwaitThreadStarts(DWORD limitMs)
{
    DWORD start = GetTickCount();
    std::vector<DWORD> waiting;
    while (!(waiting = ThreadsInTransition()).empty()) {
        if (GetTickCount() - start >= limitMs) {
            std::fprintf(stderr, "exit: %u thread(s) still starting or ending after %lu ms (first: %lu)\n",
                         static_cast<unsigned>(waiting.size()), static_cast<unsigned long>(limitMs),
                         static_cast<unsigned long>(waiting.front()));
            return;
        }
        Sleep(1);
    }
}

}  // namespace zxtest

// The loader calls the callbacks of this table for every thread that starts
// or ends, on that thread, once the thread is set up.
extern "C" __attribute__((section(".CRT$XLF"), used)) const PIMAGE_TLS_CALLBACK zx_thread_event_callback =
    zxtest::OnThreadEvent;
