// File finding and the path functions: the folder walk over real folders,
// the string routines by table, the program path however long, and the
// profile folder.

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "TestFiles.h"
#include "TestPaths.h"
#include "TestProcess.h"
#include "vessa/fileutl/Source/FileNameRules.h"
#include "vessa/fileutl/Source/PathUtility.h"
#include "vessa/fileutl/Source/ProfileFiles.h"
#include "vessa/fileutl/Source/WinFileFind.h"

namespace {

// One walked entry with its three texts kept apart, so the tests can check how each is formed,
// such as the doubled backslash in fullName.
struct Listed {
    std::string folder;
    std::string name;
    std::string fullName;
};

// Walks path with a WinFileEnumerater until IsEnd and copies each entry's folder, name and full
// name. Open's result is not checked, so a folder that cannot be opened gives an empty vector
// rather than a failure.
std::vector<Listed> ListFiles(const std::string& path, bool recursive)
{
    std::vector<Listed> files;
    vessa::WinFileEnumerater files_;
    files_.Open(path, recursive);
    for (; !files_.IsEnd(); files_.Next())
        files.push_back({files_.GetFolder(), files_.GetName(), files_.GetFullName()});
    return files;
}

// As a set the names lose their order and any duplicate, so tests that compare names also compare
// the vector's size to catch an entry reported twice.
std::set<std::string> Names(const std::vector<Listed>& files)
{
    std::set<std::string> names;
    for (const Listed& file : files)
        names.insert(file.name);
    return names;
}

// A\x, A\B\y, A\B\C\ (empty), A\D\z
class Tree : public testing::Test {
protected:
    // Each step is asserted, so a failed creation stops the test before any walk is checked. C
    // stays empty to show that an empty subfolder adds no entries.
    void SetUp() override
    {
        m_root = m_temp.Path() + "\\";
        ASSERT_TRUE(CreateDirectoryA((m_root + "B").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA((m_root + "B\\C").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA((m_root + "D").c_str(), nullptr));
        ASSERT_TRUE(zxtest::WriteWholeFile(m_root + "x", "1"));
        ASSERT_TRUE(zxtest::WriteWholeFile(m_root + "B\\y", "2"));
        ASSERT_TRUE(zxtest::WriteWholeFile(m_root + "D\\z", "3"));
    }
    zxtest::TempFolder m_temp;
    std::string m_root;  // with its trailing "\"
};

}  // namespace

// Neither y nor z comes back, and the subfolders B and D are not reported as entries either.
TEST_F(Tree, NonRecursiveWalkReportsOnlyTheFilesOfTheFolder)
{
    std::vector<Listed> files = ListFiles(m_root, false);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "x");
    EXPECT_EQ(files[0].folder, m_root);
    // The folder keeps its own "\", and the system reads the doubled one as one.
    EXPECT_EQ(files[0].fullName, m_root + "\\x");
    EXPECT_EQ(zxtest::ReadWholeFile(files[0].fullName), "1");
}

TEST_F(Tree, RecursiveWalkEntersEverySubfolderAndNeverReportsDotEntries)
{
    std::vector<Listed> files = ListFiles(m_root, true);
    EXPECT_EQ(Names(files), (std::set<std::string>{"x", "y", "z"}));
    // Three entries for three distinct names means no subfolder, dot entry or duplicate was
    // reported.
    EXPECT_EQ(files.size(), 3u);
    for (const Listed& file : files) {
        SCOPED_TRACE(file.fullName);
        EXPECT_TRUE(zxtest::FileExists(file.fullName));
        if (file.name == "y") {
            // A subfolder's folder text is the parent plus "\B" with no trailing "\", so after
            // m_root's own "\" it holds a doubled backslash.
            EXPECT_EQ(file.folder, m_root + "\\B");
        }
    }
}

// The root holds no ".oc" file, yet x is listed: the text after the last "\" is dropped rather
// than used as a filter.
TEST_F(Tree, APatternAfterTheFolderIsIgnoredForTheFolderPart)
{
    // Only the text up to the last "\" names the folder.
    EXPECT_EQ(Names(ListFiles(m_root + "*.oc", false)), (std::set<std::string>{"x"}));
}

// E holds only the empty folder F. Open succeeds, but no file follows, and the recursive walk that
// enters F finds none either.
TEST_F(Tree, FolderWithOnlySubfoldersIsAtItsEndAtOnce)
{
    ASSERT_TRUE(CreateDirectoryA((m_root + "E").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((m_root + "E\\F").c_str(), nullptr));
    vessa::WinFileEnumerater files;
    EXPECT_TRUE(files.Open(m_root + "E\\", false));
    EXPECT_TRUE(files.IsEnd());
    EXPECT_TRUE(ListFiles(m_root + "E\\", true).empty());
}

TEST(FileFind, MissingFolderGivesAnEnumeratorAtItsEnd)
{
    zxtest::TempFolder temp;
    vessa::WinFileEnumerater files;
    // Open's result is not checked here. The missing folder shows only as IsEnd.
    files.Open(temp.File("missing\\"), true);
    EXPECT_TRUE(files.IsEnd());
    files.Next();  // harmless at the end
    EXPECT_TRUE(files.IsEnd());
}

// With no backslash the folder part is empty and each full name is "\" plus the name, rooted at
// the current drive. The loop checks whatever matching files that root holds, and checks nothing
// if there are none.
TEST(FileFind, PathWithoutBackslashSearchesTheCurrentDrivesRoot)
{
    vessa::WinDirTraverser walk;
    walk.Open("profiles", false);
    EXPECT_EQ(walk.Folder(), "");
    for (const Listed& file : ListFiles("profiles", false))
        EXPECT_EQ(file.fullName, "\\" + file.name);
}

TEST(FileFind, FinderReportsEntriesAndClosesCleanly)
{
    zxtest::TempFolder temp;
    ASSERT_TRUE(CreateDirectoryA(temp.File("sub").c_str(), nullptr));
    vessa::WinFileFindA find;
    // Opened on an exact name, the finder reports that single entry, a directory. One Next ends
    // it.
    ASSERT_TRUE(find.Open(temp.File("sub")));
    EXPECT_FALSE(find.IsEnd());
    EXPECT_TRUE(find.IsDirectory());
    EXPECT_EQ(find.Name(), "sub");
    find.Next();
    EXPECT_TRUE(find.IsEnd());
    find.Close();
    EXPECT_FALSE(find.IsOpen());
    // A pattern that matches nothing makes Open return false and leaves the finder at its end.
    EXPECT_FALSE(find.Open(temp.File("nothing*")));
    EXPECT_TRUE(find.IsEnd());
}

// ---- Path functions ----

TEST(PathFunctions, SplitPathsAndNames)
{
    // Each column is named by the function whose expected result it holds.
    struct Case {
        const char* path;
        const char* folder;            // ExtractFilePathString
        const char* name;              // ExtractFileNameString
        const char* extension;         // ExtractFileExtString
        const char* withoutExtension;  // RemoveFileExtString
    };
    // ExtractFileExtString looks only in the name, but RemoveFileExtString cuts at the last dot of
    // the whole path, so "C:\dir.d\file" loses ".d\file". A drive's colon ends the folder part as
    // a backslash does ("C:file.txt"). A path ending in "\" has an empty name.
    const Case cases[] = {
        {"C:\\P\\Fast.oc", "C:\\P\\", "Fast.oc", ".oc", "C:\\P\\Fast"},
        {"C:\\P\\Fast.oc.bak", "C:\\P\\", "Fast.oc.bak", ".bak", "C:\\P\\Fast.oc"},
        {"C:\\dir.d\\file", "C:\\dir.d\\", "file", "", "C:\\dir"},
        {"C:file.txt", "C:", "file.txt", ".txt", "C:file"},
        {"bare.oc", "", "bare.oc", ".oc", "bare"},
        {"bare", "", "bare", "", "bare"},
        {"C:\\P\\", "C:\\P\\", "", "", "C:\\P\\"},
        {"", "", "", "", ""},
    };
    // The path is traced, so a failing expectation names its row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(vessa::ExtractFilePathString(c.path), c.folder);
        EXPECT_EQ(vessa::ExtractFileNameString(c.path), c.name);
        EXPECT_EQ(vessa::ExtractFileExtString(c.path), c.extension);
        EXPECT_EQ(vessa::RemoveFileExtString(c.path), c.withoutExtension);
    }
}

TEST(PathFunctions, SameTextFoldsOnlyAsciiLetters)
{
    EXPECT_TRUE(vessa::SameTextString(vessa::ExtractFileExtString("Fast.OC"), ".oc"));
    EXPECT_FALSE(vessa::SameTextString(vessa::ExtractFileExtString("Fast.oc.bak"), ".oc"));
    EXPECT_TRUE(vessa::SameTextString("", ""));
    EXPECT_FALSE(vessa::SameTextString("ab", "abc"));
    // Bytes outside A-Z are compared as they are, with no case folding.
    EXPECT_FALSE(vessa::SameTextString("\xC4", "\xE4"));  // no folding outside A-Z
    // '[' (0x5B) and '{' (0x7B) differ by 0x20 as a case pair does, yet they do not match: folding
    // goes by the letter range, not by that bit.
    EXPECT_FALSE(vessa::SameTextString("[", "{"));
}

TEST(PathFunctions, ShellFolderAndProfileFolder)
{
    std::string common = vessa::GetShellFolderPath(CSIDL_COMMON_APPDATA);
    ASSERT_FALSE(common.empty());
    EXPECT_EQ(common.back(), '\\');
    EXPECT_TRUE(zxtest::FolderExists(common));
    // An id with no shell folder gives an empty string rather than a path.
    EXPECT_EQ(vessa::GetShellFolderPath(0x7F), "");  // no such folder

    EXPECT_EQ(vessa::GetProfileFolder(), common + "Merovan OC Profiles\\");
    EXPECT_TRUE(zxtest::FolderExists(vessa::GetProfileFolder()));

    zxtest::TempFolder temp;
    // ProfileFolderIn appends the profile subfolder to a base that ends in "\", creates the
    // subfolder, and returns it with a trailing "\".
    EXPECT_EQ(vessa::ProfileFolderIn(temp.Path() + "\\"), temp.Path() + "\\Merovan OC Profiles\\");
    EXPECT_TRUE(zxtest::FolderExists(temp.Path() + "\\Merovan OC Profiles"));
    // An empty base gives an empty result rather than a folder relative to the current directory.
    EXPECT_EQ(vessa::ProfileFolderIn(""), "");  // never a folder relative to the current directory
}

ZX_TEST_CHILD(print_module_path)
{
    // Each value sits between "=" and "|", so the parent can search for the exact text, including
    // the folder's trailing backslash.
    std::printf("path=%s|folder=%s|\n", vessa::GetModuleFileNameString().c_str(), vessa::GetProgramFolder().c_str());
    return 0;
}

TEST(PathFunctions, ProgramPathOfAnyLength)
{
    zxtest::TempFolder temp;
    // A program path of about 240 characters: longer than the first two buffers.
    std::string folder = temp.Path();
    // Each pass adds 41 characters. From a 60-character temp path it takes 4 passes to reach 224,
    // and the 17-character "\program-copy.exe" then brings the program path to 241.
    while (folder.size() < 200) {
        folder += "\\" + std::string(40, 'd');
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    }
    std::string program = folder + "\\program-copy.exe";
    ASSERT_GT(program.size(), 200u);
    // The test program is copied to the long path and run as the named child. The expected folder
    // has exactly one trailing "\".
    zxtest::ProcessResult result = zxtest::RunChildCopy(program, "print_module_path");
    ASSERT_TRUE(result.started);
    EXPECT_NE(result.output.find("path=" + program + "|folder=" + folder + "\\|"), std::string::npos) << result.output;
}

// ---- File-name rules and the profile list ----

TEST(FileNameRules, DeviceNamesInAnyCaseWithAnyExtensionOrStream)
{
    // Reserved in any case, with one or more extensions, with spaces before the extension or at
    // the end, with a stream after a colon, and for COM and LPT with a single digit 0 to 9.
    const char* const devices[] = {
        "CON",     "con",    "Con.oc",      "PRN.txt", "AUX",     "nul",        "NUL.oc.tmp", "COM1",
        "com9.oc", "COM0",   "LPT1",        "lpt9.OC", "CONIN$",  "conin$.oc",  "CONOUT$",    "ConOut$.x.y",
        "CON .oc", "NUL   ", "COM1:stream", "AUX:",    "COM\xB9", "LPT\xB3.oc",
    };
    for (const char* name : devices) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(vessa::IsReservedDeviceName(name));
        EXPECT_TRUE(vessa::IsReservedDevicePath(std::string("C:\\P\\") + name));
        EXPECT_TRUE(vessa::IsReservedDevicePath(std::string("C:/P/") + name));
    }
    // Near misses: a longer or shorter word, a prefix or leading space, no digit or two digits,
    // and a reserved word that is only an extension or a middle part.
    const char* const files[] = {
        "",        "CONS",   "CONSOLE.oc", "XCON", "COM",     "COM10",   "LPT", "LPTA.oc",  "CONIN",
        "CONIN$X", "CONOUT", " CON",       "NUL_", "COM\xB4", "Fast.oc", ".oc", "Fast.CON", "A.NUL.oc",
    };
    for (const char* name : files) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(vessa::IsReservedDeviceName(name));
        // A reserved name as a folder does not count; only the last part of the path is checked.
        EXPECT_FALSE(vessa::IsReservedDevicePath(std::string("C:\\COM1\\") + name));
    }
    // The last part of a drive-relative path or of a stream counts too.
    EXPECT_TRUE(vessa::IsReservedDevicePath("C:COM1.oc"));
    EXPECT_TRUE(vessa::IsReservedDevicePath("NUL"));
    // NUL as a folder with an ordinary file under it is not reserved.
    EXPECT_FALSE(vessa::IsReservedDevicePath("C:\\NUL\\Fast.oc"));
}

