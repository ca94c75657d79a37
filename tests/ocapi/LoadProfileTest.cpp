// ZxOcLoadProfile: which records of a file reach the board, in which order,
// and what the other programs' windows and the service are told.

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <map>

#include "ApplyOrderCases.h"
#include "BoardFixture.h"
#include "ChangeFixture.h"
#include "LibraryCaller.h"
#include "TestFiles.h"
#include "TestPaths.h"

using ocapitest::ExpectOneChangeBroadcast;
using ocapitest::RunCalls;
using ocapitest::ZxOcLibChange;
using zxtest::BoardFixture;
using zxtest::ProfileBytes;

TEST_F(ZxOcLibChange, LoadAppliesInFrequencySafeOrderAndBroadcastsWithoutARequest)
{
    struct Case {
        const char* what;
        int fsb;
        std::vector<std::string> writes;
    };
    // FSB 33 -> 20 lowers the clock: FSB first, then the voltages. FSB
    // 33 -> 60 raises it: the voltages first.
    const Case cases[] = {
        {"going down",
         20,
         {"id=0x03010011 index=20 mode=2 result=1", "id=0x03020012 index=70 mode=2 result=1",
          "id=0x03020032 index=20 mode=2 result=1"}},
        {"going up",
         60,
         {"id=0x03020012 index=70 mode=2 result=1", "id=0x03020032 index=20 mode=2 result=1",
          "id=0x03010011 index=60 mode=2 result=1"}},
    };
    for (const auto& c : cases) {
        BoardFixture board;
        std::string path = board.File("Load.oc");
        ASSERT_TRUE(zxtest::WriteWholeFile(
            path, ProfileBytes({{0x03020012, 70}, {0x03010011, c.fsb}, {0x03020032, 20}, {0x03020015, 4}})));
        auto run = RunCalls({"ZxOcLoadProfile " + path, "ZxOcGetFsbFrquency"}, board.Environment());
        EXPECT_EQ(run.Line("ZxOcLoadProfile"), "ZxOcLoadProfile result=1") << c.what;
        EXPECT_EQ(run.Line("ZxOcGetFsbFrquency"), "ZxOcGetFsbFrquency result=1 value=" + std::to_string(c.fsb));
        EXPECT_EQ(board.Writes(), c.writes) << c.what;
        ExpectOneChangeBroadcast(run);
    }
    EXPECT_TRUE(Requests().empty());
}

// Each core on its own: its clock goes down before a voltage goes down, and
// up only after the voltages went up. A value that cannot be written in its
// place holds back what relies on it, and Load says the profile did not take.
TEST_F(ZxOcLibChange, LoadMovesEachCoresClockOnTheSafeSideOfTheVoltages)
{
    for (const auto& c : zxtest::ApplyOrderCases()) {
        BoardFixture board(c.board);
        zxtest::EditBoard(board, c);
        std::string path = board.File("Order.oc");
        ASSERT_TRUE(zxtest::WriteWholeFile(path, ProfileBytes(c.records)));
        auto environment = board.Environment();
        const std::string before = board.BoardText();
        const bool firstTry = c.selector == zxtest::SelectorState::kNameTakenAtFirstTry;
        std::vector<std::string> calls = {"ZxOcLoadProfile " + path};
        if (firstTry)
            calls = {"TakeSelectorName", "ZxOcLoadProfile " + path, "FreeSelectorName", "ZxOcLoadProfile " + path};
        ocapitest::CallerRun run;
        {
            zxtest::SelectorStateFor selector(c);
            run = RunCalls(calls, environment);
        }
        EXPECT_EQ(run.Line("ZxOcLoadProfile", firstTry ? 1 : 0),
                  c.Applied() ? "ZxOcLoadProfile result=1" : "ZxOcLoadProfile result=0")
            << c.what;
        if (firstTry) {
            EXPECT_EQ(run.Line("ZxOcLoadProfile"), "ZxOcLoadProfile result=0") << c.what;
        }
        EXPECT_EQ(zxtest::CheckApplyOrder(c, before, board.Writes()), "") << c.what;
    }
}

