/*
 * Reads and writes whole files through Win32 handles for test fixtures, and splits files into
 * lines for checking logs. Reads share read, write and delete access, so a file another process
 * holds open can still be read. Writes replace the file whole and count a short write as a
 * failure.
 */
#include "TestFiles.h"

#include <windows.h>
#include <winioctl.h>

namespace zxtest {

bool ReadWholeFile(const std::string& path, std::string& contents)
{
    contents.clear();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char buffer[65536];
    DWORD got = 0;
    bool ok = true;
    // Loops until a read returns zero bytes or fails; ok keeps whether the last read succeeded, so
    // a failure partway through returns false with what was read so far left in contents.
    while ((ok = ReadFile(file, buffer, sizeof buffer, &got, nullptr) != FALSE) && got > 0)
        contents.append(buffer, got);
    CloseHandle(file);
    return ok;
}

std::string ReadWholeFile(const std::string& path)
{
    std::string contents;
    // The result is dropped, so a missing or unreadable file and an empty file both give an empty
    // string.
    ReadWholeFile(path, contents);
    return contents;
}

// Writes `contents` into a file just created, and closes it.
static bool WriteAndClose(HANDLE file, const std::string& contents)
{
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // A write that takes fewer bytes than asked counts as a failure.
    bool ok = WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) &&
              written == contents.size();
    CloseHandle(file);
    return ok;
}

bool WriteWholeFile(const std::string& path, const std::string& contents)
{
    return WriteAndClose(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr), contents);
}

bool WriteWholeFile(const std::wstring& path, const std::string& contents)
{
    return WriteAndClose(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr), contents);
}

bool ExtendSparse(const std::string& path, unsigned long long size)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD returned = 0;
    // Its result is not checked, so success rests on the lengthening alone.
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);  // Windows needs it asked
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    const bool extended = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return extended;
}

bool FileExists(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    // A folder at the path counts as no file.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool SetLastWriteFromNow(const std::wstring& path, int seconds)
{
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER time{};
    time.LowPart = now.dwLowDateTime;
    time.HighPart = now.dwHighDateTime;
    // For example, -60 seconds moves the time back 600000000 ticks, one minute.
    time.QuadPart += static_cast<long long>(seconds) * 10000000;  // FILETIME counts 100 ns
    const FILETIME written{time.LowPart, time.HighPart};
    const bool set = SetFileTime(file, nullptr, nullptr, &written) != FALSE;
    CloseHandle(file);
    return set;
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::string contents = ReadWholeFile(path);
    size_t start = 0;
    // Splits on '\n' and drops one trailing '\r', so "a\r\nb\n" gives "a" and "b"; a final newline
    // adds no empty line, but an empty line between two others stays.
    while (start < contents.size()) {
        size_t end = contents.find('\n', start);
        if (end == std::string::npos)
            end = contents.size();
        std::string line = contents.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> LinesContaining(const std::string& path, const std::string& needle)
{
    std::vector<std::string> hits;
    // Rereads the whole file on each call, so a log that is still being written is read as it
    // stands.
    for (const std::string& line : ReadLines(path))
        if (line.find(needle) != std::string::npos)
            hits.push_back(line);
    return hits;
}

}  // namespace zxtest