namespace {

// A profile folder (with its "\") holding files made by literal paths.
class ProfileFolder : public testing::Test {
protected:
    // Ends in "\", the form the profile functions take.
    std::string Folder() const { return m_temp.Path() + "\\"; }
    // LiteralPath lets a wide name outside the code page be created exactly as given.
    void Make(const std::wstring& name, const std::string& bytes = "KYOC")
    {
        ASSERT_TRUE(zxtest::WriteWholeFile(zxtest::LiteralPath(m_temp.Path(), name), bytes));
    }
    // The last write time is set that many seconds from now; a negative count lies in the past.
    void Age(const std::wstring& name, int seconds)
    {
        ASSERT_TRUE(zxtest::SetLastWriteFromNow(zxtest::LiteralPath(m_temp.Path(), name), seconds));
    }
    bool Has(const std::wstring& name) const { return zxtest::FileExists(zxtest::LiteralPath(m_temp.Path(), name)); }

    zxtest::TempFolder m_temp;
};

std::set<std::string> AsSet(const std::vector<std::string>& names)
{
    return std::set<std::string>(names.begin(), names.end());
}

}  // namespace

TEST_F(ProfileFolder, ListsOnlyProfilesThatTheirListedNameOpens)
{
    for (const wchar_t* name :
         {L"Fast.oc", L"Slow.OC", L"COM1.oc", L"nul.Oc", L"CONIN$.oc", L"conout$.oc", L"lpt3.oc", L"AUX.oc",
          L"Cafe\u0301.oc", L"\u0416uk.oc", L"\u0101bc.oc", L"Caf\u00E9.oc", L"Fast.oc.bak", L"Plain"})
        ASSERT_NO_FATAL_FAILURE(Make(name));
    // A folder whose name ends in ".oc" must not be listed as a profile.
    ASSERT_TRUE(CreateDirectoryA((Folder() + "Folder.oc").c_str(), nullptr));
    // "?uk" and "abc" (or "?bc") would open another file or none; "Café" is
    // a letter of the code page.
    EXPECT_EQ(AsSet(vessa::ListProfileNames(Folder())), (std::set<std::string>{"Fast", "Slow", "Caf\xE9"}));
    // An empty folder path lists nothing.
    EXPECT_TRUE(vessa::ListProfileNames("").empty());

    // The finder says which names are not the entry's own.
    std::set<std::string> fitting;
    std::set<std::string> other;
    vessa::WinFileEnumerater files;
    // The loop walks the whole folder, including the ".bak", device-named and extension-less files
    // and the folder "Folder.oc".
    for (files.Open(Folder(), false); !files.IsEnd(); files.Next())
        (files.NameFitsCodePage() ? fitting : other).insert(files.GetName());
    // Three of the four names with non-ASCII characters do not fit the code page. An ASCII name
    // always fits.
    EXPECT_EQ(other.size(), 3u);
    EXPECT_EQ(other.count("Fast.oc"), 0u);
    EXPECT_EQ(fitting.count("Caf\xE9.oc"), 1u);
}

