// Programs that load per-core profiles through the library at the same
// time: the core selector is one for every process, and each ratio write
// must still land on the core its own process selected for it.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <set>
#include <thread>

#include "BoardFixture.h"
#include "ChangeFixture.h"
#include "CoreSelectorLog.h"
#include "LibraryCaller.h"
#include "RunningProgram.h"
#include "TestFiles.h"

using ocapitest::CallerRun;
using ocapitest::RunCalls;
using ocapitest::ZxOcLibChange;
using zxtest::BoardFixture;
using zxtest::ProfileBytes;

namespace {

constexpr unsigned kRatio = 0x03060013;
constexpr int kCores = 4;
// Loads per client, alternating its two profiles so that each load changes
// every core: long enough for the two clients to overlap by far.
constexpr int kLoadsPerClient = 24;

// Four per-core profiles; each core has indexes of its own, so a value on
// another core shows a select and write that were split.
const int kProfiles[4][kCores] = {
    {40, 30, 20, 10},
    {41, 31, 21, 11},
    {42, 32, 22, 12},
    {43, 33, 23, 13},
};

std::string WriteProfile(BoardFixture& board, int profile)
{
    std::vector<std::pair<unsigned, int>> records;
    for (int core = 0; core < kCores; ++core)
        records.push_back({kRatio, kProfiles[profile][core]});
    std::string path = board.File("Cores" + std::to_string(profile) + ".oc");
    EXPECT_TRUE(zxtest::WriteWholeFile(path, ProfileBytes(records)));
    return path;
}

bool IsMeantFor(int core, int value)
{
    for (const auto& profile : kProfiles)
        if (profile[core] == value)
            return true;
    return false;
}

// The loads of one client: its two profiles by turns.
std::vector<std::string> AlternateLoads(BoardFixture& board, int client)
{
    const std::string first = WriteProfile(board, 2 * client);
    const std::string second = WriteProfile(board, 2 * client + 1);
    std::vector<std::string> calls;
    for (int load = 0; load < kLoadsPerClient; ++load)
        calls.push_back("ZxOcLoadProfile " + (load % 2 == 0 ? first : second));
    return calls;
}

struct ReplayCount {
    size_t writes = 0;
    int stray = 0;  // landed on a core their writer had not selected, or another core's value
    std::string firstStray;
    std::set<unsigned long> writers;
    int turns = 0;  // how often the writer changed between two ratio writes
};

ReplayCount CountStrayWrites(const std::vector<std::string>& lines)
{
    ReplayCount count;
    const auto writes = zxtest::ReplayRatioWrites(lines);
    count.writes = writes.size();
    for (size_t i = 0; i < writes.size(); ++i) {
        const auto& write = writes[i];
        count.turns += i > 0 && write.pid != writes[i - 1].pid;
        count.writers.insert(write.pid);
        const bool own = write.landedOn == write.selectedBy;
        const bool meant = write.landedOn == zxtest::kLoggedAllCores ||
                           (write.landedOn >= 0 && write.landedOn < kCores && IsMeantFor(write.landedOn, write.value));
        if ((!own || !meant) && count.stray++ == 0)
            count.firstStray = write.line + " landed on " + std::to_string(write.landedOn) + ", its writer selected " +
                               std::to_string(write.selectedBy);
    }
    return count;
}

void ExpectEveryCoreHoldsItsOwnRatio(const BoardFixture& board)
{
    const std::vector<int> cores = zxtest::BoardCoreRatios(board.BoardText());
    ASSERT_EQ(cores.size(), static_cast<size_t>(kCores)) << board.BoardText();
    for (int core = 0; core < kCores; ++core)
        EXPECT_TRUE(IsMeantFor(core, cores[core])) << "core " << core << " holds " << cores[core];
}

}  // namespace

TEST_F(ZxOcLibChange, TwoClientsLoadingPerCoreProfilesAtOnceWriteEachCoreOnlyItsOwnRatios)
{
    BoardFixture board;
    board.SetKey("0x03060013", "cores", "0,0,0,0");  // no core holds a value of any profile
    const zxtest::Environment environment = board.Environment();
    const std::vector<CallerRun> runs =
        ocapitest::RunCallsAtOnce({AlternateLoads(board, 0), AlternateLoads(board, 1)}, environment);
    for (const CallerRun& run : runs)
        EXPECT_EQ(run.Line("ZxOcLoadProfile", kLoadsPerClient - 1), "ZxOcLoadProfile result=1") << run.process.output;

    const ReplayCount count = CountStrayWrites(board.LogLines());
    ASSERT_EQ(count.writers.size(), 2u) << "both clients wrote ratios";
    ASSERT_GE(count.turns, 4) << "the clients' loads did not overlap";
    EXPECT_EQ(count.stray, 0) << "of " << count.writes << " ratio writes; the first: " << count.firstStray;
    ExpectEveryCoreHoldsItsOwnRatio(board);
}

// The running program rereads its bars at every change broadcast, each
// ratio bar selecting its core, while a client loads.
TEST_F(ZxOcLibChange, TheProgramRereadingItsBarsNeverComesBetweenAClientsSelectionAndWrite)
{
    apptest::RunningProgram program;
    BoardFixture& board = program.Board();
    board.SetKey("0x03060013", "cores", "0,0,0,0");
    // The core-unlock feature off: the program writes no ratio of its own
    // (its switch would, whenever the monitor's animation says so).
    board.SetKey("0x00060009", "value", "0x02");
    ASSERT_TRUE(program.StartAndWaitForWindow()) << program.Describe();
    const std::vector<std::string> calls = AlternateLoads(board, 0);
    const size_t startLines = board.LogLines().size();

    std::atomic<bool> loading{true};
    CallerRun run;
    std::thread client([&] {
        run = RunCalls(calls, board.Environment());
        loading = false;
    });
    const UINT broadcast = RegisterWindowMessageA("WM_MEROVAN_BROADCAST_MESSAGE");
    int rereads = 0;
    while (loading) {
        // The application window's copy is the one the program acts on; the
        // sent message comes back once the program is waiting for messages
        // again, so at most one reread is queued.
        PostMessageA(program.AppWindow(), broadcast, 0x2355, 0);
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(program.MainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 20000, &answer);
        ++rereads;
    }
    client.join();
    EXPECT_EQ(run.Line("ZxOcLoadProfile", kLoadsPerClient - 1), "ZxOcLoadProfile result=1") << run.process.output;

    // The log taken while the program runs: its quit puts ratios back.
    const std::vector<std::string> lines = board.LogLines();
    std::set<unsigned long> selecting;
    for (size_t i = startLines; i < lines.size(); ++i)
        if (lines[i].find("AcpiSetItemValue id=0x030600F0") != std::string::npos)
            selecting.insert(std::strtoul(lines[i].c_str() + 4, nullptr, 10));
    ASSERT_EQ(selecting.size(), 2u) << "the program reread its ratios during the loads (" << rereads << " broadcasts)";
    const ReplayCount count = CountStrayWrites(lines);
    ASSERT_EQ(count.writers.size(), 1u) << "only the client wrote ratios";
    EXPECT_EQ(count.stray, 0) << "of " << count.writes << " ratio writes; the first: " << count.firstStray;
    ExpectEveryCoreHoldsItsOwnRatio(board);
    EXPECT_TRUE(program.Quit()) << program.Describe();
}
