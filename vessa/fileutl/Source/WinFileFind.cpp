/*
 * Walks folders in the system's ANSI code page on top of the UTF-16 find calls. WinFileFindA steps
 * one FindFirstFileW/FindNextFileW walk and keeps each entry's ANSI name and whether that name
 * turns back into the entry's own. WinDirTraverser stacks one finder per folder level and goes
 * depth first: on Advance a directory entry is entered, and a finder at its end is popped before
 * its parent steps on. WinFileEnumerater sits on the traverser and passes over every directory
 * entry, so only files surface.
 */
#include "vessa/fileutl/Source/WinFileFind.h"

#include "vessa/System/VessaAssert.h"
#include "vessa/fileutl/Source/PathUtility.h"

namespace vessa {

// ---- WinFileFindA ----

namespace {

std::wstring WidenAnsi(const std::string& text)
{
    // With length -1 the count includes the terminator; the resize below drops it.
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], length);
    wide.resize(length - 1);
    return wide;
}

// The ANSI form of `name`, and whether it turns back into `name` exactly.
std::string NarrowExactly(const wchar_t* name, bool* exact)
{
    // Twice MAX_PATH bytes holds a full-length name of double-byte characters. A longer result
    // fails with length 0, which gives no name and no fit.
    char narrow[MAX_PATH * 2] = {};
    const int length = WideCharToMultiByte(CP_ACP, 0, name, -1, narrow, sizeof narrow, nullptr, nullptr);
    *exact = length > 0 && WidenAnsi(narrow) == name;
    return length > 0 ? std::string(narrow) : std::string();
}

}  // namespace

bool WinFileFindA::Open(const std::string& pattern)
{
    VESSA_ASSERT(!IsOpen());
    // The find data is reset on failure, so no entry data outlives a walk that never started.
    m_data.reset(new WIN32_FIND_DATAW{});
    m_handle = FindFirstFileW(WidenAnsi(pattern).c_str(), m_data.get());
    if (m_handle == INVALID_HANDLE_VALUE) {
        m_data.reset();
        m_hasCurrent = false;
        return false;
    }
    m_hasCurrent = true;
    TakeCurrent();
    return true;
}

void WinFileFindA::Next()
{
    // On a finder that never opened, Next stays at the end. At the last entry FindNextFileW fails
    // and the finder ends, but its handle stays open until Close.
    m_hasCurrent = IsOpen() && FindNextFileW(m_handle, m_data.get()) != FALSE;
    if (m_hasCurrent)
        TakeCurrent();
}

void WinFileFindA::TakeCurrent()
{
    // The name and its fit are worked out again for each entry.
    m_name = NarrowExactly(m_data->cFileName, &m_nameFits);
}

bool WinFileFindA::IsDirectory() const
{
    return m_hasCurrent && (m_data->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string WinFileFindA::Name() const
{
    return m_hasCurrent ? m_name : std::string();
}

void WinFileFindA::Close()
{
    m_data.reset();
    if (m_handle != INVALID_HANDLE_VALUE) {
        FindClose(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }
    m_hasCurrent = false;
    m_name.clear();
}

// ---- WinDirTraverser ----

void WinDirTraverser::Open(const std::string& path, bool recursive)
{
    // Any previous walk is dropped first.
    Clear();
    m_recursive = recursive;
    size_t slash = path.rfind('\\');
    // The folder keeps its trailing "\" and the pattern part is ignored: "C:\P\*.oc" and "C:\P\"
    // both give "C:\P\". Push then always searches for "*".
    m_folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    Push();
    // A folder that yields no entry ends the walk at once.
    PopExhausted();
}

void WinDirTraverser::Advance()
{
    if (IsEnd())
        return;
    WinFileFindA& top = *m_finders.back();
    // The directory entry was reported as the current one; Advance now enters it instead of
    // stepping past it. The parent finder stays on that entry until the child is popped. "." and
    // ".." are never entered.
    if (m_recursive && top.IsDirectory() && !IsDotEntry(top.Name())) {
        m_folder += "\\" + top.Name();
        Push();
    } else {
        top.Next();
    }
    PopExhausted();
}

bool WinDirTraverser::IsDirectory() const
{
    return !IsEnd() && m_finders.back()->IsDirectory();
}

std::string WinDirTraverser::Name() const
{
    return IsEnd() ? std::string() : m_finders.back()->Name();
}

bool WinDirTraverser::NameFitsCodePage() const
{
    return !IsEnd() && m_finders.back()->NameFitsCodePage();
}

void WinDirTraverser::Clear()
{
    m_finders.clear();
    m_folder.clear();
}

void WinDirTraverser::Push()
{
    auto finder = std::make_unique<WinFileFindA>();
    // Open's result is ignored because a failed Open leaves the finder at its end, and
    // PopExhausted removes it.
    finder->Open(m_folder + "\\*");  // a folder that cannot be read is exhausted at once
    m_finders.push_back(std::move(finder));
}

void WinDirTraverser::PopExhausted()
{
    // This is a loop because the parent's Next may reach its end too, and then that level pops as
    // well; each pop trims the folder by one level.
    while (!m_finders.empty() && m_finders.back()->IsEnd()) {
        m_finders.pop_back();
        m_folder = ParentFolderText(m_folder);
        if (m_finders.empty())
            return;
        m_finders.back()->Next();
    }
}

bool WinDirTraverser::IsDotEntry(const std::string& name)
{
    return name == "." || name == "..";
}

// ---- WinFileEnumerater ----

bool WinFileEnumerater::Open(const std::string& path, bool recursive)
{
    m_traverser.Open(path, recursive);
    // Always true; whether anything was found shows only through IsEnd.
    SkipDirectories();
    return true;
}

void WinFileEnumerater::Next()
{
    m_traverser.Advance();
    SkipDirectories();
}

std::string WinFileEnumerater::GetName() const
{
    return m_traverser.Name();
}

void WinFileEnumerater::SkipDirectories()
{
    // Each directory entry, "." and ".." included, is passed by. In recursive mode, Advance on a
    // directory enters it, so its files come next.
    while (!m_traverser.IsEnd() && m_traverser.IsDirectory())
        m_traverser.Advance();
}

}  // namespace vessa
