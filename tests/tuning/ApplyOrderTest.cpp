// Frequency-safe apply and the per-core CPU ratio writes, read back from the
// simulated board's call log.

#include <gtest/gtest.h>

#include <cstdio>

#include "ApplyOrderCases.h"
#include "DebugCapture.h"
#include "TuningChild.h"

using tuningtest::RunOnBoard;
using tuningtest::SelectorWrite;
using tuningtest::TuningWrite;
using Writes = std::vector<std::string>;

namespace {

constexpr unsigned kFsb = 0x03010011, kVcore = 0x03020012, kDram = 0x03020032, kNb = 0x03020015;
constexpr unsigned kRatio = 0x03060013, kGraphics = 0x03010060;

// Per-core writes of cores 0, 1, ...: each core selected and written, then
// all cores once more with the last value.
Writes RatioWrites(const std::vector<int>& values, unsigned first = 0)
{
    Writes writes;
    for (size_t i = 0; i < values.size(); ++i) {
        writes.push_back(SelectorWrite(static_cast<int>(first + i)));
        writes.push_back(TuningWrite(kRatio, values[i]));
    }
    writes.push_back(SelectorWrite(255));
    writes.push_back(TuningWrite(kRatio, values.back()));
    return writes;
}

// Reading the per-core ratios to decide the order selects each core.
Writes RatioReads()
{
    return {SelectorWrite(0), SelectorWrite(1), SelectorWrite(2), SelectorWrite(3)};
}

std::string Hex(unsigned id)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", id);
    return text;
}

