#include "platform/standinlog/AppendLine.h"

#include <windows.h>

namespace standin {

namespace {

// Wine does not append atomically: lines that several processes append at
// the same moment can overwrite each other. Appends take turns under one
// mutex for the whole prefix.
const char kAppendMutexName[] = "ZendrixStandInCallLogs";
// The longest wait for another process's append; past it the line is
// written all the same (a line that may mix beats a lost one).
constexpr DWORD kAppendWaitMs = 5000;

HANDLE AppendMutex()
{
    static const HANDLE mutex = CreateMutexA(nullptr, FALSE, kAppendMutexName);  // kept for the process
    return mutex;
}

}  // namespace

std::string LogPathFrom(const char* variable)
{
    char path[MAX_PATH];
    DWORD length = GetEnvironmentVariableA(variable, path, sizeof path);
    return length > 0 && length < sizeof path ? std::string(path, length) : std::string();
}

void AppendLine(const std::string& path, std::string line)
{
    if (path.empty())
        return;
    line += '\n';
    HANDLE mutex = AppendMutex();
    // An abandoned mutex is ours: its holder ended, and its line is whole or
    // was never written.
    const DWORD waited = mutex ? WaitForSingleObject(mutex, kAppendWaitMs) : WAIT_FAILED;
    const bool held = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        CloseHandle(file);
    }
    if (held)
        ReleaseMutex(mutex);
}

}  // namespace standin
