// Set: what reaches the board, the system-control service and the other
// programs' windows, black-box against the board's call log and the service
// stand-in's request log.

#include <gtest/gtest.h>

#include <windows.h>

#include "BoardFixture.h"
#include "ChangeFixture.h"
#include "LibraryCaller.h"
#include "SelectorHolder.h"
#include "ServiceStandIn.h"

using ocapitest::ExpectOneChangeBroadcast;
using ocapitest::RunCalls;
using ocapitest::ZxOcLibChange;
using zxtest::BoardFixture;

TEST_F(ZxOcLibChange, SetWritesOnceTellsTheServiceAndBroadcasts)
{
    struct Case {
        const char* set;
        const char* get;
        int index;
        const char* write;
    };
    const Case cases[] = {
        {"ZxOcSetFsbFrquency", "ZxOcGetFsbFrquency", 40, "id=0x03010011 index=40 mode=2 result=1"},
        {"ZxOcSetVcoreVolt", "ZxOcGetVcoreVolt", 0, "id=0x03020012 index=0 mode=2 result=1"},
        {"ZxOcSetDramVolt", "ZxOcGetDramVolt", 40, "id=0x03020032 index=40 mode=2 result=1"},
        {"ZxOcSetNbCoreVolt", "ZxOcGetNbCoreVolt", 16, "id=0x03020015 index=16 mode=2 result=1"},
    };
    for (bool byOrdinal : {false, true}) {
        for (const auto& c : cases) {
            BoardFixture board;
            size_t requestsBefore = Requests().size();
            std::string set = std::string(c.set) + " " + std::to_string(c.index);
            auto run = RunCalls({set, c.get}, board.Environment(), byOrdinal);
            EXPECT_EQ(run.Line(c.set), std::string(c.set) + " result=1");
            EXPECT_EQ(run.Line(c.get), std::string(c.get) + " result=1 value=" + std::to_string(c.index));
            EXPECT_EQ(board.Writes(), std::vector<std::string>{c.write});
            auto requests = Requests();
            ASSERT_EQ(requests.size(), requestsBefore + 1) << c.set;
            EXPECT_EQ(requests.back(), ocapitest::kNotifyChangeRequest);
            ExpectOneChangeBroadcast(run);
        }
    }
}

TEST_F(ZxOcLibChange, SetThatChangesNothingWritesSendsAndPostsNothing)
{
    BoardFixture board;
    board.SetKey("0x03020015", "fail", "write");
    auto run = RunCalls({"ZxOcSetFsbFrquency 33",                                // already current
                         "ZxOcSetFsbFrquency -1",                                // below the range
                         "ZxOcSetFsbFrquency 201",                               // one past the last index
                         "ZxOcSetVcoreVolt 2147483647", "ZxOcSetNbCoreVolt 5"},  // the BIOS refuses the write
                        board.Environment());
    EXPECT_EQ(run.Line("ZxOcSetFsbFrquency", 0), "ZxOcSetFsbFrquency result=0");
    EXPECT_EQ(run.Line("ZxOcSetFsbFrquency", 1), "ZxOcSetFsbFrquency result=0");
    EXPECT_EQ(run.Line("ZxOcSetFsbFrquency", 2), "ZxOcSetFsbFrquency result=0");
    EXPECT_EQ(run.Line("ZxOcSetVcoreVolt"), "ZxOcSetVcoreVolt result=0");
    EXPECT_EQ(run.Line("ZxOcSetNbCoreVolt"), "ZxOcSetNbCoreVolt result=0");
    // Only the refused write reached the library; nothing else happened.
    EXPECT_EQ(board.Writes(), std::vector<std::string>{"id=0x03020015 index=5 mode=2 result=0"});
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(run.Broadcasts(), 0);
}

TEST_F(ZxOcLibChange, SetOnAnEmptySlotReturnsZero)
{
    BoardFixture board;
    board.RemoveSection("0x03020032");
    auto run = RunCalls({"ZxOcSetDramVolt 3"}, board.Environment());
    EXPECT_EQ(run.Line("ZxOcSetDramVolt"), "ZxOcSetDramVolt result=0");
    EXPECT_TRUE(board.Writes().empty());
    EXPECT_EQ(run.Broadcasts(), 0);
}

// Another program's apply keeps the core selector lock past its bound, or
// the lock's name is taken: a set comes between no apply's reads and
// writes, so nothing is written, sent or posted; once the lock is free, the
// next set of the same process writes.
TEST_F(ZxOcLibChange, SetWhileTheSelectorLockCannotBeHadWritesNothing)
{
    for (bool held : {true, false}) {
        BoardFixture board;
        auto environment = board.Environment();
        ocapitest::CallerRun run;
        if (held) {
            zxtest::SelectorHeldElsewhere holder;
            run = RunCalls({"ZxOcSetVcoreVolt 50"}, environment);
        } else {
            run = RunCalls({"TakeSelectorName", "ZxOcSetVcoreVolt 50", "FreeSelectorName", "ZxOcSetVcoreVolt 50"},
                           environment);
            EXPECT_EQ(run.Line("ZxOcSetVcoreVolt", 1), "ZxOcSetVcoreVolt result=1");
        }
        EXPECT_EQ(run.Line("ZxOcSetVcoreVolt"), "ZxOcSetVcoreVolt result=0") << held;
        const std::vector<std::string> written = {"id=0x03020012 index=50 mode=2 result=1"};
        EXPECT_EQ(board.Writes(), held ? std::vector<std::string>{} : written) << held;
        EXPECT_EQ(run.Broadcasts(), held ? 0 : 1) << held;
    }
    EXPECT_EQ(Requests().size(), 1u);
}

// A service that takes the request and stalls holds the caller no longer
// than the program's own limit: the value is written and broadcast as
// usual, and the call says so (1). A retry then finds the value current
// and changes nothing (0).
TEST(ZxOcLibStalledService, SetReturnsWithinTheServiceLimitAndSaysItWrote)
{
    zxtest::ServiceStandIn service(zxtest::ServiceStandIn::Pipe::Programs);
    ASSERT_TRUE(service.Start("--delay-ms 60000"));
    BoardFixture board;
    const DWORD start = GetTickCount();
    auto run = RunCalls({"ZxOcSetFsbFrquency 40", "ZxOcGetFsbFrquency", "ZxOcSetFsbFrquency 40"}, board.Environment());
    const DWORD elapsed = GetTickCount() - start;
    EXPECT_FALSE(run.process.timedOut);
    EXPECT_EQ(run.Line("ZxOcSetFsbFrquency", 0), "ZxOcSetFsbFrquency result=1");
    EXPECT_EQ(run.Line("ZxOcGetFsbFrquency"), "ZxOcGetFsbFrquency result=1 value=40");
    EXPECT_EQ(run.Line("ZxOcSetFsbFrquency", 1), "ZxOcSetFsbFrquency result=0");
    EXPECT_EQ(board.Writes(), std::vector<std::string>{"id=0x03010011 index=40 mode=2 result=1"});
    EXPECT_EQ(service.Requests(), std::vector<std::string>{ocapitest::kNotifyChangeRequest});
    ExpectOneChangeBroadcast(run);
    // The 10 s limit and a child's start-up, far from the 60 s stall.
    EXPECT_LT(elapsed, 30000u);
}