Writes Join(std::initializer_list<Writes> parts)
{
    Writes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

// Each core on its own: its clock goes down before a voltage goes down, and
// up only after the voltages went up. A value that cannot be written in its
// place holds back what relies on it, and the apply says what it did not
// write.
TEST(ApplyOrder, EachCoresClockMovesOnTheSafeSideOfTheVoltages)
{
    for (const auto& c : zxtest::ApplyOrderCases()) {
        zxtest::BoardFixture board(c.board);
        zxtest::EditBoard(board, c);
        board.Environment();
        const std::string before = board.BoardText();
        std::string records;
        for (const auto& [id, value] : c.records)
            records += (records.empty() ? "" : ",") + Hex(id) + ":" + std::to_string(value);
        const bool firstTry = c.selector == zxtest::SelectorState::kNameTakenAtFirstTry;
        tuningtest::ChildRun run;
        {
            zxtest::SelectorStateFor selector(c);
            run = RunOnBoard(board, firstTry ? "apply_records_after_refused" : "apply_records", records);
        }
        EXPECT_EQ(run.process.exitCode, 0u) << c.what << run.process.output;
        EXPECT_EQ(zxtest::CheckApplyOrder(c, before, run.writes), "") << c.what;
        EXPECT_NE(run.process.output.find(c.unwritten), std::string::npos) << c.what << "\n" << run.process.output;
        if (firstTry) {
            EXPECT_NE(run.process.output.find("first: busy=1"), std::string::npos) << c.what << run.process.output;
        }
    }
}

// The default board: FSB 133 MHz (index 33), per-core ratios 24, 23, 21, 20
// (indexes 36, 34, 30, 28), core voltage index 56, graphics clock index 8.
TEST(ApplyOrder, ClockGoingDownIsWrittenFirstAndGoingUpLast)
{
    struct Case {
        const char* what;
        const char* records;
        Writes writes;
    };
    const Case cases[] = {
        {"FSB down first; the per-core turbo item's unchanged cores are written after the voltages",
         "03020012:50,03010011:20,03060013:36,03060013:34,03060013:30,03060013:28",
         Join({RatioReads(), {TuningWrite(kFsb, 20), TuningWrite(kVcore, 50)}, RatioWrites({36, 34, 30, 28})})},
        {"FSB down, ratios up: the FSB first, the ratios last, whatever the product",
         "03010011:23,03060013:40,03060013:40,03060013:40,03060013:40,03020012:60",
         Join({RatioReads(), {TuningWrite(kFsb, 23), TuningWrite(kVcore, 60)}, RatioWrites({40, 40, 40, 40})})},
        {"three cores falling, one rising: each side of the voltages, each with its own all-cores write",
         "03010011:30,03060013:20,03060013:20,03060013:20,03060013:40,03020012:60",
         Join({RatioReads(),
               {TuningWrite(kFsb, 30)},
               RatioWrites({20, 20, 20}),
               {TuningWrite(kVcore, 60)},
               RatioWrites({40}, 3)})},
        {"graphics clock not rising goes before the others",
         "03020012:60,03010060:5",
         {TuningWrite(kGraphics, 5), TuningWrite(kVcore, 60)}},
        {"graphics clock rising goes after the others",
         "03010060:12,03020012:60",
         {TuningWrite(kVcore, 60), TuningWrite(kGraphics, 12)}},
        {"unchanged records and a second FSB record are not written", "03010011:33,03020012:56,03010011:40", {}},
        {"voltages only, in list order", "03020032:20,03020015:6", {TuningWrite(kDram, 20), TuningWrite(kNb, 6)}},
        {"empty list", "", {}},
    };
    for (const auto& c : cases) {
        zxtest::BoardFixture board;
        auto run = RunOnBoard(board, "apply_records", c.records);
        EXPECT_EQ(run.process.exitCode, 0u) << c.what << run.process.output;
        EXPECT_EQ(run.writes, c.writes) << c.what;
    }
}

TEST(ApplyOrder, RatiosArePerCoreThroughTheCoreSelector)
{
    struct Case {
        const char* what;
        const char* board;
        const char* values;
        Writes writes;
    };
    const Case cases[] = {
        {"per-core turbo item, two values: two cores, then all cores", "default", "0:30,0:32",
         Join({{SelectorWrite(0), SelectorWrite(1)}, RatioWrites({30, 32})})},
        {"per-core without the turbo item: one value for the cores that differ, the lowered ones first", "ratio-no-f9",
         "0:30", Join({RatioReads(), RatioWrites({30, 30}), RatioWrites({30}, 3)})},
        {"one ratio for all cores, unchanged: nothing written", "ratio-6core-single", "0:28", {SelectorWrite(5)}},
        {"one ratio for all cores, changed: every core, each on its own side, each side then all cores",
         "ratio-6core-single", "0:30",
         Join({{SelectorWrite(5), SelectorWrite(0), SelectorWrite(1), SelectorWrite(2), SelectorWrite(3),
                SelectorWrite(4)},
               RatioWrites({30, 30, 30}),
               RatioWrites({30, 30, 30}, 3)})},
        {"an empty list writes nothing", "ratio-no-f9", "", {}},
        {"a list cut short names its cores only: the cores past it keep theirs", "ratio-no-f9", "0:30,0:32",
         Join({{SelectorWrite(0), SelectorWrite(1)}, RatioWrites({30, 32})})},
        {"an unread core of a snapshot keeps its place and is not written",
         "ratio-no-f9",
         "0:30,0:-1,0:26,0:24",
         {SelectorWrite(0), SelectorWrite(2), SelectorWrite(3), SelectorWrite(0), TuningWrite(kRatio, 30),
          SelectorWrite(2), TuningWrite(kRatio, 26), SelectorWrite(3), TuningWrite(kRatio, 24), SelectorWrite(255),
          TuningWrite(kRatio, 24)}},
        {"indexes past the ratio list are skipped, the others still written",
         "default",
         "0:47,0:30,0:-5,0:26",
         {SelectorWrite(1), SelectorWrite(3), SelectorWrite(1), TuningWrite(kRatio, 30), SelectorWrite(3),
          TuningWrite(kRatio, 26), SelectorWrite(255), TuningWrite(kRatio, 26)}},
        {"one ratio past the list: nothing written, the selector left alone", "ratio-6core-single", "0:47", {}},
    };
    for (const auto& c : cases) {
        zxtest::BoardFixture board(c.board);
        auto run = RunOnBoard(board, "apply_ratios", c.values);
        EXPECT_EQ(run.process.exitCode, 0u) << c.what << run.process.output;
        EXPECT_EQ(run.writes, c.writes) << c.what;
    }
}

// A write the BIOS refuses holds back every write of a later part of the
// order: a voltage does not go down while a clock did not, a clock does not
// go up while a voltage did not. The writes of the failing part still go
// (they move the same way), and the apply names what it did not write. A
// core written again with its own value is not counted as held back.
TEST(ApplyOrder, AFailedWriteHoldsBackTheWritesThatRelyOnIt)
{
    struct Case {
        const char* what;
        const char* section;
        const char* failure;
        const char* records;
        Writes writes;
        const char* result;
    };
    const Case cases[] = {
        {"the FSB does not go down: the voltage stays, no core rises", "0x03010011", "fail",
         "03020012:50,03010011:20,03060013:34,03060013:34,03060013:32,03060013:30",
         Join({RatioReads(), {"id=0x03010011 index=20 mode=2 result=0"}, RatioWrites({34})}),
         "failed=03010011, heldBack=03020012,03060013/2,03060013/3, busy=0"},
        {"the FSB does not go up: the voltage went first, the cores still rise", "0x03010011", "fail",
         "03010011:40,03020012:60,03060013:38,03060013:34,03060013:30,03060013:28",
         Join({RatioReads(),
               {TuningWrite(kVcore, 60), "id=0x03010011 index=40 mode=2 result=0"},
               RatioWrites({38, 34, 30, 28})}),
         "failed=03010011, heldBack= busy=0"},
        {"a core does not go down: the others do, the voltage stays", "0x03060013", "fail.core.0",
         "03020012:50,03060013:30,03060013:30,03060013:26,03060013:26",
         Join({RatioReads(),
               {SelectorWrite(0), "id=0x03060013 index=30 mode=2 result=0"},
               RatioWrites({30, 26, 26}, 1)}),
         "failed=03060013/0, heldBack=03020012, busy=0"},
        {"only unchanged cores wait behind the failure: nothing of the ratio is held back", "0x03010011", "fail",
         "03020012:50,03010011:20,03060013:36,03060013:34,03060013:30,03060013:28",
         Join({RatioReads(), {"id=0x03010011 index=20 mode=2 result=0"}}),
         "failed=03010011, heldBack=03020012, busy=0"},
    };
    for (const auto& c : cases) {
        zxtest::BoardFixture board;
        board.SetKey(c.section, c.failure, "write");
        auto run = RunOnBoard(board, "apply_records", c.records);
        EXPECT_EQ(run.process.exitCode, 0u) << c.what << run.process.output;
        EXPECT_EQ(run.writes, c.writes) << c.what;
        EXPECT_NE(run.process.output.find(c.result), std::string::npos) << c.what << "\n" << run.process.output;
    }
}

// A BIOS need not report through the selector the core it addresses: every
// read of a core's ratio selects that core first, even when the selector
// names it already.
TEST(ApplyOrder, EveryCoreReadWritesTheSelectorFirst)
{
    for (const char* boardName : {"default", "ratio-6core-single"}) {
        zxtest::BoardFixture board(boardName);
        auto run = RunOnBoard(board, "read_ratios");
        EXPECT_EQ(run.process.exitCode, 0u) << boardName << run.process.output;
        const auto lines = board.LogLines();
        int reads = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find("AcpiGetItemValue id=0x03060013 ") == std::string::npos)
                continue;
            ++reads;
            ASSERT_GT(i, 0u);
            EXPECT_NE(lines[i - 1].find("AcpiSetItemValue id=0x030600F0 "), std::string::npos)
                << boardName << ": " << lines[i - 1];
        }
        EXPECT_EQ(reads, std::string(boardName) == "default" ? 6 : 3) << boardName;
    }
}

