#pragma once
// The board file is the board's NVRAM. A BoardSession is one call's view of
// it: it sees the file as it is now (a change made by another process or by
// hand is seen; the file is read again whenever its size, its time of last
// write or the prefix-wide count of this library's writes moved), and a
// writing session writes changed values back atomically.
//
// Every session of a process holds the process's lock on the parsed board.
// A writing session also holds the board file's named mutex, which every
// process of the prefix shares, so that no two read-change-write cycles of
// that board interleave. A
// reading session needs no more: a write replaces the whole file in one
// step, so a reader sees the board before or after it, never half of it.

#include <string>

#include "platform/kyacpi/BoardModel.h"

namespace kyacpi {

// Set once by DllMain: the folder the DLL was loaded from.
void SetLibraryFolder(const std::string& folder);

enum class BoardAccess { Read, Write };

class BoardSession {
public:
    explicit BoardSession(BoardAccess access);
    ~BoardSession();
    BoardSession(const BoardSession&) = delete;
    BoardSession& operator=(const BoardSession&) = delete;

    // False when there is no usable board: no file, an unreadable or
    // malformed one, or the lock could not be taken. The log says why.
    bool Ready() const { return m_board != nullptr; }
    Board& Current() { return *m_board; }

    // Puts the changed item's value= (and cores= when per-core) into the
    // file; the caller puts it into the board only when this succeeds.
    // Only a writing session saves.
    bool Save(const BoardItem& item);

private:
    bool TakeBoardLock(const std::string& path);
    void Load();

    bool m_writing = false;
    void* m_boardLock = nullptr;  // the board file's named mutex, while held
    Board* m_board = nullptr;
};

}  // namespace kyacpi
