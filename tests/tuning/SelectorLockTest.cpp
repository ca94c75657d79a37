// The core selector lock as other processes meet it: while another process
// holds it past the wait's bound, nothing that needs the selector is read or
// written and the caller is told; a holder that ended without letting go
// keeps nobody out. The cases hold the lock that every process of the Wine
// server shares, so this program runs on a server of its own.

#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>

#include <algorithm>

#include "../cpu/CpuTestSupport.h"
#include "SelectorHolder.h"
#include "TuningChild.h"
#include "tuning/CoreSelectorLock.h"
#include "tuning/DynamicRatioControl.h"

using tuningtest::RunOnBoard;

namespace {

using zxtest::SelectorHeldElsewhere;

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class IntelControlSelectorBusy : public cputest::MachineSuite {};

}  // namespace

// Takes the lock and ends without letting go of it.
ZX_TEST_CHILD(hold_core_selector_and_end)
{
    HANDLE mutex = CreateMutexA(nullptr, FALSE, kCoreSelectorMutexName);
    return mutex && WaitForSingleObject(mutex, INFINITE) == WAIT_OBJECT_0 ? 0 : 1;
}

TEST(CoreSelectorLock, WhileAnotherProcessHoldsItNoCoreIsReadOrWrittenAndTheApplySaysSo)
{
    struct Case {
        const char* what;
        const char* board;
        const char* values;
        const char* coresAfterwards;  // once the lock is free again
    };
    const Case cases[] = {
        {"per-core", "default", "0:30,0:32", "cores=30,32,30,28"},
        {"one ratio for all cores", "ratio-6core-single", "0:30", "cores=30,30,30,30,30,30"},
    };
    for (const auto& c : cases) {
        zxtest::BoardFixture board(c.board);
        {
            SelectorHeldElsewhere held;
            const DWORD start = GetTickCount();
            auto run = RunOnBoard(board, "apply_ratios", c.values);
            EXPECT_GE(GetTickCount() - start, kCoreSelectorWaitMs) << c.what << ": the lock was waited for";
            EXPECT_NE(run.process.output.find("applied=0"), std::string::npos) << c.what << run.process.output;
            EXPECT_EQ(run.writes, std::vector<std::string>{}) << c.what << ": not even the selector moves";
        }
        auto run = RunOnBoard(board, "apply_ratios", c.values);
        EXPECT_NE(run.process.output.find("applied=1"), std::string::npos) << c.what << run.process.output;
        EXPECT_NE(board.BoardText().find(c.coresAfterwards), std::string::npos) << c.what << board.BoardText();
    }
}

TEST(CoreSelectorLock, WhenTheLockCannotBeMadeNoCoreIsWritten)
{
    // The name taken by an object of another kind.
    HANDLE squatter = CreateEventA(nullptr, TRUE, FALSE, kCoreSelectorMutexName);
    ASSERT_NE(squatter, nullptr);
    zxtest::BoardFixture board;
    auto run = RunOnBoard(board, "apply_ratios", "0:30,0:32");
    EXPECT_NE(run.process.output.find("applied=0"), std::string::npos) << run.process.output;
    EXPECT_EQ(run.writes, std::vector<std::string>{});
    CloseHandle(squatter);
}

TEST(CoreSelectorLock, WhileAnotherProcessHoldsItEveryCoreReadsAsUnread)
{
    zxtest::BoardFixture board;
    SelectorHeldElsewhere held;
    auto run = RunOnBoard(board, "current_values");
    EXPECT_EQ(Count(run.process.output, "03060013:"), 4u) << run.process.output;
    EXPECT_EQ(Count(run.process.output, "03060013:-1"), 4u)
        << "each core keeps its place, unread" << run.process.output;
    EXPECT_NE(run.process.output.find("03020012:56"), std::string::npos)
        << "the other items are read" << run.process.output;
    EXPECT_TRUE(run.writes.empty());
}

// A reread of every bar is one round: each core is selected and read once,
// under one hold of the lock, however often the bars ask; while another
// process keeps the lock, no core is selected and every core is unread.
TEST(CoreSelectorLock, ARoundOfRereadsReadsEachCoreOnceAndShowsEveryCoreUnreadWhileHeld)
{
    // The child's lines, each between line feeds.
    auto lines = [](std::string output) {
        output.erase(std::remove(output.begin(), output.end(), '\r'), output.end());
        return "\n" + output;
    };
    zxtest::BoardFixture board;
    {
        auto run = RunOnBoard(board, "ratio_round");
        const std::string answers = lines(run.process.output);
        EXPECT_EQ(Count(answers, "\n0:36\n"), 2u) << answers;
        EXPECT_EQ(Count(answers, "\n1:34\n"), 2u) << answers;
        EXPECT_EQ(Count(answers, "\n3:28\n"), 2u) << answers;
        const std::string selections = testing::PrintToString(run.writes);
        for (int core = 0; core < 4; ++core)
            EXPECT_EQ(Count(selections, tuningtest::SelectorWrite(core)), 1u) << core << ": " << selections;
    }
    SelectorHeldElsewhere held;
    const size_t before = board.Writes().size();
    auto run = RunOnBoard(board, "ratio_round");
    EXPECT_EQ(Count(lines(run.process.output), ":-1\n"), 8u) << run.process.output;
    EXPECT_EQ(run.writes.size(), before) << "a core was selected";
}

