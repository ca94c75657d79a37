#include "vessa/fileutl/Source/ProfileFiles.h"

#include <windows.h>

#include "vessa/fileutl/Source/FileNameRules.h"
#include "vessa/fileutl/Source/PathUtility.h"
#include "vessa/fileutl/Source/WinFileFind.h"

namespace vessa {

namespace {

bool IsProfileFile(const std::string& name)
{
    return SameTextString(ExtractFileExtString(name), kProfileExtension);
}

bool IsProfileTemporary(const std::string& name)
{
    return SameTextString(ExtractFileExtString(name), kProfileTemporarySuffix) &&
           IsProfileFile(RemoveFileExtString(name));
}

unsigned long long FileTimeValue(const FILETIME& time)
{
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Last written long enough ago, either way: a clock set back makes a file
// from the future, which is no running save's either.
bool WrittenLongAgo(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return false;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const unsigned long long written = FileTimeValue(data.ftLastWriteTime);
    const unsigned long long current = FileTimeValue(now);
    const unsigned long long age = current > written ? current - written : written - current;
    constexpr unsigned long long kTicksPerSecond = 10000000;  // FILETIME counts 100 ns
    return age >= kStaleTemporarySeconds * kTicksPerSecond;
}

}  // namespace

std::vector<std::string> ListProfileNames(const std::string& folder)
{
    std::vector<std::string> names;
    if (folder.empty())
        return names;  // never the current directory instead
    if (SameTextString(folder, GetProfileFolder()))
        ClearStaleProfileTemporaries(folder);
    WinFileEnumerater files;  // files only, not recursive
    for (files.Open(folder, false); !files.IsEnd(); files.Next()) {
        const std::string name = files.GetName();
        // ".oc" and "..oc" name no profile: no name of dots alone is one.
        if (IsProfileFile(name) && files.NameFitsCodePage() && !IsReservedDeviceName(name) &&
            !IsDotsAndSpaces(RemoveFileExtString(name)))
            names.push_back(RemoveFileExtString(name));
    }
    return names;
}

void ClearStaleProfileTemporaries(const std::string& folder)
{
    if (folder.empty())
        return;
    WinFileEnumerater files;
    for (files.Open(folder, false); !files.IsEnd(); files.Next()) {
        const std::string name = files.GetName();
        if (!IsProfileTemporary(name) || !files.NameFitsCodePage() || IsReservedDeviceName(name))
            continue;
        const std::string path = folder + name;
        // A save still writing holds the file open without delete sharing,
        // so the delete fails and its temporary stays.
        if (WrittenLongAgo(path))
            DeleteFileA(path.c_str());
    }
}

}  // namespace vessa
