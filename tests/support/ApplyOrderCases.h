#pragma once
// Apply lists that move the clocks and the voltages every way on the default
// board (FSB index 33, core voltage 56, per-core ratio indexes 36, 34, 30,
// 28), for the apply paths of the program's tuning core and of ZxOcLib. Each
// case gives the board edits, the records and what each core holds after.

#include <string>
#include <utility>
#include <vector>

namespace zxtest {

class BoardFixture;

struct ApplyOrderCase {
    const char* what;
    struct Edit {
        const char* section;
        const char* key;
        const char* value;
    };
    std::vector<Edit> edits;
    std::vector<std::pair<unsigned, int>> records;
    int fsb;                               // FSB index after the apply
    int coreVoltage;                       // core voltage index after
    std::vector<int> cores;                // each core's ratio index after
    std::vector<unsigned> untouched = {};  // cores no ratio write may reach
    bool applied = true;                   // every value meant for the board was written
};

const std::vector<ApplyOrderCase>& ApplyOrderCases();

void EditBoard(BoardFixture& board, const ApplyOrderCase& c);

// The writes the board logged since `boardBefore` (the board file before
// the apply), checked against the case: the frequency-safe rule core by
// core, each core, the FSB and the core voltage ending as the case says, and
// no write reaching an untouched core. "" when all holds.
std::string CheckApplyOrder(const ApplyOrderCase& c, const std::string& boardBefore,
                            const std::vector<std::string>& writes);

}  // namespace zxtest
