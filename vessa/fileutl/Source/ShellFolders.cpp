// The shell's folders, in a unit of their own: the string routines of
// PathUtility.cpp are linked into ZxOcLib, which needs no shell32.dll.

#include <shlobj.h>

#include "vessa/fileutl/Source/PathUtility.h"

namespace vessa {

std::string GetShellFolderPath(int csidl)
{
    char path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)))
        return std::string();
    return std::string(path) + "\\";
}

std::string GetProfileFolder()
{
    return ProfileFolderIn(GetShellFolderPath(CSIDL_COMMON_APPDATA));
}

std::string ProfileFolderIn(const std::string& commonAppDataFolder)
{
    if (commonAppDataFolder.empty())
        return std::string();
    std::string folder = commonAppDataFolder + kProfileFolderName;
    CreateDirectoryA(folder.c_str(), nullptr);  // usually there already
    return folder;
}

}  // namespace vessa
