/*
 * ReplayRatioWrites walks the log lines of every process. It keeps one shared selector, which any
 * process's successful selector write moves, and each pid's own last selection. Each successful
 * ratio write is recorded with both of these. BoardCoreRatios reads the "cores=" list of the ratio
 * section.
 */
#include "CoreSelectorLog.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace zxtest {

std::vector<LandedRatioWrite> ReplayRatioWrites(const std::vector<std::string>& logLines, int initialSelector)
{
    std::vector<LandedRatioWrite> landed;
    int selector = initialSelector;
    std::map<unsigned long, int> ownSelection;  // a process that selected nothing yet left it as it found it
    for (const std::string& line : logLines) {
        unsigned long pid = 0, id = 0;
        int index = 0, mode = 0, result = 0;
        // Lines that are not item writes fail the scan and are skipped, as are writes whose result
        // has its low bit clear.
        if (std::sscanf(line.c_str(), "pid=%lu AcpiSetItemValue id=0x%lx index=%d mode=%d result=%d", &pid, &id, &index,
                        &mode, &result) != 5 ||
            (result & 1) == 0)
            continue;
        if (id == kLoggedCoreSelectorId) {
            selector = index;
            ownSelection[pid] = index;
        } else if (id == kLoggedRatioId) {
            LandedRatioWrite write;
            write.pid = pid;
            write.landedOn = selector;
            // -1 when the writing process had not yet selected any core itself.
            write.selectedBy = ownSelection.count(pid) ? ownSelection[pid] : -1;
            write.value = index;
            write.line = line;
            landed.push_back(write);
        }
    }
    return landed;
}

std::vector<int> BoardCoreRatios(const std::string& boardText)
{
    std::istringstream text(boardText);
    std::string line;
    bool inRatio = false;
    char section[32];
    // Builds the header with 8 uppercase hex digits; the board file's header must match it
    // exactly.
    std::snprintf(section, sizeof section, "[0x%08lX]", kLoggedRatioId);
    std::vector<int> cores;
    while (std::getline(text, line)) {
        // Drops a trailing CR so CRLF files compare equal.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[')
            inRatio = line == section;
        else if (inRatio && line.compare(0, 6, "cores=") == 0) {
            std::istringstream values(line.substr(6));
            std::string value;
            while (std::getline(values, value, ','))
                cores.push_back(std::atoi(value.c_str()));
        }
    }
    return cores;
}

}  // namespace zxtest
