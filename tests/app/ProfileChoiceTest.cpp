// Profiles chosen in the running program's profile box that hold what no
// board should be set to, or that are no profile at all: a value outside
// its item's values, an item listed again and again, a file that cannot be
// read, a file with more records than any board has items. The bars take
// only what the profile may set, the user is told once, naming the
// profile, and Apply writes nothing else. Each test has a profile folder
// of its own: the program's folder, emptied for the test and given back
// after it.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "DialogFace.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "TestProfileFolder.h"
#include "WindowDriving.h"

namespace {

using namespace apptest;

constexpr DWORD kFsbId = 0x03010011;
constexpr DWORD kVcoreId = 0x03020012;
constexpr DWORD kDramId = 0x03020032;
constexpr DWORD kRatioId = 0x03060013;
// What the default board holds.
constexpr char kBoardFsb[] = "count=201\r\nvalue=33\r\n";
constexpr char kBoardVcore[] = "count=129\r\nvalue=56\r\n";

using Records = std::vector<std::pair<unsigned, int>>;

// The text of `key` as the program words it for the profile `name`.
std::string NoticeFor(const char* key, const std::string& name)
{
    std::string text = ProgramText(key);
    const size_t place = text.find("%1");
    if (place != std::string::npos)
        text.replace(place, 2, name);
    return text;
}

bool Holds(const std::string& boardText, const char* state)
{
    return boardText.find(state) != std::string::npos;
}

// The per-core ratios the board holds ("cores=..."); "" without them.
std::string CoresLine(const std::string& boardText)
{
    const size_t start = boardText.find("cores=");
    return start == std::string::npos ? std::string() : boardText.substr(start, boardText.find('\r', start) - start);
}

class ProfileChoice : public WindowDriving {
protected:
    bool StartsProgramAtSetUp() const override { return false; }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(WindowDriving::SetUp());
        ASSERT_TRUE(m_folder.Take());
    }
    void TearDown() override
    {
        WindowDriving::TearDown();
        m_folder.GiveBack();
    }

    std::string Profile(const std::string& name) const { return zxtest::JoinPath(m_folder.Path(), name + ".oc"); }
    void WriteProfile(const std::string& name, const std::string& bytes)
    {
        ASSERT_TRUE(zxtest::WriteWholeFile(Profile(name), bytes));
    }

    // Opens the profile box and clicks the entry `name`; returns once the
    // list is gone.
    void Choose(const std::string& name)
    {
        ASSERT_NO_FATAL_FAILURE(ClickEntry(name));
        ASSERT_TRUE(WaitFor([&] { return VisibleChild(m_main, "ListBox") == nullptr; }));
    }
    // Opens the profile box and clicks the entry `name`.
    void ClickEntry(const std::string& name)
    {
        ASSERT_TRUE(ClickAt(m_main, kProfileDropAt));
        HWND list = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (list = VisibleChild(m_main, "ListBox")) != nullptr; }));
        const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
        LRESULT index = 0;
        for (; index < count; ++index) {
            wchar_t text[256] = {};  // the list box answers another process in UTF-16 only
            SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
            if (std::wstring(text) == std::wstring(name.begin(), name.end()))
                break;
        }
        ASSERT_LT(index, count) << name << " is not listed";
        RECT item{};
        SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
        Click(list, POINT{10, (item.top + item.bottom) / 2});
    }

    // Expects the one notice `key` about the profile `name`, answers it, and
    // expects no second one.
    void ExpectNoticeOnce(const char* key, const std::string& name)
    {
        SCOPED_TRACE(key);
        HWND notice = WaitForAskDialog();
        ASSERT_NE(nullptr, notice) << "nothing was said";
        KeepWindowPicture(notice, std::string("notice-") + key + ".bmp");
        EXPECT_TRUE(AsksWith(notice, NoticeFor(key, name)));
        ASSERT_NO_FATAL_FAILURE(Answer(notice, "OK"));
        Settle();
        EXPECT_EQ(nullptr, ShownWindow(Pid(), "TAskDialog")) << "said twice";
    }

    TestProfileFolder m_folder;
};

