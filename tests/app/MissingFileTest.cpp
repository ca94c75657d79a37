// A program file that start-up reads is missing or broken (a picture, or
// the language file that holds the texts shown on the way to a write or a
// profile): one message box names it (and the key a language file lacks)
// while no window of the program is left for a second start to bring up,
// and once the box is answered the program has ended.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "RunningProgram.h"
#include "TestFiles.h"
#include "TestPaths.h"

namespace {

using apptest::FindProcessWindow;
using apptest::RunningProgram;
using apptest::WaitFor;

std::string BoxText(HWND box)
{
    char text[2048] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // the message box's text control
    return text;
}

std::string Lower(std::string text)
{
    CharLowerBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

enum class Damage {
    Removed,
    Garbage,   // written with text that is neither a picture nor a language file
    Emptied,   // written empty
    LacksKey,  // a language file without the line of one key
};

// One program per case, each a test of its own so that shards share them.
struct MissingFileCase {
    const char* file;  // below the program folder
    Damage damage;
    const char* key = nullptr;  // the key a LacksKey file lacks
};

void PrintTo(const MissingFileCase& c, std::ostream* out)
{
    static const char* const kDamages[] = {"missing", "garbage", "empty", "without "};
    *out << c.file << " " << kDamages[static_cast<int>(c.damage)] << (c.key ? c.key : "");
}

// `file` without its line for `key`.
bool DropKey(const std::string& file, const std::string& key)
{
    std::string text;
    if (!zxtest::ReadWholeFile(file, text))
        return false;
    const size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos)
        return false;
    text.erase(at + 1, text.find('\n', at + 1) - at);
    return zxtest::WriteWholeFile(file, text);
}

bool Damaged(const std::string& file, const MissingFileCase& c)
{
    switch (c.damage) {
    case Damage::Removed:
        return DeleteFileA(file.c_str()) != FALSE;
    case Damage::Garbage:
        return zxtest::WriteWholeFile(file, "this is not a picture");
    case Damage::Emptied:
        return zxtest::WriteWholeFile(file, "");
    case Damage::LacksKey:
        return DropKey(file, c.key);
    }
    return false;
}

class ZendrixMissingFile : public ::testing::TestWithParam<MissingFileCase> {};

TEST_P(ZendrixMissingFile, OneMessageNamesTheFileAndTheProgramEndsWithoutWindows)
{
    const MissingFileCase& c = GetParam();
    zxtest::TempFolder copy;
    std::error_code error;
    std::filesystem::copy(zxtest::DistDir(), copy.Path(), std::filesystem::copy_options::recursive, error);
    ASSERT_FALSE(error) << error.message();
    ASSERT_TRUE(Damaged(copy.File(c.file), c));

    RunningProgram program;
    program.SetProgramFolder(copy.Path());
    ASSERT_TRUE(program.Start());
    const DWORD pid = program.Process().Id();
    HWND box = nullptr;
    // The box comes where start-up reads the file: as late as start-up takes.
    ASSERT_TRUE(WaitFor([&] { return (box = FindProcessWindow(pid, "#32770", "Zendrix")) != nullptr; },
                        apptest::kProgramLimitMs))
        << program.Describe();
    EXPECT_NE(std::string::npos, Lower(BoxText(box)).find(Lower(c.file))) << BoxText(box);
    if (c.key) {
        EXPECT_NE(std::string::npos, BoxText(box).find(std::string("\"") + c.key + "\"")) << BoxText(box);
    }
    EXPECT_EQ(nullptr, program.MainWindow());
    EXPECT_EQ(nullptr, program.ShadowWindow());
    EXPECT_EQ(nullptr, program.MessageWindow());
    EXPECT_EQ(nullptr, FindProcessWindow(pid, "TfrmTurboInfoMain"));

    // A second start meanwhile finds nothing to bring up and ends.
    zxtest::ProcessResult second = program.RunAgain();
    EXPECT_TRUE(second.started);
    EXPECT_FALSE(second.timedOut);
    EXPECT_EQ(nullptr, program.MainWindow());

    // One box: answered, the program ends.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD code = 1;
    ASSERT_TRUE(program.Process().Wait(apptest::kProgramLimitMs, &code)) << "a second message box?";
    EXPECT_EQ(0u, code);
}

constexpr char kEnglishFile[] = "LangFiles\\English\\English.ini";

INSTANTIATE_TEST_SUITE_P(
    Files, ZendrixMissingFile,
    ::testing::Values(MissingFileCase{"Resource\\Zendrix02.ico", Damage::Removed},  // the tray icon
                      MissingFileCase{"Resource\\Zendrix02.ico", Damage::Garbage},
                      MissingFileCase{"Resource\\forms\\TMainForm.SmallBk.png", Damage::Removed},  // a form picture
                      MissingFileCase{"Resource\\forms\\TMainForm.LargeBk.png", Damage::Garbage},
                      // sized at start-up, read when shown
                      MissingFileCase{"Resource\\forms\\TMainForm.GpuBk.png", Damage::Removed},
                      MissingFileCase{"Resource\\small_shadow002.png", Damage::Removed},  // a skin
                      MissingFileCase{"res\\big_bg\\big_bg_top.png", Damage::Removed},    // the monitor's face
                      // The language file: a question before a write, a
                      // notice on the way to a write or a profile, or a
                      // button that answers them could not be read.
                      MissingFileCase{kEnglishFile, Damage::Removed}, MissingFileCase{kEnglishFile, Damage::Emptied},
                      MissingFileCase{kEnglishFile, Damage::Garbage},
                      MissingFileCase{kEnglishFile, Damage::LacksKey, "AskContinue"},
                      MissingFileCase{kEnglishFile, Damage::LacksKey, "No"},
                      MissingFileCase{kEnglishFile, Damage::LacksKey, "OK"},
                      MissingFileCase{kEnglishFile, Damage::LacksKey, "ProfileValuesLeftOut"},
                      MissingFileCase{kEnglishFile, Damage::LacksKey, "WriteFailed"},
                      MissingFileCase{kEnglishFile, Damage::LacksKey, "ReplaceProfile"}));

}  // namespace
