// Timers on the GUI thread and worker threads.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "platform/vcl/Application.h"
#include "platform/vcl/Thread.h"
#include "platform/vcl/Timer.h"

namespace {

// Counts passes of its loop until terminated, then returns 7; the destructor sets the flag that
// freed points to, so a test can see when a FreeOnTerminate thread has deleted the object.
class TCountingThread : public TThread {
public:
    std::atomic<int> passes{0};
    // Left null, the destructor reports nothing.
    std::atomic<bool>* freed = nullptr;
    ~TCountingThread() override
    {
        if (freed)
            *freed = true;
    }

protected:
    void Execute() override
    {
        while (!Terminated()) {
            ++passes;
            Sleep(1);
        }
        SetReturnValue(7);
    }
};

class TFailingThread : public TThread {
protected:
    // The exception leaves Execute; the test expects the library to catch it and keep its message
    // as FatalException.
    void Execute() override { throw EConvertError("bad value"); }
};

// The DWORD subtraction stays right across a wrap of the tick count; MsgWaitForMultipleObjects
// with no handles sleeps up to 10 ms or until input arrives, so the loop does not spin while still
// pumping timer messages.
void PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < timeoutMs) {
        Application->ProcessMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

}  // namespace

TEST(VclTimer, FiresOnTheGuiThreadWhileEnabledAndStopsWhenDisabled)
{
    TTimer timer(nullptr);
    timer.SetInterval(20);
    int ticks = 0;
    DWORD thread = 0;
    timer.SetOnTimer(TNotifyEvent::FromFunction([&](TObject*) {
        ++ticks;
        thread = GetCurrentThreadId();
    }));
    // The timer is never enabled explicitly, so it must start enabled; its ticks only arrive while
    // messages are pumped.
    PumpUntil([&] { return ticks >= 3; }, 3000);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(thread, GetCurrentThreadId());
    timer.SetEnabled(false);
    int stopped = ticks;
    // With done always false this pumps the whole 100 ms, five intervals of 20 ms, to show no tick
    // comes after disabling.
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(ticks, stopped);
}

TEST(VclThread, StartsOnResumeStopsOnTerminateAndReturnsItsValue)
{
    TCountingThread thread;
    // A running thread would pass its loop many times in 30 ms, so zero passes shows it was
    // created suspended.
    Sleep(30);
    EXPECT_EQ(thread.passes, 0);  // created suspended
    thread.SetPriority(tpIdle);
    EXPECT_EQ(thread.Priority(), tpIdle);
    thread.Resume();
    while (thread.passes < 3)
        Sleep(1);
    thread.Terminate();
    // WaitFor gives back the value Execute set with SetReturnValue.
    EXPECT_EQ(thread.WaitFor(), 7);
    EXPECT_TRUE(thread.Finished());
    EXPECT_NE(thread.Handle(), nullptr);
}

TEST(VclThread, FreeOnTerminateDeletesTheObjectAndExceptionsStayInside)
{
    // Outlives the test: the thread writes it whenever it gets to its end.
    static std::atomic<bool> freed;
    // The static keeps its value between repeated runs of the test, so it is reset here.
    freed = false;
    auto* thread = new TCountingThread;
    thread->freed = &freed;
    thread->SetFreeOnTerminate(true);
    // Terminated before it starts: the loop ends at its first check and the thread goes straight
    // to its end.
    thread->Terminate();
    // The object closes its own handle: the test waits on a copy.
    HANDLE ended = nullptr;
    ASSERT_TRUE(
        DuplicateHandle(GetCurrentProcess(), thread->Handle(), GetCurrentProcess(), &ended, SYNCHRONIZE, FALSE, 0));
    thread->Resume();
    // The wait is bounded at 20 s so a thread that never ends fails the test instead of hanging
    // it.
    EXPECT_EQ(WaitForSingleObject(ended, 20000), WAIT_OBJECT_0);
    CloseHandle(ended);
    EXPECT_TRUE(freed);  // before its thread ended

    TFailingThread failing;
    failing.Resume();
    failing.WaitFor();
    // The thread's exception did not reach this test; its message is kept on the object.
    EXPECT_EQ(failing.FatalException(), "bad value");
}
