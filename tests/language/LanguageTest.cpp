// Ini access and the language files: the language chosen from the system
// language id, texts with the English fallback, long values, edits between
// lookups, and the deliverable's own instance reading its program folder.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

#include "TestFiles.h"
#include "TestPaths.h"
#include "TestProcess.h"
#include "vessa/System/IniAccess.h"
#include "vessa/System/KyMultiLang.h"
#include "vessa/System/VessaAssert.h"

namespace {

// The language id handed to every KyMultiLang these tests build; Languages() sets it just before
// each construction, so one global serves all LanguageFolder objects in the process.
LANGID g_languageId = 0x0409;
// Given to KyMultiLang in place of the system's language query, so a test picks the language id
// without touching the machine's settings.
LANGID WINAPI TestLanguageId()
{
    return g_languageId;
}

// A program folder with language files written as the test needs them.
class LanguageFolder {
public:
    // Ends in a backslash, so relative paths are appended directly, and KyMultiLang gets this same
    // string as its program folder.
    std::string Folder() const { return m_temp.Path() + "\\"; }
    // Replaces the whole index file on each call, so a test may rewrite it between lookups and a
    // later instance sees only the newest list.
    void WriteIndex(const std::string& languagesSection)
    {
        Write("LangFiles\\KyMultiLang.ini", "[Languages]\r\n" + languagesSection);
    }
    void WriteLanguage(const std::string& name, const std::string& translations)
    {
        // Both folders are made here because Write only creates LangFiles; a CreateDirectoryA call
        // on a folder that exists fails harmlessly, so writing a language twice works.
        CreateDirectoryA((Folder() + "LangFiles").c_str(), nullptr);
        CreateDirectoryA((Folder() + "LangFiles\\" + name).c_str(), nullptr);
        Write("LangFiles\\" + name + "\\" + name + ".ini", "[Translations]\r\n" + translations);
    }
    vessa::KyMultiLang Languages(LANGID id) const
    {
        // Set before construction so the new instance reads this id through TestLanguageId.
        g_languageId = id;
        return vessa::KyMultiLang(Folder(), &TestLanguageId);
    }

private:
    // ASSERT_TRUE in a void helper returns only from the helper, so a failed write stops here and
    // the calling test then fails on the texts it expects.
    void Write(const std::string& relative, const std::string& text)
    {
        CreateDirectoryA((Folder() + "LangFiles").c_str(), nullptr);
        ASSERT_TRUE(zxtest::WriteWholeFile(Folder() + relative, text));
    }
    zxtest::TempFolder m_temp;
};

}  // namespace

TEST(LanguageIdKey, WritesExactlyTheAskedDigitsInUpperCase)
{
    EXPECT_EQ(vessa::LanguageIdKey(0x0409, 4), "0409");
    EXPECT_EQ(vessa::LanguageIdKey(0x0C07, 4), "0C07");
    // 0x0411 & 0x3FF is 0x011, which two digits write as "11".
    EXPECT_EQ(vessa::LanguageIdKey(0x0411 & 0x3FF, 2), "11");
    EXPECT_EQ(vessa::LanguageIdKey(0x03FF, 2), "FF");  // only the low eight bits
}

