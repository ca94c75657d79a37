/*
 * Take sets the profile folder aside under a suffixed name and creates an empty one; GiveBack
 * deletes that folder and moves the kept one back. GiveBack is meant to follow Take, and uses the
 * paths Take stored.
 */
#include "TestProfileFolder.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include "TestPaths.h"

namespace apptest {

namespace {

constexpr char kProfileFolderName[] = "Merovan OC Profiles";

void RemoveFolder(const std::string& folder)
{
    std::string from = folder;
    // c_str() adds the second terminator that SHFileOperationA's double-null list needs.
    from.push_back('\0');  // a list of paths, ended by an empty one
    SHFILEOPSTRUCTA operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationA(&operation);
}

}  // namespace

bool TestProfileFolder::Take()
{
    char common[MAX_PATH] = {};
    if (SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, common) != S_OK)
        return false;
    m_path = zxtest::JoinPath(common, kProfileFolderName);
    m_kept = m_path + " (kept during the test)";
    // A folder that does not exist is not set aside. The move also fails if a kept folder is
    // already there.
    if (GetFileAttributesA(m_path.c_str()) != INVALID_FILE_ATTRIBUTES && !MoveFileA(m_path.c_str(), m_kept.c_str()))
        return false;
    return CreateDirectoryA(m_path.c_str(), nullptr) != FALSE;
}

void TestProfileFolder::GiveBack()
{
    // Empty only when Take failed before it set the path.
    if (m_path.empty())
        return;
    RemoveFolder(m_path);
    // The kept folder exists only if Take moved one aside.
    if (GetFileAttributesA(m_kept.c_str()) != INVALID_FILE_ATTRIBUTES)
        MoveFileA(m_kept.c_str(), m_path.c_str());
}

}  // namespace apptest
