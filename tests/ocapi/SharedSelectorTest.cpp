// Programs that load per-core profiles through the library at the same
// time: the core selector is one for every process, and each ratio write
// must still land on the core its own process selected for it.

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "BoardFixture.h"
#include "ChangeFixture.h"
#include "CoreSelectorLog.h"
#include "LibraryCaller.h"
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

}  // namespace

TEST_F(ZxOcLibChange, TwoClientsLoadingPerCoreProfilesAtOnceWriteEachCoreOnlyItsOwnRatios)
{
    BoardFixture board;
    board.SetKey("0x03060013", "cores", "0,0,0,0");  // no core holds a value of any profile
    const zxtest::Environment environment = board.Environment();
    std::vector<std::string> calls[2];
    for (int client = 0; client < 2; ++client) {
        const std::string first = WriteProfile(board, 2 * client);
        const std::string second = WriteProfile(board, 2 * client + 1);
        for (int load = 0; load < kLoadsPerClient; ++load)
            calls[client].push_back("ZxOcLoadProfile " + (load % 2 == 0 ? first : second));
    }

    CallerRun runs[2];
    std::thread other([&] { runs[1] = RunCalls(calls[1], environment); });
    runs[0] = RunCalls(calls[0], environment);
    other.join();
    for (const CallerRun& run : runs)
        EXPECT_EQ(run.Line("ZxOcLoadProfile", kLoadsPerClient - 1), "ZxOcLoadProfile result=1") << run.process.output;

    const auto writes = zxtest::ReplayRatioWrites(board.LogLines());
    std::set<unsigned long> writers;
    int turns = 0;  // how often the writer changed: the clients ran at once
    int stray = 0;
    std::string firstStray;
    for (const auto& write : writes) {
        turns += !writers.empty() && write.pid != (&write)[-1].pid;
        writers.insert(write.pid);
        const bool own = write.landedOn == write.selectedBy;
        const bool meant = write.landedOn == zxtest::kLoggedAllCores ||
                           (write.landedOn >= 0 && write.landedOn < kCores && IsMeantFor(write.landedOn, write.value));
        if (!own || !meant) {
            if (stray++ == 0)
                firstStray = write.line + " landed on " + std::to_string(write.landedOn) + ", its writer selected " +
                             std::to_string(write.selectedBy);
        }
    }
    ASSERT_EQ(writers.size(), 2u) << "both clients wrote ratios";
    ASSERT_GE(turns, 4) << "the clients' loads did not overlap";
    EXPECT_EQ(stray, 0) << "of " << writes.size() << " ratio writes; the first: " << firstStray;

    const std::vector<int> cores = zxtest::BoardCoreRatios(board.BoardText());
    ASSERT_EQ(cores.size(), static_cast<size_t>(kCores)) << board.BoardText();
    for (int core = 0; core < kCores; ++core)
        EXPECT_TRUE(IsMeantFor(core, cores[core])) << "core " << core << " holds " << cores[core];
}
