// The board file as NVRAM: writes persist atomically, every process sees
// one state, the call log has exact lines, and a missing or broken board
// fails every call cleanly.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>

#include "KyAcpiTestSupport.h"
#include "SimulatedBoard.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "TestProcess.h"

using namespace kyacpitest;

namespace {

// Tests that treat the simulated board file as lasting storage for the KyAcpi library. Each test
// builds a SimulatedBoard from text and points either this process (UseInThisProcess) or child
// processes (Env) at it. It then calls the library's Acpi* functions and checks the board text,
// the call log and exit codes. The ZX_TEST_CHILD entry points run in separate processes started by
// RunChild or BackgroundProcess and report back only through their exit code, so several processes
// can read and write one file at once. kBoard has a comment line, a blank line and CRLF endings,
// so a test can see that a write changes only its own line.
const char kBoard[] = "; a comment that must survive\r\n"
                      "[0x03010011]\r\n"
                      "name=FSB\r\n"
                      "count=201\r\n"
                      "value=33\r\n"
                      "\r\n"
                      "[0x03060013]\r\n"
                      "name=CPU Ratio\r\n"
                      "count=47\r\n"
                      "cores=1,2\r\n"
                      "[0x030600F0]\r\n"
                      "name=Core Select\r\n"
                      "count=2\r\n"
                      "value=255\r\n"
                      "[0x030600F1]\r\n"
                      "name=Danger Limit\r\n"
                      "count=1\r\n"
                      "at.18=0x00600000\r\n"
                      "[0x05080002]\r\n"
                      "name=Profiles\r\n"
                      "strings=A\r\n"
                      "data.0=1,2,3\r\n"
                      "[board]\r\n"
                      "info=5,0x03000000\r\n";

// The buffer starts as an empty string, so when nothing is copied into it the result is empty,
// which atoi in WriteFsb turns into 0.
std::string Env(const char* name)
{
    char value[MAX_PATH] = "";
    GetEnvironmentVariableA(name, value, sizeof value);
    return value;
}

}  // namespace

// Child: writes FSB = argument index (from the environment) and exits with
// what it reads back.
ZX_TEST_CHILD(WriteFsb)
{
    // The parent sets KYACPI_TEST_INDEX (77 in AnotherProcessSeesWritesAndEditsAtTheNextCall). The
    // exit code is the index read back after the write, or 100 when the write was refused.
    int index = std::atoi(Env("KYACPI_TEST_INDEX").c_str());
    AcpiOpen();
    if (AcpiSetItemValue(0x03010011, index, 2) != 1)
        return 100;
    return ReadOr(0x03010011, -1);
}

// Child: exits with the FSB index it reads.
ZX_TEST_CHILD(ReadFsb)
{
    // As in every ReadOr call here, the second argument is what comes back when the read fails.
    return ReadOr(0x03010011, 200);
}

// Child: exits with AcpiOpen's result.
ZX_TEST_CHILD(OpenOnly)
{
    return AcpiOpen();
}

// Child: many writes, for the interleaving tests; exits with how many failed.
ZX_TEST_CHILD(WriteMany)
{
    // Writes indices 0 to 39 in order, so each writer's last write leaves value=39. Each refused
    // write adds one to the exit code, and 0 means all 40 were taken.
    int failed = 0;
    for (int i = 0; i < 40; i++)
        failed += AcpiSetItemValue(0x03010011, i, 2) != 1;
    return failed;
}

// Child: many reads beside a writer; exits with how many failed or saw a
// value no write made.
ZX_TEST_CHILD(ReadMany)
{
    int bad = 0;
    for (int i = 0; i < 200; i++) {
        int value = ReadOr(0x03010011, -1);
        // A read is bad when it is neither the original 33 nor an index 0..39 that a WriteMany
        // child writes. For example, 33 and 17 pass, while -1 (a failed read) and 40 count as bad.
        bad += value != 33 && (value < 0 || value >= 40);
    }
    return bad;
}

