#pragma once
// What every process of a prefix shares about the simulated board: the
// named mutex that serialises read-change-write cycles of one board file,
// and the named count of writes that makes every reader read its file
// again. Whatever else rewrites a board file (a test editing it under a
// running program) takes the same mutex and counts its write the same way.

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace kyacpi {

constexpr char kBoardWriteCountName[] = "KyAcpiSimulatedBoardWrites";

// The mutex of the board file at `path`: one per file, so that the writers
// of other boards (each test has its own) never hold up this board's. The
// same file named alike by every process gets the same name.
inline std::string BoardMutexName(const std::string& path)
{
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    std::string name = length > 0 && length < sizeof full ? std::string(full, length) : path;
    // A backslash would name a folder of the object namespace.
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
        return c == '\\' ? '/' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    return "KyAcpiSimulatedBoard:" + name;
}

}  // namespace kyacpi
