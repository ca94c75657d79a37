#pragma once
// The CPU ratio writes of a board's call log, replayed against the one core
// selector that every process moves: on which core each write landed, and
// which core its own process had selected last. Only writes that succeeded
// move anything; the log holds the writes of all processes in the order the
// board made them.

#include <windows.h>

#include <string>
#include <vector>

namespace zxtest {

constexpr DWORD kLoggedCoreSelectorId = 0x030600F0;
constexpr DWORD kLoggedRatioId = 0x03060013;
constexpr int kLoggedAllCores = 255;

struct LandedRatioWrite {
    unsigned long pid = 0;
    int landedOn = kLoggedAllCores;    // the selector when it was written
    int selectedBy = kLoggedAllCores;  // the writer's own last selection
    int value = 0;
    std::string line;
};

// `logLines` as BoardFixture::LogLines gives them; `initialSelector` is the
// board file's selector value.
std::vector<LandedRatioWrite> ReplayRatioWrites(const std::vector<std::string>& logLines,
                                                int initialSelector = kLoggedAllCores);

// The per-core indexes of the ratio item in a board file's text ("cores=").
std::vector<int> BoardCoreRatios(const std::string& boardText);

}  // namespace zxtest