// Five writes must change only two places. The FSB value becomes 40. The CPU Ratio is written with
// core 1 selected, so 9 replaces the second cores= entry; it is written again with the selector
// back at 255, so 7 goes into a new value= line after cores=. The Core Select item ends at 255, as
// in the file, so its line reads as before.
TEST(BoardFile, WritesGoIntoTheFileAndOnlyTheirLinesChange)
{
    zxtest::SimulatedBoard board = zxtest::SimulatedBoard::FromText(kBoard);
    board.UseInThisProcess();
    ASSERT_EQ(AcpiSetItemValue(0x03010011, 40, 2), 1);
    ASSERT_EQ(AcpiSetItemValue(0x030600F0, 1, 1), 1);
    ASSERT_EQ(AcpiSetItemValue(0x03060013, 9, 2), 1);
    ASSERT_EQ(AcpiSetItemValue(0x030600F0, 255, 1), 1);
    ASSERT_EQ(AcpiSetItemValue(0x03060013, 7, 2), 1);

    std::string expected = kBoard;
    // An ASSERT inside this lambda returns only from the lambda, so a missing pattern records a
    // failure and the test still reaches the comparison.
    auto replace = [&](const std::string& from, const std::string& to) {
        size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace("value=33\r\n", "value=40\r\n");
    replace("cores=1,2\r\n", "cores=1,9\r\nvalue=7\r\n");
    EXPECT_EQ(board.BoardText(), expected);

    // A refused write leaves the file as it was.
    EXPECT_EQ(AcpiSetItemValue(0x03010011, 500, 2), 0);
    EXPECT_EQ(board.BoardText(), expected);

    // No temporary file is left beside the board.
    WIN32_FIND_DATAA found;
    // The folder is everything before the last backslash of the board path. A *.tmp file there
    // would mean a write left its temporary file behind.
    std::string folder = board.BoardPath().substr(0, board.BoardPath().find_last_of('\\'));
    HANDLE find = FindFirstFileA(zxtest::JoinPath(folder, "*.tmp").c_str(), &found);
    EXPECT_EQ(find, INVALID_HANDLE_VALUE);
    // The handle is closed even when the expectation above has already failed.
    if (find != INVALID_HANDLE_VALUE)
        FindClose(find);
}

// A read-only board makes the write fail. The result is 0, 33 can still be read, the text is
// unchanged and exactly one "cannot write board file" line is logged. Clearing the attribute lets
// the same write succeed, so the failure left no lasting state in the library.
TEST(BoardFile, WriteThatCannotReachTheFileFailsAndChangesNothing)
{
    zxtest::SimulatedBoard board = zxtest::SimulatedBoard::FromText(kBoard);
    board.UseInThisProcess();
    ASSERT_TRUE(SetFileAttributesA(board.BoardPath().c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(AcpiSetItemValue(0x03010011, 40, 2), 0);
    EXPECT_EQ(ReadOr(0x03010011, -1), 33);
    EXPECT_EQ(board.BoardText(), kBoard);
    EXPECT_EQ(zxtest::LinesContaining(board.LogPath(), "cannot write board file").size(), 1u);
    SetFileAttributesA(board.BoardPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(AcpiSetItemValue(0x03010011, 40, 2), 1);
}

TEST(BoardFile, AnotherProcessSeesWritesAndEditsAtTheNextCall)
{
    zxtest::SimulatedBoard board = zxtest::SimulatedBoard::FromText(kBoard);
    board.UseInThisProcess();
    // This read makes the library in this process parse the board first, so the child's write and
    // the later hand edit must both be noticed at the next call.
    EXPECT_EQ(ReadOr(0x03010011, -1), 33);

    zxtest::Environment environment = board.Env();
    // Env() holds the variables that point a child at this board. The index is added for WriteFsb,
    // whose exit code 77 is the value it read back.
    environment.push_back({"KYACPI_TEST_INDEX", "77"});
    zxtest::ProcessResult writer = zxtest::RunChild("WriteFsb", environment);
    ASSERT_TRUE(writer.started);
    EXPECT_EQ(writer.exitCode, 77u) << writer.output;
    EXPECT_EQ(ReadOr(0x03010011, -1), 77);

    // An edit of the file by hand (a test) is seen by the next call.
    std::string text = board.BoardText();
    // "value=77" is 8 characters, so only the number changes and the file keeps its size.
    text.replace(text.find("value=77"), 8, "value=12");
    ASSERT_TRUE(board.Rewrite(text));
    EXPECT_EQ(ReadOr(0x03010011, -1), 12);
    zxtest::ProcessResult reader = zxtest::RunChild("ReadFsb", board.Env());
    EXPECT_EQ(reader.exitCode, 12u) << reader.output;
}

// The library keeps the parsed board between calls; each way of changing the
// file right after a call, also to one of the same size, shows at the next.
TEST(BoardFile, EveryChangeOfTheFileShowsAtTheNextCall)
{
    zxtest::SimulatedBoard board = zxtest::SimulatedBoard::FromText(kBoard);
    board.UseInThisProcess();
    const std::string path = board.BoardPath();
    // Builds kBoard with the FSB value replaced. Two-digit values keep the file the same length as
    // the original value=33, so a change cannot be told from the file's size alone.
    auto withFsb = [](const char* value) {
        std::string text = kBoard;
        text.replace(text.find("value=33"), 8, std::string("value=") + value);
        return text;
    };
    struct Case {
        const char* change;
        std::function<bool()> apply;
        int expected;  // -1: every call fails
    } cases[] = {
        {"rewritten in place", [&] { return zxtest::WriteWholeFile(path, withFsb("44")); }, 44},
        {"replaced by another file",
         [&] {
             // The new file is written under another name and moved over the board, so the board
             // path then names a different file rather than new contents in the same one.
             const std::string other = path + ".other";
             return zxtest::WriteWholeFile(other, withFsb("55")) &&
                    MoveFileExA(other.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
         },
         55},
        {"deleted", [&] { return DeleteFileA(path.c_str()) != FALSE; }, -1},
        {"made again", [&] { return zxtest::WriteWholeFile(path, withFsb("66")); }, 66},
        {"written through the library", [&] { return AcpiSetItemValue(0x03010011, 77, 2) == 1; }, 77},
        {"rewritten in place after that write", [&] { return zxtest::WriteWholeFile(path, withFsb("88")); }, 88},
    };
    // The cases run in order on one board. "made again" restores the file that "deleted" removed,
    // and the last case rewrites the file right after the library's own write of 77. The ReadOr
    // before each change ignores its result; it only ensures a parsed copy exists that the next
    // read must find out of date.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        ReadOr(0x03010011, -1);  // the board as it was, parsed
        ASSERT_TRUE(c.apply());
        EXPECT_EQ(ReadOr(0x03010011, -1), c.expected);
    }
}

// Each library call in this process must append exactly one line in call order: "pid=<id> ", the
// call name, its arguments and its result. The whole log is compared, so any extra line fails the
// test, including one from AcpiElementCount.
TEST(BoardFile, LogHasOneExactLinePerCall)
{
    zxtest::SimulatedBoard board = zxtest::SimulatedBoard::FromText(kBoard);
    board.UseInThisProcess();
    const std::string pid = "pid=" + std::to_string(GetCurrentProcessId()) + " ";

    std::vector<BYTE> buffer(kAcpiPackageBufferSize);
    int size = kAcpiPackageBufferSize;
    AcpiOpen();
    AcpiOpen();
    AcpiSetItemValue(0x03010011, 40, 2);
    // 999 lies outside count=201, so this write is refused and logged with result=0.
    AcpiSetItemValue(0x03010011, 999, 1);
    // -3 is a marker. The read of the unknown id 0x03010099 fails and leaves it untouched, and its
    // log line shows index=-3.
    int index = -3;
    AcpiGetItemValue(0x03010011, &index);
    index = -3;
    AcpiGetItemValue(0x03010099, &index);
    AcpiReadInfoList(buffer.data(), &size);
    // size is set again because the previous call may have changed it.
    size = kAcpiPackageBufferSize;
    AcpiReadGroupList(3, buffer.data(), &size);
    // The descriptor's byte count is taken from the call itself and put into the expected line, so
    // the test does not fix its length.
    int bytes = ReadDescriptor(0x03010011).bytes;
    int value = 0x1234;
    // Position 18 has an at.18 key holding 0x00600000. Position 19 has none, so that call fails
    // and logs the untouched 0x1234 as 0x00001234.
    AcpiGetItemValueAt(0x030600F1, 18, &value);
    value = 0x1234;
    AcpiGetItemValueAt(0x030600F1, 19, &value);
    // With size 8, data.0=1,2,3 fills only 8 bytes, two of its three numbers, and the log shows
    // bytes=8.
    size = 8;
    AcpiReadItemData(0x05080002, 0, buffer.data(), &size);
    // The walk is not logged.
    AcpiElementCount(buffer.data());

    std::vector<std::string> expected = {
        pid + "AcpiOpen result=1",
        pid + "AcpiOpen result=1",
        pid + "AcpiSetItemValue id=0x03010011 index=40 mode=2 result=1",
        pid + "AcpiSetItemValue id=0x03010011 index=999 mode=1 result=0",
        pid + "AcpiGetItemValue id=0x03010011 result=1 index=40",
        pid + "AcpiGetItemValue id=0x03010099 result=0 index=-3",
        pid + "AcpiReadInfoList result=1 count=4",
        pid + "AcpiReadGroupList group=3 result=1 count=4",
        pid + "AcpiReadItemDescriptor id=0x03010011 result=1 bytes=" + std::to_string(bytes),
        pid + "AcpiGetItemValueAt id=0x030600F1 pos=18 result=1 value=0x00600000",
        pid + "AcpiGetItemValueAt id=0x030600F1 pos=19 result=0 value=0x00001234",
        pid + "AcpiReadItemData id=0x05080002 number=0 size=8 result=1 bytes=8",
    };
    EXPECT_EQ(board.LogLines(), expected);
}

// Two writers, which take turns under the board lock, and two readers, which
// take none, log at the same time: every line is kept whole.
TEST(BoardFile, LinesOfSeveralProcessesNeverMix)
{
    // Four children run together against one board: two WriteMany with 40 lines each and two
    // ReadMany with 200 each. Each child's whole lines are counted with a regex built from its
    // pid. Matching per-child counts, together with a total of exactly 480 lines, show that no
    // line was split or merged with another.
    zxtest::SimulatedBoard board = zxtest::SimulatedBoard::FromText(kBoard);
    struct Child {
        const char* name;
        const char* call;  // each of its lines: its pid, this, a number, `end`
        const char* end;
        size_t lines;
        zxtest::BackgroundProcess process;
    } children[] = {
        {"WriteMany", " AcpiSetItemValue id=0x03010011 index=", " mode=2 result=1", 40, {}},
        {"WriteMany", " AcpiSetItemValue id=0x03010011 index=", " mode=2 result=1", 40, {}},
        {"ReadMany", " AcpiGetItemValue id=0x03010011 result=1 index=", "", 200, {}},
        {"ReadMany", " AcpiGetItemValue id=0x03010011 result=1 index=", "", 200, {}},
    };
    // Every child is started before any is waited on, so their calls overlap. The command runs
    // this same program in child mode by name.
    for (Child& child : children)
        ASSERT_TRUE(child.process.Start(zxtest::Quote(zxtest::SelfPath()) + " --zx-child=" + child.name, board.Env()));
    for (Child& child : children)
        ASSERT_TRUE(child.process.Wait(60000));

    const std::vector<std::string> lines = board.LogLines();
    size_t expectedLines = 0;
    for (const Child& child : children) {
        SCOPED_TRACE(child.name);
        expectedLines += child.lines;
        // For a writer with pid 1234, the pattern reads "pid=1234 AcpiSetItemValue id=0x03010011
        // index=[0-9]+ mode=2 result=1". regex_match needs the whole line to match.
        const std::regex own("pid=" + std::to_string(child.process.Id()) + child.call + "[0-9]+" + child.end);
        const auto whole = std::count_if(lines.begin(), lines.end(),
                                         [&](const std::string& line) { return std::regex_match(line, own); });
        EXPECT_EQ(static_cast<size_t>(whole), child.lines);
    }
    EXPECT_EQ(lines.size(), expectedLines);
    // Both writers ended on index 39; the file holds it.
    EXPECT_NE(board.BoardText().find("value=39"), std::string::npos);
}

// Reads take no prefix-wide lock: beside another process's writes each one
// still sees a whole board, before or after a write, and no write fails for
// a read that has the file open.
TEST(BoardFile, ReadsBesideAnotherProcesssWritesSeeWholeBoards)
{
    // One writer and one reader run at once. Their exit codes, taken through Wait's second
    // argument, are the counts of failed writes and bad reads.
    zxtest::SimulatedBoard board = zxtest::SimulatedBoard::FromText(kBoard);
    zxtest::BackgroundProcess writer, reader;
    ASSERT_TRUE(writer.Start(zxtest::Quote(zxtest::SelfPath()) + " --zx-child=WriteMany", board.Env()));
    ASSERT_TRUE(reader.Start(zxtest::Quote(zxtest::SelfPath()) + " --zx-child=ReadMany", board.Env()));
    DWORD failedWrites = 0, badReads = 0;
    ASSERT_TRUE(writer.Wait(60000, &failedWrites));
    ASSERT_TRUE(reader.Wait(60000, &badReads));
    // If writes failed, the first refusal line is printed with the failure to show the library's
    // reason.
    const std::vector<std::string> refusals = zxtest::LinesContaining(board.LogPath(), "cannot write board file");
    EXPECT_EQ(failedWrites, 0u) << (refusals.empty() ? "" : refusals[0]);
    EXPECT_EQ(badReads, 0u) << "reads that failed or saw no written value";
    EXPECT_NE(board.BoardText().find("value=39"), std::string::npos);
}

// Each case is a board that cannot be used: no file, a bad number, an unknown key, a duplicate
// item, a bad section, a line that is neither a key nor a section, no sections, or a broken rule
// about fail switches, strings or the core selector. Every library call must then return 0 and
// leave its outputs alone. The reason must be logged exactly once with the expected text, and the
// file must not be rewritten.
TEST(BoardFile, MissingOrMalformedBoardFailsEveryCallAndSaysWhy)
{
    struct Case {
        const char* text;  // null: no board file at all
        const char* reason;
    } cases[] = {
        {nullptr, "cannot open board file"},
        {"[0x03010011]\nname=FSB\ncount=ten\n", "line 3: count must be a number"},
        {"[0x03010011]\nname=FSB\ncolour=red\n", "line 3: unknown key 'colour'"},
        {"[0x03010011]\n[0x03010011]\n", "line 2: item [0x03010011] appears twice"},
        {"[nonsense]\n", "line 1: unknown section [nonsense]"},
        {"value=3\n", "line 1: neither"},
        {"", "no sections"},
        {"; only a comment\n", "no sections"},
        {"[0x03010011]\nfail=explode\n", "unknown fail switch 'explode'"},
        {"[0x03080018]\nname=LLC\n", "a string item needs strings="},
        {"[0x03010019]\nname=VTT\nstrings=Auto\n", "flag 8"},
        {"[0x03060013]\ncores=1,2\n", "core selector"},
        {"[0x03060013]\ncores=1,2\n[0x030600F0]\ncount=4\n", "one value per core"},
        {"[0x030600F0]\ncount=4\nvalue=4\n", "0..count-1 or 255"},
        {"[0x03010011]\nfail.core.0=read\n", "fail.core.<n> needs cores="},
        {"[0x03060013]\ncores=1,2\nfail.core.2=read\n[0x030600F0]\ncount=2\n", "fail.core.<n> needs cores="},
        {"[0x03060013]\ncores=1,2\nfail.core.1=at\n[0x030600F0]\ncount=2\n", "only on read and write"},
    };
    for (const Case& c : cases) {
        // The no-file case still builds a board from empty text and then deletes its file, so
        // paths and environment are set up as in the other cases.
        zxtest::SimulatedBoard board = zxtest::SimulatedBoard::FromText(c.text ? c.text : "");
        if (!c.text)
            DeleteFileA(board.BoardPath().c_str());
        board.UseInThisProcess();
        SCOPED_TRACE(c.text ? c.text : "(no file)");

        EXPECT_EQ(AcpiOpen(), 0);
        // 5 is a marker that failed reads must leave. The same variable is passed to
        // AcpiGetItemValueAt at the end.
        int index = 5;
        EXPECT_EQ(AcpiGetItemValue(0x03010011, &index), 0);
        EXPECT_EQ(index, 5);
        EXPECT_EQ(AcpiSetItemValue(0x03010011, 1, 2), 0);
        // The 0xCC fill shows whether any failing call wrote into the buffer. buffer[0] is checked
        // only after all the calls that take this buffer have run.
        std::vector<BYTE> buffer(kAcpiPackageBufferSize, 0xCC);
        int size = kAcpiPackageBufferSize;
        EXPECT_EQ(AcpiReadGroupList(3, buffer.data(), &size), 0);
        EXPECT_EQ(AcpiReadInfoList(buffer.data(), &size), 0);
        EXPECT_EQ(ReadDescriptor(0x03010011).result, 0);
        EXPECT_EQ(AcpiReadItemData(0x03010011, 0, buffer.data(), &size), 0);
        EXPECT_EQ(AcpiGetItemValueAt(0x03010011, 0, &index), 0);
        EXPECT_EQ(buffer[0], 0xCC);

        std::vector<std::string> reasons = zxtest::LinesContaining(board.LogPath(), "KyAcpi board unavailable");
        // Every call failed, yet the reason appears once, and AcpiOpen still gets its own line
        // with result=0.
        ASSERT_EQ(reasons.size(), 1u) << "the reason is logged once";
        EXPECT_NE(reasons[0].find(c.reason), std::string::npos) << reasons[0];
        EXPECT_EQ(zxtest::LinesContaining(board.LogPath(), "AcpiOpen result=0").size(), 1u);
        if (c.text) {
            EXPECT_EQ(board.BoardText(), c.text) << "a broken board is never rewritten";
        }
    }
}

// With KYACPI_BOARD empty, only KyAcpiBoard.ini in the library's own folder counts. The program
// and KyAcpi.dll are copied into a fresh folder with no board, so the open fails and the logged
// reason names the path in that folder. Writing kBoard there turns the same run into a successful
// open, shown by exit code 1.
TEST(BoardFile, WithoutKyacpiBoardOnlyTheFolderOfTheLibraryCounts)
{
    // A copy of this program and of the library in a folder of their own.
    zxtest::TempFolder folder;
    std::string program = folder.File("kyacpi_child.exe");
    ASSERT_TRUE(CopyFileA(zxtest::SelfPath().c_str(), program.c_str(), FALSE));
    ASSERT_TRUE(
        CopyFileA(zxtest::JoinPath(zxtest::DistDir(), "KyAcpi.dll").c_str(), folder.File("KyAcpi.dll").c_str(), FALSE));
    const std::string log = folder.File("calls.log");
    const zxtest::Environment environment = {{"KYACPI_BOARD", ""}, {"KYACPI_LOG", log}};
    const std::string command = zxtest::Quote(program) + " --zx-child=OpenOnly";

    zxtest::ProcessResult without = zxtest::RunProcess(command, environment);
    EXPECT_EQ(without.exitCode, 0u) << without.output;
    std::vector<std::string> reasons = zxtest::LinesContaining(log, "KyAcpi board unavailable");
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_NE(reasons[0].find(folder.File("KyAcpiBoard.ini")), std::string::npos) << reasons[0];

    ASSERT_TRUE(zxtest::WriteWholeFile(folder.File("KyAcpiBoard.ini"), kBoard));
    zxtest::ProcessResult with = zxtest::RunProcess(command, environment);
    EXPECT_EQ(with.exitCode, 1u) << with.output;
}

TEST(BoardFile, WithoutKyacpiBoardTheBoardBesideTheLibraryIsUsed)
{
    // With the variable removed, the library is expected to use the board shipped beside it in the
    // dist folder, which must exist. The element at index 1 of its FSB descriptor carries the
    // shipped name.
    SetEnvironmentVariableA("KYACPI_BOARD", nullptr);
    ASSERT_TRUE(zxtest::FileExists(zxtest::JoinPath(zxtest::DistDir(), "KyAcpiBoard.ini")));
    EXPECT_EQ(AcpiOpen(), 1);
    Descriptor fsb = ReadDescriptor(0x03010011);
    ASSERT_NE(fsb.result, 0);
    EXPECT_EQ(fsb.elements[1].text, "CPU FSB Frequency");
}