// Only stale temporaries of profile saves go: none a save may still be
// writing or finishing, none of another name.
TEST_F(ProfileFolder, ClearingTakesStaleTemporariesOfProfilesOnly)
{
    for (const wchar_t* name : {L"Old.oc.tmp", L"Older.OC.TMP", L"Fresh.oc.tmp", L"Future.oc.tmp", L"Held.oc.tmp",
                                L"Other.tmp", L"Old.oc", L"COM1.oc.tmp"})
        ASSERT_NO_FATAL_FAILURE(Make(name));
    // Sixty seconds in the past is old enough to clear, while Fresh, written just now, is not.
    ASSERT_NO_FATAL_FAILURE(Age(L"Old.oc.tmp", -60));
    ASSERT_NO_FATAL_FAILURE(Age(L"Older.OC.TMP", -86400));
    ASSERT_NO_FATAL_FAILURE(Age(L"Future.oc.tmp", 3600));  // a clock set back since
    ASSERT_NO_FATAL_FAILURE(Age(L"Held.oc.tmp", -60));
    ASSERT_NO_FATAL_FAILURE(Age(L"Other.tmp", -60));
    ASSERT_NO_FATAL_FAILURE(Age(L"COM1.oc.tmp", -60));
    // A save still writing holds its temporary open.
    HANDLE held = CreateFileA((Folder() + "Held.oc.tmp").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    // Held was opened with only read sharing, so it cannot be deleted while that handle is open.
    // The clearing skips it instead of failing.
    vessa::ClearStaleProfileTemporaries(Folder());
    EXPECT_FALSE(Has(L"Old.oc.tmp"));
    EXPECT_FALSE(Has(L"Older.OC.TMP"));
    EXPECT_FALSE(Has(L"Future.oc.tmp"));
    EXPECT_TRUE(Has(L"Fresh.oc.tmp"));  // may be a save in its last step
    EXPECT_TRUE(Has(L"Held.oc.tmp"));
    EXPECT_TRUE(Has(L"Other.tmp"));
    EXPECT_TRUE(Has(L"COM1.oc.tmp"));  // never opened, so never deleted
    EXPECT_TRUE(Has(L"Old.oc"));
    CloseHandle(held);
    // Once the handle is closed, Held goes. Fresh is still too young, since only moments have
    // passed since it was written.
    vessa::ClearStaleProfileTemporaries(Folder());
    EXPECT_FALSE(Has(L"Held.oc.tmp"));
    EXPECT_TRUE(Has(L"Fresh.oc.tmp"));
}

// Listing a folder other than the program's own profile folder deletes
// nothing: there a "*.oc.tmp" may be another program's file.
TEST_F(ProfileFolder, ListingAnotherFolderDeletesNothing)
{
    // Each file is aged 60 seconds, which counts as stale in the clearing test, so only the folder
    // decides whether anything is deleted.
    for (const wchar_t* name : {L"Old.oc", L"other.oc.tmp", L"notes.txt.oc.tmp"}) {
        ASSERT_NO_FATAL_FAILURE(Make(name));
        ASSERT_NO_FATAL_FAILURE(Age(name, -60));
    }
    // The ".oc.tmp" files are not listed as profiles, only "Old".
    EXPECT_EQ(vessa::ListProfileNames(Folder()), std::vector<std::string>{"Old"});
    EXPECT_TRUE(Has(L"other.oc.tmp"));
    EXPECT_TRUE(Has(L"notes.txt.oc.tmp"));
}
