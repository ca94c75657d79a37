/*
 * String routines on Windows paths that cut at the last "\" (and, for file names and extensions,
 * at ":" too), plus a query of the running module's path. Only "\" counts as a folder separator
 * here, not "/".
 */
#include "vessa/fileutl/Source/PathUtility.h"

#include <vector>

namespace vessa {

namespace {

// Up to and including the first ":", or empty: what is left of a path that
// has no "\" (a drive-relative name such as C:name).
std::string DrivePrefix(const std::string& path)
{
    // "C:name" gives "C:"; "name" with no colon gives the empty string.
    size_t colon = path.find(':');
    return colon == std::string::npos ? std::string() : path.substr(0, colon + 1);
}

size_t LastSeparator(const std::string& path)
{
    // ":" counts as a separator, so "C:a.txt" has the name "a.txt".
    return path.find_last_of("\\:");
}

}  // namespace

std::string GetModuleFileNameString(HMODULE module)
{
    // The buffer starts at 128 characters and doubles until the whole path fits.
    std::vector<char> buffer(128);
    for (;;) {
        DWORD length = GetModuleFileNameA(module, buffer.data(), static_cast<DWORD>(buffer.size()));
        // A path that fills the buffer comes back at its full size and is retried larger. A
        // failure returns 0, which yields the empty string.
        if (length < buffer.size())
            return std::string(buffer.data(), length);
        buffer.assign(buffer.size() * 2, '\0');
    }
}

std::string GetProgramFolder()
{
    std::string path = GetModuleFileNameString();
    // Keeps the trailing "\": "C:\P\x.exe" gives "C:\P\".
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtractFilePathString(const std::string& path)
{
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? DrivePrefix(path) : path.substr(0, slash + 1);
}

std::string ParentFolderText(const std::string& folder)
{
    // Unlike ExtractFilePathString this drops the "\" as well: "C:\P\\sub" gives "C:\P\", the form
    // WinDirTraverser needs when it leaves a folder.
    size_t slash = folder.rfind('\\');
    return slash == std::string::npos ? DrivePrefix(folder) : folder.substr(0, slash);
}

bool SameTextString(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // Only A-Z fold, so letters outside ASCII must match in case.
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

std::string ExtractFileExtString(const std::string& path)
{
    size_t dot = path.rfind('.');
    size_t separator = LastSeparator(path);
    // A dot before the last separator belongs to a folder: "C:\a.b\c" gives "". "x.oc.tmp" gives
    // ".tmp".
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        return std::string();
    return path.substr(dot);
}

std::string ExtractFileNameString(const std::string& path)
{
    size_t separator = LastSeparator(path);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string RemoveFileExtString(const std::string& name)
{
    // Separators are not looked at, so `name` should carry no folder. "a.oc.tmp" gives "a.oc".
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace vessa