TEST(CoreSelectorLock, AHolderThatEndedWithoutLettingGoKeepsNobodyOut)
{
    // Kept open here, the mutex outlives its holder, which leaves it
    // abandoned rather than gone.
    HANDLE keep = CreateMutexA(nullptr, FALSE, kCoreSelectorMutexName);
    ASSERT_NE(keep, nullptr);
    zxtest::ProcessResult holder = zxtest::RunChild("hold_core_selector_and_end");
    EXPECT_EQ(holder.exitCode, 0u) << holder.output;

    zxtest::BoardFixture board;
    auto run = RunOnBoard(board, "apply_ratios", "0:30,0:32");
    EXPECT_NE(run.process.output.find("applied=1"), std::string::npos) << run.process.output;
    EXPECT_NE(board.BoardText().find("cores=30,32,30,28"), std::string::npos) << board.BoardText();
    CloseHandle(keep);
}

TEST(CoreSelectorLock, TheIntelRatioControlPutsNoRatioBackWhileAnotherProcessHoldsIt)
{
    cputest::RunSuiteOnMachine("IntelControlSelectorBusy", "intel-4core-turbo.ini", "intel.ini");
}

TEST_F(IntelControlSelectorBusy, StopWritesNothingUntilTheSelectorIsFree)
{
    DynamicRatioControl* control = DynamicRatioControl::GetInstance();
    ASSERT_NE(dynamic_cast<DynamicRatioControlIntel*>(control), nullptr);
    control->Create();
    EXPECT_TRUE(control->Start().empty());
    ASSERT_EQ(cputest::BoardValue("0x03060013", "cores"), "36,36,30,30");
    {
        SelectorHeldElsewhere held;
        const size_t before = cputest::LogLinesWith(cputest::BoardLog(), "AcpiSetItemValue").size();
        EXPECT_EQ(control->Stop(), (std::vector<int>{0, 1, 2, 3})) << "the stop names every core it left";
        EXPECT_EQ(cputest::LogLinesWith(cputest::BoardLog(), "AcpiSetItemValue").size(), before);
        EXPECT_EQ(cputest::BoardValue("0x03060013", "cores"), "36,36,30,30");
    }
    EXPECT_TRUE(control->Stop().empty());  // the saved ratios are still there to put back
    EXPECT_EQ(cputest::BoardValue("0x03060013", "cores"), "36,34,30,28");
    {
        // A start while the lock is held saves nothing and so writes nothing.
        SelectorHeldElsewhere held;
        EXPECT_EQ(control->Start(), (std::vector<int>{0, 1, 2, 3}));
    }
    EXPECT_TRUE(control->Stop().empty());
    EXPECT_EQ(cputest::BoardValue("0x03060013", "cores"), "36,34,30,28");
}

// The lock is one for every local process, a client of the C interface
// library running as a service included: every user may wait on it and
// release it.
TEST(CoreSelectorLock, EveryLocalUserMayWaitOnItAndReleaseIt)
{
    CoreSelectorLock lock;
    ASSERT_TRUE(lock.IsHeld());
    HANDLE mutex = OpenMutexA(READ_CONTROL, FALSE, kCoreSelectorMutexName);
    ASSERT_NE(mutex, nullptr);
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(GetSecurityInfo(mutex, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                              &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    BYTE worldSid[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof worldSid;
    ASSERT_TRUE(CreateWellKnownSid(WinWorldSid, nullptr, worldSid, &sidSize));
    ACCESS_MASK everyone = 0;
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (GetAce(dacl, i, &ace) && static_cast<ACE_HEADER*>(ace)->AceType == ACCESS_ALLOWED_ACE_TYPE) {
            auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
            if (EqualSid(&allowed->SidStart, worldSid))
                everyone |= allowed->Mask;
        }
    }
    EXPECT_EQ(everyone & (SYNCHRONIZE | MUTEX_MODIFY_STATE),
              static_cast<ACCESS_MASK>(SYNCHRONIZE | MUTEX_MODIFY_STATE));
    LocalFree(descriptor);
    CloseHandle(mutex);
}