// A selector item that lists no values names no core: nothing of the ratio
// is read or written.
TEST(ApplyOrder, ASelectorWithoutValuesGivesNoCore)
{
    zxtest::BoardFixture board;
    board.SetKey("0x030600F0", "fail", "values");
    auto run = RunOnBoard(board, "apply_records", "03060013:30,03060013:30,03060013:30,03060013:30");
    EXPECT_EQ(run.process.exitCode, 0u) << run.process.output;
    EXPECT_EQ(run.writes, Writes{});
    run = RunOnBoard(board, "read_ratios");
    EXPECT_NE(run.process.output.find("cores=0 last=-1,-1"), std::string::npos) << run.process.output;
}

TEST(ApplyOrder, EachWriteIsTracedWithTheOldAndNewIndex)
{
    zxtest::BoardFixture board;
    zxtest::Environment environment = board.Environment();
    environment.push_back({"ZXT_ARGUMENT", "03020032:20,03020015:4"});
    auto run = zxtest::RunChildUnderDebugger("apply_records", environment);
    // The unchanged NB core voltage is neither written nor traced.
    EXPECT_EQ(run.traces, std::vector<std::string>{"3020032  15 20\r\n"});
}

// A core is read and written only once the selector names it: with the
// ratio unreadable, or the selection refused (the selector would still name
// another core or the all-cores slot), no ratio is written.
TEST(ApplyOrder, RatiosAreNotWrittenToCoresThatCannotBeRead)
{
    const char* const failures[][2] = {{"0x03060013", "read"}, {"0x030600F0", "write"}};
    for (const auto& failure : failures) {
        for (const char* boardName : {"default", "ratio-no-f9", "ratio-6core-single"}) {
            zxtest::BoardFixture board(boardName);
            board.SetKey(failure[0], "fail", failure[1]);
            auto run = RunOnBoard(board, "apply_ratios", "0:30,0:30,0:30,0:30");
            EXPECT_EQ(run.process.exitCode, 0u) << boardName << run.process.output;
            for (const auto& write : run.writes)
                EXPECT_EQ(write.rfind("id=0x030600F0 ", 0), 0u) << boardName << ", " << failure[0] << ": " << write;
        }
    }
}