// A write the board refuses: the writes that rely on it are not made, Load
// says the profile did not take, and the other programs still reread what
// did change.
TEST_F(ZxOcLibChange, LoadFailsWhenAWriteFailsAndHoldsBackWhatReliesOnIt)
{
    struct Case {
        const char* what;
        std::vector<std::pair<unsigned, int>> records;
        std::vector<std::string> writes;
        const char* result;
    };
    const Case cases[] = {
        {"the FSB does not go down: the voltages stay",
         {{0x03020012, 50}, {0x03010011, 20}, {0x03020032, 20}},
         {"id=0x03010011 index=20 mode=2 result=0"},
         "ZxOcLoadProfile result=0"},
        {"the FSB does not go up: the voltages went first",
         {{0x03010011, 40}, {0x03020012, 60}},
         {"id=0x03020012 index=60 mode=2 result=1", "id=0x03010011 index=40 mode=2 result=0"},
         "ZxOcLoadProfile result=0"},
        {"nothing for the FSB: all written",
         {{0x03020012, 60}},
         {"id=0x03020012 index=60 mode=2 result=1"},
         "ZxOcLoadProfile result=1"},
    };
    for (const auto& c : cases) {
        BoardFixture board;
        board.SetKey("0x03010011", "fail", "write");
        std::string path = board.File("Failing.oc");
        ASSERT_TRUE(zxtest::WriteWholeFile(path, ProfileBytes(c.records)));
        auto run = RunCalls({"ZxOcLoadProfile " + path}, board.Environment());
        EXPECT_EQ(run.Line("ZxOcLoadProfile"), c.result) << c.what;
        EXPECT_EQ(board.Writes(), c.writes) << c.what;
        ExpectOneChangeBroadcast(run);
    }
    EXPECT_TRUE(Requests().empty());
}

// No profile: nothing is written, nothing is broadcast, and the load says so.
TEST_F(ZxOcLibChange, LoadOfAFileThatCannotBeReadChangesNothing)
{
    const std::string good = ProfileBytes({{0x03010011, 20}});
    struct Case {
        const char* what;
        std::string bytes;            // empty: no file at all
        unsigned long long size = 0;  // else lengthened (sparse) to this size
    };
    const Case cases[] = {
        {"missing file", ""},
        {"version 2", ProfileBytes({{0x03010011, 20}}, 2)},
        {"header cut short", good.substr(0, 10)},
        {"more records than any board has items",
         ProfileBytes(std::vector<std::pair<unsigned, int>>(4097, {0x03010011, 20}))},
        {"count 4097 over one record", ProfileBytes({{0x03010011, 20}}, 1, 4097)},
        {"count 0x7FFFFFFF over one record", ProfileBytes({{0x03010011, 20}}, 1, 0x7FFFFFFF)},
        {"a profile lengthened to 2 GB, a byte past the largest", good, 0x80000000ull},
        {"a profile lengthened to 3 GB", good, 0xC0000000ull},
        {"a profile lengthened to 4 GB and its own length", good, 0x100000000ull + good.size()},
    };
    for (const auto& c : cases) {
        BoardFixture board;
        std::string path = board.File("Bad.oc");
        if (!c.bytes.empty()) {
            ASSERT_TRUE(zxtest::WriteWholeFile(path, c.bytes));
        }
        if (c.size > 0) {
            ASSERT_TRUE(zxtest::ExtendSparse(path, c.size));
        }
        auto run = RunCalls({"ZxOcLoadProfile " + path, "ZxOcLoadProfile null"}, board.Environment());
        EXPECT_EQ(run.Line("ZxOcLoadProfile", 0), "ZxOcLoadProfile result=0") << c.what;
        EXPECT_EQ(run.Line("ZxOcLoadProfile", 1), "ZxOcLoadProfile result=0") << c.what;
        EXPECT_TRUE(board.Writes().empty()) << c.what;
        EXPECT_EQ(run.Broadcasts(), 0) << c.what;
    }
    EXPECT_TRUE(Requests().empty());
}

