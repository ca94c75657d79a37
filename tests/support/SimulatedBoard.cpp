#include "SimulatedBoard.h"

#include <windows.h>

#include "TestFiles.h"
#include "platform/kyacpi/BoardShared.h"
#include "platform/standinlog/ReplaceFile.h"

namespace zxtest {

SimulatedBoard::SimulatedBoard() : m_folder(new TempFolder)
{
    m_boardPath = m_folder->File("board.ini");
    m_logPath = m_folder->File("kyacpi.log");
}

SimulatedBoard::~SimulatedBoard()
{
    if (m_usedHere) {
        SetEnvironmentVariableA("KYACPI_BOARD", nullptr);
        SetEnvironmentVariableA("KYACPI_LOG", nullptr);
    }
}

SimulatedBoard SimulatedBoard::FromShipped(const std::string& name)
{
    std::string source = JoinPath(JoinPath(JoinPath(SourceDir(), "platform\\kyacpi"), "boards"), name + ".ini");
    return FromText(ReadWholeFile(source));
}

SimulatedBoard SimulatedBoard::FromText(const std::string& text)
{
    SimulatedBoard board;
    WriteWholeFile(board.m_boardPath, text);
    return board;
}

std::string SimulatedBoard::BoardText() const
{
    return ReadWholeFile(m_boardPath);
}

namespace {

// A process using the board may be in the middle of a write: it read the
// file, and writes it back changed. Under the board's mutex no such write
// is under way, and the next one reads this text first.
class BoardLock {
public:
    explicit BoardLock(const std::string& boardPath)
        : m_mutex(CreateMutexA(nullptr, FALSE, kyacpi::BoardMutexName(boardPath).c_str()))
    {
        const DWORD waited = m_mutex ? WaitForSingleObject(m_mutex, kLockLimitMs) : WAIT_FAILED;
        m_held = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    ~BoardLock()
    {
        if (m_held)
            ReleaseMutex(m_mutex);
        if (m_mutex)
            CloseHandle(m_mutex);
    }
    BoardLock(const BoardLock&) = delete;
    BoardLock& operator=(const BoardLock&) = delete;
    bool Held() const { return m_held; }

private:
    static constexpr DWORD kLockLimitMs = 60000;
    HANDLE m_mutex;
    bool m_held = false;
};

// Makes every process using the board read the file again at its next
// call, whatever the replaced file's size and time say.
void CountBoardWrite()
{
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(LONG),
                                        kyacpi::kBoardWriteCountName);
    if (mapping == nullptr)
        return;
    if (auto* count = static_cast<volatile LONG*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(LONG)))) {
        InterlockedIncrement(count);
        UnmapViewOfFile(const_cast<LONG*>(count));
    }
    CloseHandle(mapping);
}

}  // namespace

bool SimulatedBoard::Rewrite(const std::string& text) const
{
    BoardLock lock(m_boardPath);
    if (!lock.Held() || !standin::ReplaceFileAtomically(m_boardPath, text))
        return false;
    CountBoardWrite();
    return true;
}

std::vector<std::string> SimulatedBoard::LogLines() const
{
    return ReadLines(m_logPath);
}

Environment SimulatedBoard::Env() const
{
    return {{"KYACPI_BOARD", m_boardPath}, {"KYACPI_LOG", m_logPath}};
}

void SimulatedBoard::UseInThisProcess()
{
    SetEnvironmentVariableA("KYACPI_BOARD", m_boardPath.c_str());
    SetEnvironmentVariableA("KYACPI_LOG", m_logPath.c_str());
    m_usedHere = true;
}

}  // namespace zxtest
