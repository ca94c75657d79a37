/*
 * Reads the board text into item values, voltage items, per-core ratios and the selector. Replay
 * then walks the logged writes in order and changes those values. For each core it notes the last
 * write that lowered the clock and the first that raised it. It also notes the first voltage-down
 * and the last voltage-up, and compares the positions at the end. Replay changes the state, so
 * each replay needs a new object.
 */
#include "ClockReplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace zxtest {

namespace {

// Section numbers of the FSB, ratio and core selector items in the board file; they match the
// constants in CoreSelectorLog.h.
constexpr unsigned kFsbId = 0x03010011;
constexpr unsigned kRatioId = 0x03060013;
constexpr unsigned kSelectorId = 0x030600F0;

int Sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

std::string Trim(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t\r");
    size_t last = text.find_last_not_of(" \t\r");
    // A line of only spaces and tabs gives "".
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::vector<int> Numbers(const std::string& list)
{
    std::vector<int> numbers;
    std::stringstream stream(list);
    for (std::string part; std::getline(stream, part, ',');)
        numbers.push_back(static_cast<int>(std::strtol(part.c_str(), nullptr, 0)));
    return numbers;
}

}  // namespace

ClockReplay::ClockReplay(const std::string& boardText)
{
    std::stringstream lines(boardText);
    unsigned section = 0;
    for (std::string line; std::getline(lines, line);) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            // strtoul stops at ']'. A header that does not read as a number gives 0, and its keys
            // are skipped until the next readable header.
            section = static_cast<unsigned>(std::strtoul(line.c_str() + 1, nullptr, 0));
            if (section)
                m_values[section] = 0;
            continue;
        }
        const size_t equals = line.find('=');
        if (!section || equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        if (key == "value")
            m_values[section] = static_cast<int>(std::strtol(value.c_str(), nullptr, 0));
        else if (key == "name" && value.find("Voltage") != std::string::npos)
            m_voltages.insert(section);
        else if (key == "cores" && section == kRatioId)
            m_cores = Numbers(value);
    }
    if (m_values.count(kSelectorId))
        m_selector = m_values[kSelectorId];
    m_perCoreBoard = !m_cores.empty();
    if (!m_perCoreBoard && m_values.count(kRatioId))
        m_cores.push_back(m_values[kRatioId]);
    // Without a ratio the FSB alone is the clock of the one core checked.
    m_moves.resize(std::max<size_t>(m_cores.size(), 1));
}

int ClockReplay::Value(unsigned id) const
{
    auto found = m_values.find(id);
    return found == m_values.end() ? -1 : found->second;
}

void ClockReplay::MoveCore(unsigned core, int way, int position)
{
    // lastDown moves on with each lowering write, but firstUp keeps the first raising write.
    if (way < 0)
        m_moves[core].lastDown = position;
    if (way > 0 && m_moves[core].firstUp < 0)
        m_moves[core].firstUp = position;
}

std::string ClockReplay::Replay(const std::vector<std::string>& writes)
{
    int firstVoltageDown = -1, lastVoltageUp = -1;
    for (size_t i = 0; i < writes.size(); ++i) {
        const int position = static_cast<int>(i);
        unsigned id = 0;
        int index = 0, mode = 0, result = 0;
        if (std::sscanf(writes[i].c_str(), "id=0x%X index=%d mode=%d result=%d", &id, &index, &mode, &result) != 4)
            return "unreadable write: " + writes[i];
        // A failed write (result 0) or an item the board lacks changes nothing and breaks no rule.
        if (result == 0 || !m_values.count(id))
            continue;
        if (id == kSelectorId) {
            m_selector = index;
        } else if (id == kFsbId) {
            // An FSB change moves every core's clock the same way, compared with the FSB value
            // before it.
            const int way = Sign(index - m_values[id]);
            for (unsigned core = 0; core < m_moves.size(); ++core)
                MoveCore(core, way, position);
        } else if (id == kRatioId) {
            // On a per-core board a ratio write reaches a core only while the selector names one
            // it has. With 4 cores and selector 255 it goes to the commit slot and no core moves.
            const bool toCore = !m_perCoreBoard || (m_selector >= 0 && m_selector < static_cast<int>(m_cores.size()));
            if (toCore) {
                const unsigned core = m_perCoreBoard ? static_cast<unsigned>(m_selector) : 0;
                // The direction is taken against that core's current ratio. Core 1 at 34 written
                // to 30 gives -1, so its lastDown becomes this position.
                MoveCore(core, Sign(index - m_cores[core]), position);
                m_cores[core] = index;
                m_writtenCores.insert(core);
            }
        } else if (m_voltages.count(id)) {
            // A voltage's direction is taken from its value before this write.
            const int way = Sign(index - m_values[id]);
            if (way < 0 && firstVoltageDown < 0)
                firstVoltageDown = position;
            if (way > 0)
                lastVoltageUp = position;
        }
        // On a per-core board the stored ratio value changes only through the commit slot;
        // per-core values live in m_cores.
        if (id != kRatioId || !m_perCoreBoard)
            m_values[id] = index;
        else if (m_selector < 0 || m_selector >= static_cast<int>(m_cores.size()))
            m_values[id] = index;  // the commit slot
    }
    for (unsigned core = 0; core < m_moves.size(); ++core) {
        const Moves& moves = m_moves[core];
        char broken[160] = "";
        // Rule one breaks when a voltage goes down at write 2 and a core's clock goes down at
        // write 3: "core 0's clock goes down in write 3, after a voltage went down in 2".
        if (firstVoltageDown >= 0 && moves.lastDown > firstVoltageDown)
            std::snprintf(broken, sizeof broken,
                          "core %u's clock goes down in write %d, after a voltage went down in %d", core,
                          moves.lastDown, firstVoltageDown);
        else if (moves.firstUp >= 0 && lastVoltageUp > moves.firstUp)
            std::snprintf(broken, sizeof broken, "core %u's clock goes up in write %d, before a voltage goes up in %d",
                          core, moves.firstUp, lastVoltageUp);
        // Only the lowest-numbered core that breaks a rule is reported.
        if (*broken)
            return broken;
    }
    return "";
}

}  // namespace zxtest