// Files named after devices (made through literal paths): the load opens
// none of them - the serial port's read would block the caller - and says
// it did not happen.
TEST_F(ZxOcLibChange, LoadOfADeviceNameOpensNothing)
{
    BoardFixture board;
    const wchar_t* const names[] = {L"COM1.oc", L"aux.OC", L"CONIN$.oc", L"nul.oc", L"LPT2.oc", L"con"};
    std::vector<std::string> calls;
    for (const wchar_t* name : names) {
        ASSERT_TRUE(
            zxtest::WriteWholeFile(zxtest::LiteralPath(board.File(""), name), ProfileBytes({{0x03010011, 20}})));
        calls.push_back("ZxOcLoadProfile " + board.File(std::string(name, name + wcslen(name))));
    }
    auto run = RunCalls(calls, board.Environment());
    ASSERT_FALSE(run.process.timedOut) << "a load blocked";
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(run.Line("ZxOcLoadProfile", i), "ZxOcLoadProfile result=0") << calls[i];
    EXPECT_TRUE(board.Writes().empty());
    EXPECT_EQ(run.Broadcasts(), 0);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(ZxOcLibChange, LoadSkipsEverythingButTheTuningItems)
{
    BoardFixture board;
    std::string path = board.File("Foreign.oc");
    ASSERT_TRUE(zxtest::WriteWholeFile(path, ProfileBytes({
                                                 {0x00060009, 0},  // status item
                                                 {0x0B060001, 1},  // power-saving switch
                                                 {0x030600F0, 2},  // hidden core selector
                                                 {0x0302001A, 3},  // hidden tuning item
                                                 {0x05080002, 1},  // profile data
                                                 {0x07010011, 9},  // unknown group, FSB's index
                                                 {0x03020017, 9},  // a visible tuning item
                                             })));
    auto run = RunCalls({"ZxOcLoadProfile " + path}, board.Environment());
    EXPECT_EQ(run.Line("ZxOcLoadProfile"), "ZxOcLoadProfile result=1");
    EXPECT_EQ(board.Writes(), std::vector<std::string>{"id=0x03020017 index=9 mode=2 result=1"});
    ExpectOneChangeBroadcast(run);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(ZxOcLibChange, LoadWritesTheCpuRatioPerCore)
{
    BoardFixture board;
    std::string path = board.File("Ratio.oc");
    ASSERT_TRUE(zxtest::WriteWholeFile(
        path, ProfileBytes({{0x03060013, 38}, {0x03060013, 34}, {0x03060013, 30}, {0x03060013, 26}})));
    auto run = RunCalls({"ZxOcLoadProfile " + path}, board.Environment());
    EXPECT_EQ(run.Line("ZxOcLoadProfile"), "ZxOcLoadProfile result=1");
    // Each core's current ratio is read (the core selected). Core 3 falls
    // and goes first, core 0 rises and goes last, each followed by the
    // all-cores write of its value; 1 and 2 already hold theirs.
    EXPECT_NE(board.BoardText().find("cores=38,34,30,26"), std::string::npos) << board.BoardText();
    EXPECT_EQ(board.Writes(),
              (std::vector<std::string>{
                  "id=0x030600F0 index=0 mode=1 result=1", "id=0x030600F0 index=1 mode=1 result=1",
                  "id=0x030600F0 index=2 mode=1 result=1", "id=0x030600F0 index=3 mode=1 result=1",
                  "id=0x030600F0 index=3 mode=1 result=1", "id=0x03060013 index=26 mode=2 result=1",
                  "id=0x030600F0 index=255 mode=1 result=1", "id=0x03060013 index=26 mode=2 result=1",
                  "id=0x030600F0 index=0 mode=1 result=1", "id=0x03060013 index=38 mode=2 result=1",
                  "id=0x030600F0 index=255 mode=1 result=1", "id=0x03060013 index=38 mode=2 result=1"}));
    ExpectOneChangeBroadcast(run);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(ZxOcLibChange, LoadOfATruncatedFileAppliesTheRecordsItHolds)
{
    BoardFixture board;
    std::string path = board.File("Short.oc");
    // Declares 3 records, holds 2 and half of a third.
    std::string bytes = ProfileBytes({{0x03020012, 60}, {0x03020032, 18}, {0x03020015, 9}}).substr(0, 12 + 8 * 2 + 4);
    ASSERT_TRUE(zxtest::WriteWholeFile(path, bytes));
    auto run = RunCalls({"ZxOcLoadProfile " + path}, board.Environment());
    EXPECT_EQ(run.Line("ZxOcLoadProfile"), "ZxOcLoadProfile result=1");
    EXPECT_EQ(board.Writes(), (std::vector<std::string>{"id=0x03020012 index=60 mode=2 result=1",
                                                        "id=0x03020032 index=18 mode=2 result=1"}));
    ExpectOneChangeBroadcast(run);
    EXPECT_TRUE(Requests().empty());
}

// A count the file's length does not match: the records up to the count,
// as far as the file holds them; whatever follows them is not read.
TEST_F(ZxOcLibChange, LoadReadsUpToTheCountNoFurtherThanTheRecordsHeld)
{
    struct Case {
        const char* what;
        std::string bytes;
        unsigned long long size;  // 0: as written, else lengthened (sparse) to this size
        std::vector<std::string> writes;
    };
    std::vector<std::pair<unsigned, int>> many(5000, {0x03020015, 9});
    many[0] = {0x03020032, 18};
    const Case cases[] = {
        {"count 3 over one record, version 0 and another magic",
         "XXXX" + ProfileBytes({{0x03020032, 18}}, 0, 3).substr(4),
         0,
         {"id=0x03020032 index=18 mode=2 result=1"}},
        {"count 1 over 5000 records", ProfileBytes(many, 1, 1), 0, {"id=0x03020032 index=18 mode=2 result=1"}},
        {"count 1, the file lengthened to just under 2 GB",
         ProfileBytes({{0x03020032, 18}}),
         0x7FFFFFFFull,
         {"id=0x03020032 index=18 mode=2 result=1"}},
    };
    for (const auto& c : cases) {
        BoardFixture board;
        std::string path = board.File("Odd.oc");
        ASSERT_TRUE(zxtest::WriteWholeFile(path, c.bytes));
        if (c.size > 0) {
            ASSERT_TRUE(zxtest::ExtendSparse(path, c.size));
        }
        auto run = RunCalls({"ZxOcLoadProfile " + path}, board.Environment());
        EXPECT_EQ(run.Line("ZxOcLoadProfile"), "ZxOcLoadProfile result=1") << c.what;
        EXPECT_EQ(board.Writes(), c.writes) << c.what;
    }
}

namespace {

std::string Write(unsigned id, int index)
{
    char text[80];
    std::snprintf(text, sizeof text, "id=0x%08X index=%d mode=%d result=1", id, index, id == 0x030600F0 ? 1 : 2);
    return text;
}

}  // namespace

// Hostile profile files through the library's ordinals: only indexes inside
// each item's value range reach the board, and the good records of a mixed
// file still go in frequency-safe order.
TEST_F(ZxOcLibChange, LoadWritesOnlyInRangeIndexesOfAHostileFile)
{
    constexpr unsigned kFsb = 0x03010011, kVcore = 0x03020012, kDram = 0x03020032, kNb = 0x03020015;
    constexpr unsigned kPll = 0x03020016, kRatio = 0x03060013, kSelect = 0x030600F0;
    const int kAllOnes = static_cast<int>(0xFFFFFFFFu);
    struct Case {
        const char* what;
        std::vector<std::pair<unsigned, int>> records;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"index = count", {{kVcore, 129}, {kDram, 41}, {kNb, 17}}, {}},
        {"index 0xFFFFFFFF", {{kFsb, kAllOnes}, {kVcore, kAllOnes}, {kRatio, kAllOnes}}, {}},
        {"ratio indexes past the range: those cores keep theirs",
         {{kRatio, 47}, {kRatio, 30}, {kRatio, 0x7FFFFFFF}, {kRatio, 26}},
         {Write(kSelect, 1), Write(kSelect, 3), Write(kSelect, 1), Write(kRatio, 30), Write(kSelect, 3),
          Write(kRatio, 26), Write(kSelect, 255), Write(kRatio, 26)}},
        {"mixed good and bad records, the clock going down",
         {{kVcore, 50},
          {kFsb, 20},
          {kFsb, 201},
          {kDram, 41},
          {kRatio, 34},
          {kRatio, 34},
          {kRatio, 30},
          {kRatio, 26},
          {kNb, kAllOnes},
          {kPll, 12}},
         {Write(kSelect, 0), Write(kSelect, 1), Write(kSelect, 2), Write(kSelect, 3), Write(kFsb, 20),
          Write(kSelect, 0), Write(kRatio, 34), Write(kSelect, 3), Write(kRatio, 26), Write(kSelect, 255),
          Write(kRatio, 26), Write(kVcore, 50), Write(kPll, 12)}},
        {"mixed good and bad records, the clock going up",
         {{kFsb, 60}, {kVcore, 70}, {kVcore, 130}, {kDram, 20}, {kDram, -3}},
         {Write(kVcore, 70), Write(kDram, 20), Write(kFsb, 60)}},
    };
    for (const auto& c : cases) {
        BoardFixture board;
        std::string path = board.File("Hostile.oc");
        ASSERT_TRUE(zxtest::WriteWholeFile(path, ProfileBytes(c.records)));
        auto run = RunCalls({"ZxOcLoadProfile " + path}, board.Environment(), true);
        // A file of which nothing was taken did not load.
        EXPECT_EQ(run.Line("ZxOcLoadProfile"),
                  c.writes.empty() ? "ZxOcLoadProfile result=0" : "ZxOcLoadProfile result=1")
            << c.what;
        EXPECT_EQ(board.Writes(), c.writes) << c.what;
    }
    EXPECT_TRUE(Requests().empty());
}

// A file that lists an item many times sets it once, from its first record
// (a refused first record is not replaced by a later one); the ratio
// records keep their cores, and records for cores the board does not have
// are dropped. Whatever the apply order, each item is written at most once.
TEST_F(ZxOcLibChange, LoadSetsEachItemOnceFromItsFirstRecord)
{
    constexpr unsigned kFsb = 0x03010011, kVcore = 0x03020012, kDram = 0x03020032, kRatio = 0x03060013;
    std::vector<std::pair<unsigned, int>> sweep;  // the core voltage over its whole range, 4096 records
    for (int i = 0; i < 4096; ++i)
        sweep.push_back({kVcore, 60 + i % 69});
    struct Case {
        const char* what;
        std::vector<std::pair<unsigned, int>> records;
        std::map<unsigned, std::vector<int>> writes;  // per item, ratios and selector aside
        const char* cores;
    };
    const Case cases[] = {
        {"repeated records",
         {{kVcore, 60},
          {kFsb, 40},
          {kVcore, 70},
          {kRatio, 38},
          {kRatio, 34},
          {kVcore, 80},
          {kFsb, 20},
          {kRatio, 30},
          {kRatio, 26},
          {kRatio, 12},  // a fifth core
          {kDram, 20},
          {kDram, 30}},
         {{kVcore, {60}}, {kFsb, {40}}, {kDram, {20}}},
         "cores=38,34,30,26"},
        {"a refused first record", {{kVcore, 5000}, {kVcore, 60}, {kFsb, 9999}, {kFsb, 40}}, {}, "cores=36,34,30,28"},
        {"a sweep of the core voltage", sweep, {{kVcore, {60}}}, "cores=36,34,30,28"},
    };
    for (const auto& c : cases) {
        BoardFixture board;
        std::string path = board.File("Repeated.oc");
        ASSERT_TRUE(zxtest::WriteWholeFile(path, ProfileBytes(c.records)));
        auto run = RunCalls({"ZxOcLoadProfile " + path}, board.Environment());
        const bool taken = !c.writes.empty();  // of these files only the refused first record takes nothing
        EXPECT_EQ(run.Line("ZxOcLoadProfile"), taken ? "ZxOcLoadProfile result=1" : "ZxOcLoadProfile result=0")
            << c.what;
        std::map<unsigned, std::vector<int>> writes;
        for (const std::string& write : board.Writes()) {
            unsigned id = 0;
            int index = 0;
            ASSERT_EQ(2, std::sscanf(write.c_str(), "id=0x%x index=%d", &id, &index)) << write;
            if (id != kRatio && id != 0x030600F0)
                writes[id].push_back(index);
        }
        EXPECT_EQ(c.writes, writes) << c.what;
        EXPECT_NE(board.BoardText().find(c.cores), std::string::npos) << c.what << board.BoardText();
        EXPECT_EQ(run.Broadcasts(), taken ? 1 : 0) << c.what;
    }
}

// A file none of whose records this board takes sets nothing: the load says
// it did not happen, writes nothing and tells nobody. One that this board
// takes a record of loads, even when the item already holds that value.
TEST_F(ZxOcLibChange, LoadOfAFileOfWhichNothingIsTakenSaysSo)
{
    constexpr unsigned kFsb = 0x03010011, kVcore = 0x03020012, kDram = 0x03020032, kNb = 0x03020015;
    constexpr unsigned kRatio = 0x03060013;
    struct Case {
        const char* what;
        const char* board;
        std::vector<std::pair<unsigned, int>> records;
        int result;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"no records", "default", {}, 0, {}},
        {"every value outside its item's list",
         "default",
         {{kVcore, 129}, {kDram, 41}, {kNb, -1}, {kFsb, 0x7FFFFFFF}},
         0,
         {}},
        {"every core's ratio outside the list",
         "default",
         {{kRatio, 47}, {kRatio, 99}, {kRatio, -1}, {kRatio, 60}},
         0,
         {}},
        {"only items this board does not take", "default", {{0x00060009, 0}, {0x0302001A, 3}, {0x07010011, 9}}, 0, {}},
        {"one ratio for all cores: ratio 99, DRAM past its list",
         "ratio-6core-single",
         {{kRatio, 99}, {kDram, 41}},
         0,
         {}},
        {"one ratio for all cores: ratio 99, DRAM 20",
         "ratio-6core-single",
         {{kRatio, 99}, {kDram, 20}},
         1,
         {"id=0x03020032 index=20 mode=2 result=1"}},
        {"the value the item holds", "default", {{kDram, 15}}, 1, {}},
    };
    for (const auto& c : cases) {
        BoardFixture board(c.board);
        std::string path = board.File("Nothing.oc");
        ASSERT_TRUE(zxtest::WriteWholeFile(path, ProfileBytes(c.records)));
        auto run = RunCalls({"ZxOcLoadProfile " + path}, board.Environment());
        EXPECT_EQ(run.Line("ZxOcLoadProfile"), "ZxOcLoadProfile result=" + std::to_string(c.result)) << c.what;
        EXPECT_EQ(board.Writes(), c.writes) << c.what;
        EXPECT_EQ(run.Broadcasts(), c.result) << c.what;
    }
    EXPECT_TRUE(Requests().empty());
}
