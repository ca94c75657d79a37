// The C interface library's build of the system-control client: the request
// runs on the caller's thread, waits for the service at most the program's
// own limit, and has no busy flag; the pipe class traces a failed call.

#include <gtest/gtest.h>

#include <cstdio>

#include "DebugCapture.h"
#include "ServiceStandIn.h"
#include "tuning/SysCtrlPipeClient.h"

ZX_TEST_CHILD(notify_twice)
{
    auto& client = SysCtrlPipeClient::GetInstance();
    bool first = client.NotifyChange(0, 0, 0);
    bool second = client.NotifyChange(0, 0, 0);
    std::printf("first=%d second=%d\n", first, second);
    return 0;
}

ZX_TEST_CHILD(notify_once)
{
    DWORD start = GetTickCount();
    bool ok = SysCtrlPipeClient::GetInstance().NotifyChange(0, 0, 0);
    std::printf("ok=%d elapsed=%lu\n", ok, GetTickCount() - start);
    return 0;
}

// A slow service is waited for on the caller's thread; one that stalls is
// given up after the program's own limit, traced, and the request fails.
TEST(OcLibSysCtrlPipeClient, WaitsForTheServiceAtMostTheProgramsLimit)
{
    struct Case {
        const char* options;
        bool answered;
        unsigned long atLeastMs;
        unsigned long belowMs;
    };
    const Case cases[] = {
        {"--delay-ms 3000", true, 2900, kSysCtrlWaitMs},
        {"--delay-ms 60000", false, kSysCtrlWaitMs - 100, kSysCtrlWaitMs + 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        zxtest::ServiceStandIn service;
        ASSERT_TRUE(service.Start(c.options));
        auto run = zxtest::RunChildUnderDebugger("notify_once", {}, 60000);
        EXPECT_NE(run.output.find(c.answered ? "ok=1" : "ok=0"), std::string::npos) << run.output;
        unsigned long elapsed = 0;
        size_t at = run.output.find("elapsed=");
        ASSERT_NE(at, std::string::npos);
        std::sscanf(run.output.c_str() + at, "elapsed=%lu", &elapsed);
        EXPECT_GE(elapsed, c.atLeastMs);
        EXPECT_LT(elapsed, c.belowMs);
        EXPECT_EQ(service.Requests().size(), 1u);
        EXPECT_EQ(zxtest::TracesContaining(run, "CallSysCtrlService Failed, Waiting error or Timeout.").size(),
                  c.answered ? 0u : 1u);
    }
}

TEST(OcLibSysCtrlPipeClient, AbsentServiceIsTracedOnlyByThePipeClass)
{
    ASSERT_TRUE(zxtest::ControlPipeAbsent());
    auto run = zxtest::RunChildUnderDebugger("notify_twice");
    EXPECT_NE(run.output.find("first=0 second=0"), std::string::npos) << run.output;
    EXPECT_EQ(zxtest::TracesContaining(run, "[BasicNamedPipe<char_t>::Call] failed").size(), 2u);
    EXPECT_TRUE(zxtest::TracesContaining(run, "CallSysCtrlService").empty());
}