// Without an FSB record the ratio alone tells whether the clock goes down: a
// lower ratio still goes before the voltages, a higher one after them. An
// FSB record whose way cannot be told (its value unread) is not written,
// and what relies on it is held back.
TEST(ApplyOrder, WithoutAUsableFsbTheRatioDecides)
{
    struct Case {
        const char* what;
        bool fsbUnreadable;
        const char* records;
        Writes writes;
    };
    const Case cases[] = {
        {"no FSB record, ratios down: ratios first", false,
         "03020012:50,03060013:30,03060013:30,03060013:28,03060013:26",
         Join({RatioReads(), RatioWrites({30, 30, 28, 26}), {TuningWrite(kVcore, 50)}})},
        {"no FSB record, ratios up: voltages first", false,
         "03020012:60,03060013:40,03060013:40,03060013:40,03060013:40",
         Join({RatioReads(), {TuningWrite(kVcore, 60)}, RatioWrites({40, 40, 40, 40})})},
        {"unreadable FSB, ratios down: ratios first, the FSB not written, so neither is the voltage", true,
         "03020012:50,03010011:20,03060013:30,03060013:30,03060013:28,03060013:26",
         Join({RatioReads(), RatioWrites({30, 30, 28, 26})})},
        {"unreadable FSB, ratios up: the FSB may have been meant to fall, so nothing after it moves", true,
         "03010011:20,03060013:40,03060013:40,03060013:40,03060013:40,03020012:60", RatioReads()},
    };
    for (const auto& c : cases) {
        zxtest::BoardFixture board;
        if (c.fsbUnreadable)
            board.SetKey("0x03010011", "fail", "read");
        auto run = RunOnBoard(board, "apply_records", c.records);
        EXPECT_EQ(run.process.exitCode, 0u) << c.what << run.process.output;
        EXPECT_EQ(run.writes, c.writes) << c.what;
    }
}

// Whatever a list holds, only a visible tuning item at an index of its own
// value list is written; the good records still go in frequency-safe order.
TEST(ApplyOrder, RecordsOutsideTheItemsAreSkipped)
{
    struct Case {
        const char* what;
        const char* records;
        Writes writes;
    };
    const Case cases[] = {
        {"index = count, and past it", "03020012:129,03020032:41,03020015:999", {}},
        {"negative indexes", "03020012:-1,03010011:-2147483648", {}},
        {"a hidden item, the selector and an unknown item", "0302001A:1,030600F0:2,03990011:3", {}},
        {"a bad FSB record does not hide the good one after it",
         "03010011:201,03020012:50,03010011:20,03060013:36,03060013:34,03060013:30,03060013:28",
         Join({RatioReads(), {TuningWrite(kFsb, 20), TuningWrite(kVcore, 50)}, RatioWrites({36, 34, 30, 28})})},
        {"mixed good and bad: the good ones in list order",
         "03020032:20,03020016:13,03820019:21,03020015:6",
         {TuningWrite(kDram, 20), TuningWrite(0x03820019, 21), TuningWrite(kNb, 6)}},
    };
    for (const auto& c : cases) {
        zxtest::BoardFixture board;
        auto run = RunOnBoard(board, "apply_records", c.records);
        EXPECT_EQ(run.process.exitCode, 0u) << c.what << run.process.output;
        EXPECT_EQ(run.writes, c.writes) << c.what;
    }
}
