#pragma once
// The simulated board's tuning values, replayed write by write from its call
// log, with the frequency-safe rule checked core by core: a core's clock
// (FSB x its ratio) goes down only before any voltage goes down, and up only
// after every voltage that goes up. Follows the board's own semantics: a
// ratio write reaches the core the selector names, at 255 (or a core the
// board does not have) the commit slot, on a board without per-core values
// the one ratio; a failed write changes nothing.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace zxtest {

class ClockReplay {
public:
    // The board file as it was before the writes.
    explicit ClockReplay(const std::string& boardText);

    // Replays writes ("id=0x%08X index=%d mode=%d result=%d", as
    // BoardFixture::Writes gives them); "" when the rule holds, else which
    // core broke it and where.
    std::string Replay(const std::vector<std::string>& writes);

    // After the replay: each core's ratio index (one entry on a board
    // without per-core values), the cores a ratio write reached, an item's
    // value index (-1 for an item the board does not have).
    const std::vector<int>& Cores() const { return m_cores; }
    const std::set<unsigned>& WrittenCores() const { return m_writtenCores; }
    int Value(unsigned id) const;

private:
    struct Moves {
        int lastDown = -1;  // position of the last write that lowered the clock
        int firstUp = -1;   // of the first write that raised it
    };
    void MoveCore(unsigned core, int way, int position);

    std::map<unsigned, int> m_values;
    std::set<unsigned> m_voltages;
    std::vector<int> m_cores;
    bool m_perCoreBoard = false;
    int m_selector = 255;
    std::set<unsigned> m_writtenCores;
    std::vector<Moves> m_moves;
};

}  // namespace zxtest
