// The test program ends right after starting threads: GoogleTest's own
// watcher thread for the first trace on this thread, and waiting workers,
// while busy ones keep the processors taken as on a loaded machine.
// exit-test.sh runs it several times and looks at how the process ended.

#include <gtest/gtest.h>

#include <windows.h>

namespace {

HANDLE g_never = CreateEventA(nullptr, TRUE, FALSE, nullptr);
volatile LONG g_spins = 0;

DWORD WINAPI WaitForever(LPVOID)
{
    WaitForSingleObject(g_never, INFINITE);
    return 0;
}

DWORD WINAPI SpinForever(LPVOID)
{
    for (;;)
        InterlockedIncrement(&g_spins);
}

void Start(LPTHREAD_START_ROUTINE routine, int count)
{
    for (int i = 0; i < count; ++i) {
        HANDLE thread = CreateThread(nullptr, 0, routine, nullptr, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        CloseHandle(thread);
    }
}

}  // namespace

TEST(ProgramExit, EndsWhileItsThreadsAreStillStarting)
{
    ASSERT_NE(g_never, nullptr);
    Start(SpinForever, 4);
    while (g_spins == 0)
        Sleep(1);
    SCOPED_TRACE("the first trace on this thread");
    Start(WaitForever, 16);
}