TEST(KyMultiLang, ChoosesTheLanguageFromTheSystemLanguageId)
{
    struct Case {
        const char* name;
        LANGID id;
        const char* index;  // null: no index file
        const char* language;
    };
    // Trace of the second case: id 0x0C07 gives the key "0C07", which the index lacks; its
    // two-digit key is "07", which names German. With neither key, or no index at all, English is
    // chosen.
    const Case cases[] = {
        {"four-digit key", 0x0411, "0411=Japanese\r\n11=Other\r\n", "Japanese"},
        {"two-digit key when the four-digit one misses", 0x0C07, "07=German\r\n", "German"},
        {"neither key", 0x0409, "0411=Japanese\r\n", "English"},
        {"no index file", 0x0411, nullptr, "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case, so an index written for one case is never seen by the next.
        LanguageFolder folder;
        if (c.index != nullptr)
            folder.WriteIndex(c.index);
        vessa::KyMultiLang languages = folder.Languages(c.id);
        EXPECT_EQ(languages.GetLanguage(), c.language);
        // The expected path follows LangFiles\<name>\<name>.ini even where that file was never
        // written, as in the English cases here.
        EXPECT_EQ(languages.GetLanguageFile(),
                  folder.Folder() + "LangFiles\\" + c.language + "\\" + c.language + ".ini");
    }
}

TEST(KyMultiLang, TranslatesWithTheEnglishFileAsFallback)
{
    LanguageFolder folder;
    folder.WriteIndex("0411=Japanese\r\n0C07=Klingon\r\n");
    folder.WriteLanguage("Japanese", "Apply=Tekiyou\r\nEmpty=\r\n");
    folder.WriteLanguage("English", "Apply=Apply now\r\nOnlyEnglish=From English\r\n");
    // A value of 300 characters, which must come back whole.
    const std::string long300(300, 'x');
    folder.WriteLanguage("German", "Long=" + long300 + "\r\n");

    struct Case {
        const char* name;
        LANGID id;
        const char* key;
        std::string text;
    };
    const Case cases[] = {
        {"in the language file", 0x0411, "Apply", "Tekiyou"},
        {"an empty text is a text", 0x0411, "Empty", ""},
        {"only in English.ini", 0x0411, "OnlyEnglish", "From English"},
        {"in neither file", 0x0411, "Nowhere", vessa::kMissingText},
        {"null key", 0x0411, nullptr, vessa::kMissingText},
        {"language without its file", 0x0C07, "Apply", "Apply now"},
        {"English itself", 0x0409, "Apply", "Apply now"},
        {"a 300-character value", 0x0407, "Long", long300},
    };
    // Rewritten after the language files to add "07=German"; each case builds its own instance, so
    // every case reads this final index. Klingon stays listed without a file, so its lookups fall
    // back to English.
    folder.WriteIndex("0411=Japanese\r\n0C07=Klingon\r\n07=German\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(folder.Languages(c.id).Translate(c.key), c.text);
    }
}

// The value goes in as plain text wherever the text has its place, and is
// never read as a place itself nor as a format.
TEST(KyMultiLang, PutsTheValueInEveryPlaceOfTheText)
{
    LanguageFolder folder;
    folder.WriteLanguage("English", "Replace=The profile \"%1\" exists (%1).\r\nNone=No place %s %d\r\n");
    const vessa::KyMultiLang languages = folder.Languages(0x0409);
    struct Case {
        const char* key;
        std::string value;
        std::string text;
    };
    // The "%1%s" case shows that the inserted value is not scanned again for places or format
    // codes.
    const Case cases[] = {
        {"Replace", "Gaming", "The profile \"Gaming\" exists (Gaming)."},
        {"Replace", "%1%s", "The profile \"%1%s\" exists (%1%s)."},
        {"Replace", "", "The profile \"\" exists ()."},
        {"None", "x", "No place %s %d"},
        {"Nowhere", "x", vessa::kMissingText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(languages.TranslateWith(c.key, c.value), c.text);
    }
}

TEST(KyMultiLang, SeesAFileEditedBetweenTwoLookups)
{
    LanguageFolder folder;
    folder.WriteLanguage("English", "Apply=First\r\n");
    vessa::KyMultiLang languages = folder.Languages(0x0409);
    EXPECT_EQ(languages.Translate("Apply"), "First");
    // "First" and "Again" have the same length, so the file's size does not change and the write
    // may fall in the same second; the second lookup must still return the new text.
    folder.WriteLanguage("English", "Apply=Again\r\n");  // same size, same second
    EXPECT_EQ(languages.Translate("Apply"), "Again");
    // The key disappears from the file, so the lookup now gives the miss value instead of a
    // remembered text.
    folder.WriteLanguage("English", "Other=1\r\n");
    EXPECT_EQ(languages.Translate("Apply"), vessa::kMissingText);
}

TEST(KyMultiLang, WithoutAnyLanguageFileEveryTextIsTheMissValue)
{
    LanguageFolder folder;
    EXPECT_EQ(folder.Languages(0x0411).Translate("Apply"), vessa::kMissingText);
}

// ---- IniAccessor ----

TEST(IniAccessor, ReadsValuesAndGrowsForLongOnes)
{
    zxtest::TempFolder temp;
    const std::string path = temp.File("values.ini");
    std::string sections;
    // Forty sections make the list of section names long enough that it must be read in full, past
    // the first sections.
    for (int i = 0; i < 40; ++i)
        sections += "[Section" + std::to_string(i) + "]\r\nk=v\r\n";
    // A 600-character value that must come back whole.
    const std::string value600(600, 'q');
    ASSERT_TRUE(zxtest::WriteWholeFile(path, "[A]\r\nshort=hello\r\nlong=" + value600 + "\r\n" + sections));

    vessa::IniAccessor ini;
    ASSERT_TRUE(ini.Open(path));
    EXPECT_TRUE(ini.IsOpen());
    EXPECT_EQ(ini.ReadString("A", "short", "d"), "hello");
    EXPECT_EQ(ini.ReadString("A", "long", "d"), value600);
    EXPECT_EQ(ini.ReadString("A", "missing", "d"), "d");
    EXPECT_EQ(ini.ReadString("A", "short", "d"), "hello");  // the grown buffer serves later reads

    // A null section lists the section names, each ended by a zero.
    std::string names = ini.ReadString(nullptr, nullptr, "");
    EXPECT_EQ(names.substr(0, 2), std::string("A\0", 2));
    // Section39 is the last section, so finding it shows the name list was not cut short.
    EXPECT_NE(names.find(std::string("Section39\0", 10)), std::string::npos);

    ini.Close();
    EXPECT_FALSE(ini.IsOpen());
    ini.Close();  // closing twice is harmless
}

TEST(IniAccessor, AClosedAccessorAnswersWithTheDefault)
{
    vessa::IniAccessor ini;
    EXPECT_EQ(ini.ReadString("A", "key", "fallback"), "fallback");
    // A null default comes back as an empty string.
    EXPECT_EQ(ini.ReadString("A", "key", nullptr), "");
}

TEST(IniAccessor, OpensAMissingFileAndReadsDefaults)
{
    zxtest::TempFolder temp;
    vessa::IniAccessor ini;
    // Opening a file that does not exist still succeeds; every read then gives its default.
    ASSERT_TRUE(ini.Open(temp.File("absent.ini")));
    EXPECT_EQ(ini.ReadString("A", "key", "fallback"), "fallback");
}

// Runs in a child process because the second Open fails an assertion that ends the process.
ZX_TEST_CHILD(ini_open_twice)
{
    vessa::IniAccessor ini;
    ini.Open("a.ini");
    ini.Open("a.ini");
    return 0;
}

TEST(IniAccessor, OpeningAnOpenAccessorStopsOnTheAssertion)
{
    zxtest::ProcessResult result = zxtest::RunChild("ini_open_twice", {{"VESSA_ASSERT_SILENT", "1"}});
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, vessa::kAssertExitCode);
    // The child must end with the assertion exit code and print the failed condition and the file
    // it is in.
    EXPECT_NE(result.output.find("!IsOpen(), file IniAccess, line 362"), std::string::npos) << result.output;
}

// ---- The deliverable's instance ----

ZX_TEST_CHILD(print_translation)
{
    std::printf("language=%s text=%s\n", vessa::KyMultiLang::Instance().GetLanguage().c_str(),
                vessa::KyMultiLang::Instance().Translate("Greeting").c_str());
    return 0;
}

TEST(KyMultiLang, InstanceReadsTheRunningProgramsFolderAndSystemLanguage)
{
    LanguageFolder folder;
    // The key is built from the system's own language id, so the copy chooses Testish on any
    // machine.
    folder.WriteIndex(vessa::LanguageIdKey(GetSystemDefaultLangID(), 4) + "=Testish\r\n");
    folder.WriteLanguage("Testish", "Greeting=Hallo from Testish\r\n");
    // The test program runs as copy.exe inside the prepared folder, so Instance() finds LangFiles
    // next to the running program.
    zxtest::ProcessResult result = zxtest::RunChildCopy(folder.Folder() + "copy.exe", "print_translation");
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_NE(result.output.find("language=Testish text=Hallo from Testish"), std::string::npos) << result.output;
}
