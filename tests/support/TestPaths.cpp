/*
 * Turns the build's Unix folder paths into Windows paths on Wine's Z: drive, joins paths and
 * widens them to literal paths. It also makes uniquely named temporary folders that delete
 * themselves, with all their contents, through literal paths.
 */
#include "TestPaths.h"

#include <windows.h>
#include <shellapi.h>

#include <atomic>

namespace zxtest {

std::string UnixToWindowsPath(const std::string& unixPath)
{
    // For example, "/a/b" becomes "Z:\a\b".
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

std::string DistDir()
{
    return UnixToWindowsPath(ZX_DIST_DIR_UNIX);
}
std::string TestDir()
{
    return UnixToWindowsPath(ZX_TEST_DIR_UNIX);
}
std::string SourceDir()
{
    return UnixToWindowsPath(ZX_SOURCE_DIR_UNIX);
}
std::string SharedTestDataDir()
{
    return UnixToWindowsPath(ZX_SHARED_TESTDATA_UNIX);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    // An empty folder yields the bare name, and a trailing backslash is not doubled.
    if (folder.empty() || folder.back() == '\\')
        return folder + name;
    return folder + "\\" + name;
}

std::wstring LiteralPath(const std::string& path, const std::wstring& name)
{
    wchar_t wide[MAX_PATH * 2] = {};
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH * 2);
    std::wstring literal = std::wstring(L"\\\\?\\") + wide;
    if (!name.empty()) {
        if (literal.back() != L'\\')
            literal += L'\\';
        literal += name;
    }
    return literal;
}

bool FileExists(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TempFolder::TempFolder()
{
    // The process id, a per-process counter and the tick count keep names apart across parallel
    // test programs; while a name already exists, the loop tries again with the next serial.
    static std::atomic<unsigned> serial{0};
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    for (;;) {
        char name[MAX_PATH + 64];
        wsprintfA(name, "%szxtest-%lu-%u-%lu", base, GetCurrentProcessId(), serial++, GetTickCount());
        if (CreateDirectoryA(name, nullptr)) {
            m_path = name;
            return;
        }
    }
}

// Deleted by literal paths, so that files named after devices or with
// names the ANSI code page cannot hold go too.
static void DeleteTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring path = folder + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                DeleteTree(path);
            else {
                // Clears the read-only attribute first, since DeleteFile fails on a read-only
                // file.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    // Comes after the contents are gone, since RemoveDirectory removes only an empty folder.
    RemoveDirectoryW(folder.c_str());
}

TempFolder::~TempFolder()
{
    // The tree is deleted through its literal path, and any failure is ignored.
    DeleteTree(LiteralPath(m_path));
}

}  // namespace zxtest
