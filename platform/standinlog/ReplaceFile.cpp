#include "platform/standinlog/ReplaceFile.h"

#include <windows.h>

#include <cstdio>

namespace standin {

namespace {

// Wine refuses to rename over a file that another process has open,
// whatever that process shares: access denied while a reader of the old
// file is in the middle of its read. Readers hold the file for one read, so
// the rename is tried again for a while; a file that stays open for longer
// than that is not written.
constexpr DWORD kOpenByReaderWaitMs = 2000;

bool RenameOver(const std::string& from, const std::string& to)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
            return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
            GetTickCount() - start >= kOpenByReaderWaitMs)
            return false;
        Sleep(1);
    }
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, const std::string& text)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    // One temporary name per process: processes that write the same file
    // take turns under their own lock, but never share a half-written file.
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%lu.tmp", GetCurrentProcessId());
    std::string temporary = path + suffix;
    HANDLE file =
        CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
    DWORD error = GetLastError();
    CloseHandle(file);
    if (ok) {
        ok = RenameOver(temporary, path);
        error = GetLastError();
    }
    if (!ok) {
        DeleteFileA(temporary.c_str());
        SetLastError(error);
    }
    return ok;
}

}  // namespace standin
