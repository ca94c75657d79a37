/*
 * Holds a table of cases for the order in which an apply writes the FSB, core voltage, DRAM
 * voltage and per-core ratio items, and checks a recorded run against one case. Each case names
 * board edits, the records to apply, the FSB, core voltage and cores expected afterwards, the
 * cores that must stay unwritten, a status text, a board and a lock state. A caller edits the
 * board with EditBoard, keeps a SelectorStateFor alive during the apply, and passes the board as
 * it was before, together with the writes made, to CheckApplyOrder.
 */
#include "ApplyOrderCases.h"

#include "BoardFixture.h"
#include "ClockReplay.h"

namespace zxtest {

namespace {

// The item ids of the records; kRatio is the same id that the edits name by the section
// "0x03060013".
constexpr unsigned kFsb = 0x03010011, kVcore = 0x03020012, kDram = 0x03020032, kRatio = 0x03060013;

// Makes one ratio record per value, in the given order, so the nth value pairs with core n; a -1
// value, as in the "unread" case, still takes a core's place.
std::vector<std::pair<unsigned, int>> Ratios(std::initializer_list<int> values)
{
    std::vector<std::pair<unsigned, int>> records;
    for (int value : values)
        records.push_back({kRatio, value});
    return records;
}

// Takes `first` by value and appends `second` after it, so the records keep the order written in
// the case.
std::vector<std::pair<unsigned, int>> Join(std::vector<std::pair<unsigned, int>> first,
                                           const std::vector<std::pair<unsigned, int>>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Joins values with commas and no spaces: {34, 99} gives "34,99", and an empty list gives "".
std::string Text(const std::vector<int>& values)
{
    std::string text;
    for (int value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

// The voltage and every core going down, with the lock in `state`: written
// only once the lock is had, else nothing.
ApplyOrderCase LockCase(const char* what, SelectorState state)
{
    // Only kNameTakenAtFirstTry ends with the writes made. Every other state expects the board
    // unchanged: FSB 33, voltage 56, the cores at 36,34,30,28, all four cores untouched and a busy
    // status.
    const bool written = state == SelectorState::kNameTakenAtFirstTry;
    return {what,
            {},
            Join({{kVcore, 50}}, Ratios({34, 32, 28, 26})),
            33,
            written ? 50 : 56,
            written ? std::vector<int>{34, 32, 28, 26} : std::vector<int>{36, 34, 30, 28},
            written ? std::vector<unsigned>{} : std::vector<unsigned>{0, 1, 2, 3},
            written ? kAllWritten : "failed= heldBack= busy=1",
            "default",
            state};
}

}  // namespace

const std::vector<ApplyOrderCase>& ApplyOrderCases()
{
    // The function-local static is built once, on the first call, and every caller gets the same
    // vector by reference.
    static const std::vector<ApplyOrderCase> cases = {
        {"FSB only, up, with the voltage up", {}, {{kFsb, 40}, {kVcore, 60}}, 40, 60, {36, 34, 30, 28}},
        {"FSB only, down, with the voltage down", {}, {{kVcore, 50}, {kFsb, 20}}, 20, 50, {36, 34, 30, 28}},
        {"ratios only, up, with the voltage up",
         {},
         Join(Ratios({38, 36, 32, 30}), {{kVcore, 60}}),
         33,
         60,
         {38, 36, 32, 30}},
        {"ratios only, down, with the voltage down",
         {},
         Join({{kVcore, 50}}, Ratios({34, 32, 28, 26})),
         33,
         50,
         {34, 32, 28, 26}},
        {"per-core mixed, cores 0 and 1 down, 2 and 3 up, with the voltage up",
         {},
         Join({{kVcore, 60}}, Ratios({32, 32, 32, 32})),
         33,
         60,
         {32, 32, 32, 32}},
        {"per-core mixed, cores 0 and 1 up, 2 and 3 down, with the voltage down",
         {},
         Join(Ratios({40, 40, 26, 26}), {{kVcore, 50}}),
         33,
         50,
         {40, 40, 26, 26}},
        {"per-core mixed, one core unchanged, with the voltage up",
         {},
         Join(Ratios({30, 34, 36, 26}), {{kVcore, 60}}),
         33,
         60,
         {30, 34, 36, 26}},
        {"FSB up, ratios down, with the voltage up",
         {},
         Join({{kFsb, 40}, {kVcore, 60}}, Ratios({30, 30, 26, 26})),
         40,
         60,
         {30, 30, 26, 26}},
        {"FSB up, ratios down, with the voltage down",
         {},
         Join(Ratios({30, 30, 26, 26}), {{kVcore, 50}, {kFsb, 40}}),
         40,
         50,
         {30, 30, 26, 26}},
        {"FSB down, ratios up, with the voltage down",
         {},
         Join({{kFsb, 20}}, Join(Ratios({40, 40, 40, 40}), {{kVcore, 50}})),
         20,
         50,
         {40, 40, 40, 40}},
        {"FSB down, ratios up, with the voltage up",
         {},
         Join({{kVcore, 60}, {kFsb, 20}}, Ratios({40, 40, 40, 40})),
         20,
         60,
         {40, 40, 40, 40}},
        {"a core that cannot be read is not written, and holds back what relies on it",
         {{"0x03060013", "fail.core.2", "read"}},
         Join({{kVcore, 60}}, Ratios({32, 32, 32, 32})),
         33,
         56,
         {32, 32, 30, 28},
         {2},
         "failed=03060013/2, heldBack=03020012,03060013/3, busy=0"},
        {"a core that reads an index outside the list is not written, and holds back what relies on it",
         {{"0x03060013", "cores", "36,34,99,28"}},
         Join({{kVcore, 50}}, Ratios({40, 40, 26, 26})),
         33,
         56,
         {36, 34, 99, 26},
         {2},
         "failed=03060013/2, heldBack=03020012,03060013/0,03060013/1, busy=0"},
        {"a core the list leaves unread is not written",
         {},
         Join({{kVcore, 60}}, Ratios({32, 32, -1, 32})),
         33,
         60,
         {32, 32, 30, 32},
         {2}},
        {"the FSB cannot be read: the voltage does not go down",
         {{"0x03010011", "fail", "read"}},
         {{kFsb, 20}, {kVcore, 50}},
         33,
         56,
         {36, 34, 30, 28},
         {},
         "failed=03010011, heldBack=03020012, busy=0"},
        {"the core voltage cannot be read: the FSB does not go up",
         {{"0x03020012", "fail", "read"}},
         {{kFsb, 40}, {kVcore, 60}},
         33,
         56,
         {36, 34, 30, 28},
         {},
         "failed=03020012, heldBack=03010011, busy=0"},
        {"the DRAM voltage cannot be read: no core goes up",
         {{"0x03020032", "fail", "read"}},
         Join({{kDram, 20}}, Ratios({38, 36, 32, 30})),
         33,
         56,
         {36, 34, 30, 28},
         {0, 1, 2, 3},
         "failed=03020032, heldBack=03060013/0,03060013/1,03060013/2,03060013/3, busy=0"},
        {"core 1 cannot be read: the other cores go down, the voltage does not",
         {{"0x03060013", "fail.core.1", "read"}},
         Join(Ratios({32, 30, 28, 26}), {{kVcore, 50}}),
         33,
         56,
         {32, 34, 28, 26},
         {1},
         "failed=03060013/1, heldBack=03020012, busy=0"},
        {"core 1 reads an index outside the list: the voltage does not go down",
         {{"0x03060013", "cores", "36,99,30,28"}},
         Join({{kVcore, 50}}, Ratios({34, 30, 28, 26})),
         33,
         56,
         {34, 99, 28, 26},
         {1},
         "failed=03060013/1, heldBack=03020012, busy=0"},
        LockCase("another process holds the lock past the bound: nothing is written", SelectorState::kHeldElsewhere),
        LockCase("the lock's name is taken by an event: nothing is written", SelectorState::kNameTaken),
        LockCase("the lock's name was taken at the first try: the next apply makes the lock and writes all",
                 SelectorState::kNameTakenAtFirstTry),
        {"one ratio for all cores: each core's own reading decides its side of the voltage",
         {},
         Join({{kVcore, 50}}, Ratios({32})),
         33,
         50,
         {32, 32, 32, 32, 32, 32},
         {},
         kAllWritten,
         "ratio-6core-single"},
    };
    return cases;
}

// Applies each of the case's edits in order, keyed by section and key. Cases with no edits leave
// the board as it is.
void EditBoard(BoardFixture& board, const ApplyOrderCase& c)
{
    for (const auto& edit : c.edits)
        board.SetKey(edit.section, edit.key, edit.value);
}

// Creates the holder only for kHeldElsewhere or kNameTaken. Its unique_ptr keeps it for as long as
// this object lives, so the caller must keep the object alive across the apply; any other state
// creates nothing.
SelectorStateFor::SelectorStateFor(const ApplyOrderCase& c)
{
    if (c.selector == SelectorState::kHeldElsewhere)
        m_held = std::make_unique<SelectorHeldElsewhere>();
    else if (c.selector == SelectorState::kNameTaken)
        m_nameTaken = std::make_unique<SelectorNameTaken>();
}

// Returns "" when the writes match the case, and otherwise one sentence about the first mismatch.
// The checks run in this order: replay, cores, FSB and voltage, then untouched cores.
std::string CheckApplyOrder(const ApplyOrderCase& c, const std::string& boardBefore,
                            const std::vector<std::string>& writes)
{
    ClockReplay replay(boardBefore);
    // A non-empty text from the replay describes a broken write and is returned before any end
    // state is compared.
    std::string broken = replay.Replay(writes);
    if (!broken.empty())
        return broken;
    // The whole list is compared, so the core count counts too: the single-ratio case expects six
    // cores. For example, an apply that wrote nothing gives "the cores end at 36,34,30,28, not
    // 34,32,28,26".
    if (replay.Cores() != c.cores)
        return "the cores end at " + Text(replay.Cores()) + ", not " + Text(c.cores);
    // The FSB and core voltage are compared together, and the message gives only the values found,
    // not the ones expected.
    if (replay.Value(kFsb) != c.fsb || replay.Value(kVcore) != c.coreVoltage)
        return "FSB " + std::to_string(replay.Value(kFsb)) + " and core voltage " +
               std::to_string(replay.Value(kVcore)) + " after the apply";
    // `untouched` holds core indexes, and a single write to any of them fails the case, even if
    // that core's value ends where it started.
    for (unsigned core : c.untouched)
        if (replay.WrittenCores().count(core))
            return "core " + std::to_string(core) + " is written";
    return "";
}

}  // namespace zxtest