// A value that is not one of its item's values is refused, never taken as
// the nearest end of the range: its bar keeps the BIOS value, the other
// values move their bars, the user is told once, and Apply writes only
// what was taken. Profile files and stored profiles alike.
TEST_F(ProfileChoice, AValueOutsideItsItemsValuesIsRefusedAndSaidOnce)
{
    const int allOnes = -1;
    struct Case {
        const char* what;
        std::string file;    // a profile file of this name, or
        const char* stored;  // the stored profile "Gaming" with these words
        Records records;
        bool movesABar;  // the DRAM voltage to 20
    };
    const Case cases[] = {
        {"file: out-of-list values beside a good one",
         "Odd",
         nullptr,
         {{kVcoreId, allOnes}, {kFsbId, 9999}, {kRatioId, 99}, {kDramId, 20}},
         true},
        {"file: nothing but a core voltage past its range", "Over", nullptr, {{kVcoreId, 5000}}, false},
        {"stored profile: a core voltage past its range",
         "Gaming",
         "0x00000001,0x03020012,5000,0x03010011,0xFFFFFFFF,0xFFFFFFFF",
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartShown([&c](RunningProgram& program) {
            if (c.stored != nullptr)
                program.Board().SetKey("0x05080002", "data.0", c.stored);
        }));
        if (c.stored == nullptr) {
            ASSERT_NO_FATAL_FAILURE(WriteProfile(c.file, zxtest::ProfileBytes(c.records)));
        }
        const std::string cores = CoresLine(m_program->Board().BoardText());
        ASSERT_FALSE(cores.empty());
        ASSERT_NO_FATAL_FAILURE(Choose(c.file));
        ASSERT_NO_FATAL_FAILURE(ExpectNoticeOnce("ProfileValuesLeftOut", c.file));
        EXPECT_EQ(c.movesABar, ApplyEnabled()) << "the bars moved otherwise than the profile may set them";
        if (c.movesABar) {
            ASSERT_NO_FATAL_FAILURE(ApplyAnswering("Yes"));
            EXPECT_TRUE(HasWrite(NewWrites(), kDramId, 20));
        }
        const std::string board = m_program->Board().BoardText();
        EXPECT_TRUE(Holds(board, kBoardVcore)) << board;
        EXPECT_TRUE(Holds(board, kBoardFsb)) << board;
        EXPECT_EQ(cores, CoresLine(board));
        EXPECT_EQ(FirstWriteOf(m_program->Board().Writes(), kVcoreId), -1);
        EXPECT_EQ(FirstWriteOf(m_program->Board().Writes(), kFsbId), -1);
    }
}

// On a board with one ratio for all cores, a profile whose only ratio record
// is outside the ratio's values is told as left out and moves no bar (a bar
// would take it as its lowest ratio, and Apply would write that to every
// core): Apply stays off and nothing is written. Files and a stored profile.
TEST_F(ProfileChoice, ARefusedRatioMovesNoBarWhereOneRatioServesAllCores)
{
    ASSERT_NO_FATAL_FAILURE(StartShown(
        [](RunningProgram& program) {
            program.Board().SetKey("0x05080002", "data.0", "0x00000001,0x03060013,99,0xFFFFFFFF");
        },
        "ratio-6core-single"));
    const std::string cores = CoresLine(m_program->Board().BoardText());
    ASSERT_EQ("cores=36,34,32,30,28,28", cores);
    std::vector<std::string> names = {"Gaming"};  // the stored profile
    for (const int ratio : {99, -5, 47}) {
        names.push_back("Ratio" + std::to_string(ratio));
        ASSERT_NO_FATAL_FAILURE(WriteProfile(names.back(), zxtest::ProfileBytes({{kRatioId, ratio}})));
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(Choose(name));
        ASSERT_NO_FATAL_FAILURE(ExpectNoticeOnce("ProfileValuesLeftOut", name));
        EXPECT_FALSE(ApplyEnabled()) << "a bar moved";
        EXPECT_TRUE(NewWrites().empty());
        EXPECT_EQ(cores, CoresLine(m_program->Board().BoardText()));
    }
}

// An item listed many times (a core voltage swept over its range in the
// most records a profile may hold) takes its first value: its bar moves
// once, Apply writes it once, and the user is told that the rest was left
// out.
TEST_F(ProfileChoice, ARepeatedItemTakesItsFirstValue)
{
    ASSERT_NO_FATAL_FAILURE(StartShown());
    Records sweep = {{kFsbId, 40}};
    for (int i = 0; sweep.size() < 4096; ++i)
        sweep.push_back({kVcoreId, 60 + i % 69});
    ASSERT_NO_FATAL_FAILURE(WriteProfile("Sweep", zxtest::ProfileBytes(sweep)));
    ASSERT_NO_FATAL_FAILURE(Choose("Sweep"));
    ASSERT_NO_FATAL_FAILURE(ExpectNoticeOnce("ProfileValuesLeftOut", "Sweep"));
    ASSERT_TRUE(ApplyEnabled());
    ASSERT_NO_FATAL_FAILURE(ApplyAnswering("Yes"));
    std::vector<std::string> written;  // the cores' ratios aside, written again for each core
    for (const std::string& write : NewWrites())
        if (FirstWriteOf({write}, kRatioId) < 0)
            written.push_back(write.substr(0, write.find(" mode=")));
    std::sort(written.begin(), written.end());
    EXPECT_EQ((std::vector<std::string>{"id=0x03010011 index=40", "id=0x03020012 index=60"}), written);
}

