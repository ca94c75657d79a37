#pragma once
// Apply lists that move the clocks and the voltages every way on the default
// board (FSB index 33, core voltage 56, per-core ratio indexes 36, 34, 30,
// 28) unless a case names another, for the apply paths of the program's
// tuning core and of ZxOcLib. Each case gives the board edits, the records,
// what each core holds after, what the tuning core reports as not written
// (ZxOcLib's Load says 1 exactly when that is nothing) and the state of the
// core selector lock around the apply.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SelectorHolder.h"

namespace zxtest {

class BoardFixture;

// What the tuning core reports when every value was written.
constexpr char kAllWritten[] = "failed= heldBack= busy=0";

enum class SelectorState {
    kFree,
    kHeldElsewhere,       // another process holds the lock past the bound
    kNameTaken,           // an object of another kind has the lock's name
    kNameTakenAtFirstTry  // the name was taken at the process's first apply, free at the next
};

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
    // The tuning core's report: "failed=<values> heldBack=<values> busy=0|1",
    // each value "id," for an item or "id/core," for one core's ratio.
    const char* unwritten = kAllWritten;
    const char* board = "default";
    SelectorState selector = SelectorState::kFree;

    bool Applied() const { return std::string(unwritten) == kAllWritten; }
};

const std::vector<ApplyOrderCase>& ApplyOrderCases();

void EditBoard(BoardFixture& board, const ApplyOrderCase& c);

// The lock held, or its name taken, while it lives, as the case says (a
// name taken at the first try only is the applying process's own to take).
class SelectorStateFor {
public:
    explicit SelectorStateFor(const ApplyOrderCase& c);

private:
    std::unique_ptr<SelectorHeldElsewhere> m_held;
    std::unique_ptr<SelectorNameTaken> m_nameTaken;
};

// The writes the board logged since `boardBefore` (the board file before
// the apply), checked against the case: the frequency-safe rule core by
// core, each core, the FSB and the core voltage ending as the case says, and
// no write reaching an untouched core. "" when all holds.
std::string CheckApplyOrder(const ApplyOrderCase& c, const std::string& boardBefore,
                            const std::vector<std::string>& writes);

}  // namespace zxtest