// A file that is no profile (a later version, a header cut short, a count
// above what any board has, a file past 2 GB) or that cannot be read changes
// nothing: the user is told, naming it, and the box lets go of it.
TEST_F(ProfileChoice, AProfileThatCannotBeReadIsSaidAndLetGo)
{
    ASSERT_NO_FATAL_FAILURE(StartShown());
    const ScreenPixels empty = CaptureSteady(m_main, kProfileTextArea);
    const Records many(4097, {kVcoreId, 60});
    ASSERT_NO_FATAL_FAILURE(WriteProfile("Later", zxtest::ProfileBytes({{kFsbId, 40}}, 2)));
    ASSERT_NO_FATAL_FAILURE(WriteProfile("Short", "KYOC\x01"));
    ASSERT_NO_FATAL_FAILURE(WriteProfile("Huge", zxtest::ProfileBytes(many)));
    ASSERT_NO_FATAL_FAILURE(WriteProfile("Overcounted", zxtest::ProfileBytes({{kFsbId, 40}}, 1, 4097)));
    // A good profile lengthened past 2 GB (sparse, so it costs no disk).
    ASSERT_NO_FATAL_FAILURE(WriteProfile("Vast", zxtest::ProfileBytes({{kFsbId, 40}})));
    ASSERT_TRUE(zxtest::ExtendSparse(Profile("Vast"), 0x86666666ull));
    ASSERT_NO_FATAL_FAILURE(WriteProfile("Locked", zxtest::ProfileBytes({{kFsbId, 40}})));
    // Held open by another program that shares it with nobody.
    HANDLE held = CreateFileA(Profile("Locked").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    for (const char* name : {"Later", "Short", "Huge", "Overcounted", "Vast", "Locked"}) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(Choose(name));
        ASSERT_NO_FATAL_FAILURE(ExpectNoticeOnce("ProfileUnreadable", name));
        const ScreenPixels shown = CaptureSteady(m_main, kProfileTextArea);
        if (shown != empty)
            SaveBitmap(shown, zxtest::JoinPath(zxtest::TestDir(), "profile-box-after-unreadable.bmp"));
        EXPECT_EQ(empty, shown) << "the box still names the profile";
        EXPECT_FALSE(ApplyEnabled());
        EXPECT_TRUE(NewWrites().empty());
    }
    CloseHandle(held);
}

}  // namespace

// How long the window takes over the choice of a large profile (each one
// sweeps the core voltage, or is too large to be one): from the click that
// opens the box until the profile's notice shows. Figures only, for
// scripts/measure-profile-choice.sh.
TEST_F(ProfileChoice, ChoiceTimes)
{
    const char* rounds = std::getenv("ZX_PROFILE_CHOICE_ROUNDS");
    if (rounds == nullptr)
        GTEST_SKIP() << "set ZX_PROFILE_CHOICE_ROUNDS to time profile choices (scripts/measure-profile-choice.sh)";
    ASSERT_NO_FATAL_FAILURE(StartShown());
    for (const size_t count : {64u, 1024u, 4096u, 50000u}) {
        Records sweep;
        for (size_t i = 0; i < count; ++i)
            sweep.push_back({kVcoreId, static_cast<int>(60 + i % 69)});
        const std::string name = "Sweep" + std::to_string(count);
        ASSERT_NO_FATAL_FAILURE(WriteProfile(name, zxtest::ProfileBytes(sweep)));
        std::vector<DWORD> times;
        for (int round = 0; round < std::max(1, std::atoi(rounds)); ++round) {
            const DWORD clicked = GetTickCount();
            ASSERT_NO_FATAL_FAILURE(ClickEntry(name));
            HWND notice = nullptr;
            ASSERT_TRUE(WaitFor([&] { return (notice = ShownWindow(Pid(), "TAskDialog")) != nullptr; }, 600000));
            times.push_back(GetTickCount() - clicked);
            ASSERT_NO_FATAL_FAILURE(Answer(notice, "OK"));
            ASSERT_TRUE(ClickAt(m_main, kUndoAt));
            Settle();
        }
        std::sort(times.begin(), times.end());
        std::printf("profile choice: %zu records: median %lu ms, slowest %lu ms (%zu rounds)\n", count,
                    static_cast<unsigned long>(times[times.size() / 2]), static_cast<unsigned long>(times.back()),
                    times.size());
    }
}
