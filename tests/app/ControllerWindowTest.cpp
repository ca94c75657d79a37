// The running program driven through its window as the user drives it:
// a bar's step button, Apply with its confirmation (No, then Yes), Undo,
// and a profile chosen in the profile box. Mouse messages go to the real
// controls; the board's call log and the service stand-in show what
// reached the hardware.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "DialogFace.h"
#include "TestPaths.h"
#include "WindowDriving.h"

namespace {

using namespace apptest;

constexpr int kBoardFsbIndex = 33;  // the default board's
constexpr DWORD kFsbId = 0x03010011;
constexpr DWORD kVcoreId = 0x03020012;
constexpr int kBoardVcoreIndex = 56;  // the default board's
constexpr int kTabTop = 245;
constexpr POINT kRatioTabAt{176 + 40, kTabTop + 12};

TEST_F(WindowDriving, StepApplyNoThenYesWritesOnceAndUndoRereads)
{
    EXPECT_FALSE(ApplyEnabled());  // nothing pending at start-up
    // Another program's change: the bars reread, nothing becomes pending.
    PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("WM_MEROVAN_BROADCAST_MESSAGE"), 0x2355, 0);
    Settle();
    EXPECT_FALSE(ApplyEnabled());
    ASSERT_TRUE(ClickAt(m_main, kFsbStepDownAt));
    ASSERT_TRUE(WaitFor([&] { return ApplyEnabled(); }));
    EXPECT_TRUE(NewWrites().empty());

    ASSERT_NO_FATAL_FAILURE(ApplyAnswering("No"));
    EXPECT_TRUE(NewWrites().empty());
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_FALSE(HasNotifyRequest());
    std::string expected = m_program->Board().BoardText();
    const std::string fsbBefore = "count=201\r\nvalue=33\r\n";
    const size_t fsb = expected.find(fsbBefore);
    ASSERT_NE(std::string::npos, fsb);
    expected.replace(fsb, fsbBefore.size(), "count=201\r\nvalue=32\r\n");

    ASSERT_NO_FATAL_FAILURE(ApplyAnswering("Yes"));
    // The FSB alone changed on the board (the per-core ratios are written
    // again with every list that carries them, unchanged).
    EXPECT_TRUE(HasWrite(NewWrites(), kFsbId, 32));
    EXPECT_EQ(expected, m_program->Board().BoardText());
    EXPECT_TRUE(HasNotifyRequest());
    EXPECT_FALSE(ApplyEnabled());

    // Undo brings the bar back to what the BIOS holds (32): one step up then
    // means 33, which Apply writes.
    ASSERT_TRUE(ClickAt(m_main, kFsbStepDownAt));
    ASSERT_TRUE(WaitFor([&] { return ApplyEnabled(); }));
    ASSERT_TRUE(ClickAt(m_main, kUndoAt));
    ASSERT_TRUE(WaitFor([&] { return !ApplyEnabled(); }));
    ASSERT_TRUE(ClickAt(m_main, kFsbStepUpAt));
    ASSERT_TRUE(WaitFor([&] { return ApplyEnabled(); }));
    ASSERT_NO_FATAL_FAILURE(ApplyAnswering("Yes"));
    EXPECT_TRUE(HasWrite(NewWrites(), kFsbId, kBoardFsbIndex)) << "Undo did not reread the FSB";
}

TEST_F(WindowDriving, ChosenProfileMovesBarsAndWritesOnlyAtApply)
{
    ASSERT_TRUE(ClickAt(m_main, kProfileDropAt));
    HWND list = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (list = VisibleChild(m_main, "ListBox")) != nullptr; }));
    ASSERT_GE(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);  // the board's three stored profiles first
    Click(list, POINT{10, 3});                            // "Gaming": FSB 40
    ASSERT_TRUE(WaitFor([&] { return ApplyEnabled(); }));
    Settle();
    EXPECT_TRUE(NewWrites().empty());
    EXPECT_FALSE(HasNotifyRequest());

    ASSERT_NO_FATAL_FAILURE(ApplyAnswering("Yes"));
    EXPECT_TRUE(HasWrite(NewWrites(), kFsbId, 40));
}

class ItemsWithoutValues : public WindowDriving {
protected:
    bool StartsProgramAtSetUp() const override { return false; }
};

// Items whose descriptors list no values (a string item without strings,
// number items with a value count of -1 or 0) get no bar: the window starts,
// opens its pages, and Apply writes only what the user moved.
TEST_F(ItemsWithoutValues, GetNoBarAndApplyWritesOnlyTheMovedBar)
{
    ASSERT_NO_FATAL_FAILURE(StartShown([](RunningProgram& program) {
        program.Board().SetKey("0x03080018", "fail", "values");
        program.Board().SetKey("0x03020015", "fail", "values");
        program.Board().SetKey("0x03020016", "count", "0");
        // A DRAM item: the expert group, where the string item would go.
        program.Board().SetKey("0x03020033", "name", "DRAM Termination");
        program.Board().SetKey("0x03020033", "base", "1200");
        program.Board().SetKey("0x03020033", "step", "20");
        program.Board().SetKey("0x03020033", "count", "41");
        program.Board().SetKey("0x03020033", "value", "3");
    }));
    RECT client{};
    GetClientRect(m_main, &client);
    const LONG collapsed = client.bottom;
    ASSERT_TRUE(ClickAt(m_main, kMoreSettingAt));
    ASSERT_TRUE(WaitFor([&] {
        GetClientRect(m_main, &client);
        return client.bottom > collapsed;
    })) << "the pages did not open";
    Settle();
    ASSERT_TRUE(ClickAt(m_main, kMoreSettingAt));
    ASSERT_TRUE(WaitFor([&] {
        GetClientRect(m_main, &client);
        return client.bottom == collapsed;
    }));
    ASSERT_TRUE(ClickAt(m_main, kFsbStepDownAt));
    ASSERT_TRUE(WaitFor([&] { return ApplyEnabled(); }));
    ASSERT_NO_FATAL_FAILURE(ApplyAnswering("Yes"));
    const std::vector<std::string> writes = NewWrites();
    EXPECT_TRUE(HasWrite(writes, kFsbId, kBoardFsbIndex - 1)) << testing::PrintToString(writes);
    for (const std::string& write : writes)
        EXPECT_TRUE(write.rfind("id=0x03010011 ", 0) == 0 || write.rfind("id=0x03060013 ", 0) == 0) << write;
    EXPECT_TRUE(m_program->Process().IsRunning());
    EXPECT_EQ(nullptr, FindProcessWindow(Pid(), "#32770")) << "a message box shows";
}

using ItemsOfMillionsOfValues = ItemsWithoutValues;

// An FSB item of 2^31 - 1 values and a core voltage of a hundred million:
// the program starts without a word, and both bars step and apply.
TEST_F(ItemsOfMillionsOfValues, GetWorkingBars)
{
    ASSERT_NO_FATAL_FAILURE(StartShown([](RunningProgram& program) {
        program.Board().SetKey("0x03010011", "count", "2147483647");
        program.Board().SetKey("0x03020012", "count", "100000000");
    }));
    EXPECT_EQ(nullptr, FindProcessWindow(Pid(), "#32770")) << "a message box shows";
    ASSERT_TRUE(ClickAt(m_main, kFsbStepUpAt));
    ASSERT_TRUE(WaitFor([&] { return ApplyEnabled(); }));
    ASSERT_NO_FATAL_FAILURE(ApplyAnswering("Yes"));
    EXPECT_TRUE(HasWrite(NewWrites(), kFsbId, kBoardFsbIndex + 1));
    ASSERT_TRUE(ClickAt(m_main, kVcoreStepUpAt));
    EXPECT_TRUE(WaitFor([&] { return ApplyEnabled(); }));
    EXPECT_TRUE(m_program->Process().IsRunning());
    EXPECT_EQ(nullptr, FindProcessWindow(Pid(), "#32770")) << "a message box shows";
}

// A core selector of 2^31 - 1 values: only the cores a selector value
// can name (below 255, which selects all cores) are read; the program
// starts and never selects past them.
TEST_F(ItemsOfMillionsOfValues, ACoreSelectorNamesOnlyTheCoresItsValuesCanSelect)
{
    ASSERT_NO_FATAL_FAILURE(StartShown([](RunningProgram& program) {
        // The core selector claims 2^31 - 1 cores; the ratio item, which
        // would list one value per core, gives one for all.
        program.Board().SetKey("0x030600F0", "count", "2147483647");
        program.Board().RemoveSection("0x03060013");
        for (const auto& [key, value] : {std::pair<const char*, const char*>{"name", "CPU Ratio"},
                                         {"info", "28"},
                                         {"base", "60"},
                                         {"exponent", "-1"},
                                         {"step", "5"},
                                         {"count", "47"},
                                         {"value", "28"}})
            program.Board().SetKey("0x03060013", key, value);
    }));
    EXPECT_EQ(nullptr, FindProcessWindow(Pid(), "#32770")) << "a message box shows";
    EXPECT_TRUE(m_program->Process().IsRunning());
    for (const std::string& write : m_program->Board().Writes()) {
        int index = -1;
        if (std::sscanf(write.c_str(), "id=0x030600F0 index=%d", &index) == 1) {
            EXPECT_LE(index, 255) << write;
        }
    }
}

// The signature quit ends the program while Apply's question waits for
// the user: the question's loop passes it on, and nothing is written.
TEST_F(WindowDriving, QuitEndsTheProgramWhileAQuestionIsOpen)
{
    ASSERT_TRUE(ClickAt(m_main, kFsbStepUpAt));
    ASSERT_TRUE(WaitFor([&] { return ApplyEnabled(); }));
    ASSERT_TRUE(ClickAt(m_main, kApplyAt));
    ASSERT_NE(nullptr, WaitForAskDialog());
    PostMessageA(m_main, WM_USER, 0x55, 0);
    DWORD code = 1;
    ASSERT_TRUE(m_program->Process().Wait(kWaitLimitMs, &code)) << "the quit was lost in the question";
    EXPECT_EQ(0u, code);
    EXPECT_TRUE(NewWrites().empty());
}

// The profile box shows the chosen name in bold Arial, 11 pixels high,
// in its near-white, centred in its text area.
constexpr TextLooks kProfileNameLooks{-11, FW_BOLD, RGB(255, 255, 251), DT_EXPANDTABS | DT_LEFT, true};

// The box keeps the chosen profile's name through the choice itself (the
// bars it moves), Apply's reread and an Undo that moves no bar; the user's
// step click clears it, and the Undo after that leaves it cleared.
TEST_F(WindowDriving, ProfileBoxNamesTheChoiceUntilTheUserMovesABar)
{
    const ScreenPixels empty = CaptureSteady(m_main, kProfileTextArea);
    const ScreenPixels named = DrawnText("Gaming", kProfileNameLooks, empty);  // the board's first stored profile
    ASSERT_NE(empty, named);
    const auto shows = [&](const ScreenPixels& expected) {
        Settle();
        return CaptureSteady(m_main, kProfileTextArea) == expected;
    };

    ASSERT_TRUE(ClickAt(m_main, kProfileDropAt));
    HWND list = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (list = VisibleChild(m_main, "ListBox")) != nullptr; }));
    Click(list, POINT{10, 3});
    ASSERT_TRUE(WaitFor([&] { return ApplyEnabled(); }));
    KeepWindowPicture(m_main, "profile-box-named.bmp");
    EXPECT_TRUE(shows(named)) << "the choice cleared the box";

    ASSERT_NO_FATAL_FAILURE(ApplyAnswering("Yes"));
    ASSERT_TRUE(HasWrite(NewWrites(), kFsbId, 40));
    EXPECT_TRUE(shows(named)) << "Apply's reread cleared the box";
    ASSERT_TRUE(ClickAt(m_main, kUndoAt));
    EXPECT_TRUE(shows(named)) << "an Undo that moved no bar cleared the box";

    ASSERT_TRUE(ClickAt(m_main, kFsbStepDownAt));
    ASSERT_TRUE(WaitFor([&] { return ApplyEnabled(); }));
    KeepWindowPicture(m_main, "profile-box-cleared.bmp");
    EXPECT_TRUE(shows(empty)) << "the step click left the name";
    ASSERT_TRUE(ClickAt(m_main, kUndoAt));
    ASSERT_TRUE(WaitFor([&] { return !ApplyEnabled(); }));
    EXPECT_TRUE(shows(empty)) << "Undo brought a name back";
}

// A CPU ratio write of the board's call log, with the core the selector
// named for it (-1: all cores).
struct CoreRatioWrite {
    int core;
    int index;
};

// The CPU ratio writes among `writes` (the board's item writes, the core
// selector's among them) from position `from` on.
std::vector<CoreRatioWrite> CoreRatioWrites(const std::vector<std::string>& writes, size_t from)
{
    constexpr int kAllCores = 255;
    std::vector<CoreRatioWrite> found;
    int core = -1;
    for (size_t i = 0; i < writes.size(); ++i) {
        unsigned id = 0;
        int index = 0;
        if (std::sscanf(writes[i].c_str(), "id=0x%x index=%d", &id, &index) != 2)
            continue;
        if (id == 0x030600F0)
            core = index == kAllCores ? -1 : index;
        else if (id == 0x03060013 && i >= from)
            found.push_back({core, index});
    }
    return found;
}

struct UnreadCoreCase {
    const char* board;
    bool ratioPageShowsEveryCore;  // the plain ratio page: a bar per core side by side
};

void PrintTo(const UnreadCoreCase& c, std::ostream* out)
{
    *out << c.board;
}

class UnreadCore : public WindowDriving, public ::testing::WithParamInterface<UnreadCoreCase> {
protected:
    bool StartsProgramAtSetUp() const override { return false; }

    // The board's cores as they are before anything is applied.
    static constexpr int kCores[] = {36, 34, 99, 28};

    // Starts the program on the case's board with core 2 unread.
    void StartWithUnreadCore()
    {
        ASSERT_NO_FATAL_FAILURE(StartShown(
            [](RunningProgram& program) {
                program.Board().SetKey("0x03060013", "cores", "36,34,99,28");
                // The core-unlock feature off: switched on, it sets the ratios itself.
                program.Board().SetKey("0x00060009", "value", "0x02");
            },
            GetParam().board));
    }
    // Apply, Yes; the writes from call log position `from` on.
    std::vector<std::string> ApplyYes(size_t& from)
    {
        from = m_program->Board().Writes().size();
        EXPECT_TRUE(WaitFor([&] { return ApplyEnabled(); }));
        ApplyAnswering("Yes");
        EXPECT_TRUE(WaitFor([&] { return !ApplyEnabled(); }));
        return m_program->Board().Writes();
    }
};

// Core 2 reports an index its ratio item does not have. The user moves
// the core voltage one step and applies: the voltage is written, core 2
// is not written at all, and every other core that is written gets its own
// ratio back (never its neighbour's). On the plain ratio page the unread
// bar cannot be moved either.
TEST_P(UnreadCore, AVoltageStepWritesNoCoreButTheReadOnes)
{
    ASSERT_NO_FATAL_FAILURE(StartWithUnreadCore());
    if (GetParam().ratioPageShowsEveryCore) {
        ASSERT_TRUE(ClickAt(m_main, kMoreSettingAt));
        Settle();
        ASSERT_TRUE(ClickAt(m_main, kRatioTabAt));
        Settle();
        KeepWindowPicture(m_main, "unread-core-ratio-page.bmp");
        Click(m_main, POINT{262 + 90 * 2 + 10, 334 + 5});  // near the top of core 2's track
        Click(m_main, POINT{262 + 90 * 2 + 10, 334 + 150});
        Settle();
        EXPECT_FALSE(ApplyEnabled()) << "the unread core's bar moved";
        ASSERT_TRUE(ClickAt(m_main, kMoreSettingAt));  // collapsed again: Apply in its place
        Settle();
    }
    ASSERT_TRUE(ClickAt(m_main, kVcoreStepUpAt));
    size_t from = 0;
    const std::vector<std::string> writes = ApplyYes(from);
    const std::vector<std::string> applied(writes.begin() + from, writes.end());
    SCOPED_TRACE(testing::PrintToString(applied));
    EXPECT_TRUE(HasWrite(applied, kVcoreId, kBoardVcoreIndex + 1));
    for (const CoreRatioWrite& write : CoreRatioWrites(writes, from)) {
        EXPECT_NE(2, write.core) << "the unread core was written " << write.index;
        if (write.core >= 0) {
            EXPECT_EQ(kCores[write.core], write.index) << "core " << write.core;
        }
    }
    EXPECT_NE(std::string::npos, m_program->Board().BoardText().find("cores=36,34,99,28\r\n"));
}

// The board's first stored profile ("Gaming") names one ratio, 32, which
// every core takes; the unread core's bar does not move and Apply leaves
// that core alone.
TEST_P(UnreadCore, AStoredProfileWritesNoUnreadCore)
{
    ASSERT_NO_FATAL_FAILURE(StartWithUnreadCore());
    ASSERT_TRUE(ClickAt(m_main, kProfileDropAt));
    HWND list = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (list = VisibleChild(m_main, "ListBox")) != nullptr; }));
    Click(list, POINT{10, 3});
    size_t from = 0;
    const std::vector<std::string> writes = ApplyYes(from);
    SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(writes.begin() + from, writes.end())));
    std::vector<int> written;
    for (const CoreRatioWrite& write : CoreRatioWrites(writes, from)) {
        EXPECT_NE(2, write.core) << "the unread core was written " << write.index;
        EXPECT_EQ(32, write.index) << "core " << write.core;
        written.push_back(write.core);
    }
    for (int core : {0, 1, 3})
        EXPECT_NE(written.end(), std::find(written.begin(), written.end(), core)) << "core " << core;
    EXPECT_NE(std::string::npos, m_program->Board().BoardText().find("cores=32,32,99,32\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Boards, UnreadCore,
                         ::testing::Values(UnreadCoreCase{"default", false}, UnreadCoreCase{"ratio-no-f9", true}),
                         [](const ::testing::TestParamInfo<UnreadCoreCase>& info) {
                             std::string name = info.param.board;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The maker's calibration tool is told to calibrate after an Apply that
// wrote, on a BIOS of information level 3 or above only: never after a No,
// never on level 2.
class CalibrationNotice : public WindowDriving, public ::testing::WithParamInterface<const char*> {
protected:
    bool StartsProgramAtSetUp() const override { return false; }
    static constexpr char kKey[] = "Software\\Merovan\\Brannock3\\Advance";
    static constexpr char kValue[] = "CalibrationNeeded";

    static void Forget()
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
            return;
        RegDeleteValueA(key, kValue);
        RegCloseKey(key);
    }
    // The value's type and data; false without it.
    static bool Read(DWORD& type, DWORD& data)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return false;
        DWORD size = sizeof data;
        const bool read =
            RegQueryValueExA(key, kValue, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) == ERROR_SUCCESS &&
            size == sizeof data;
        RegCloseKey(key);
        return read;
    }
};

TEST_P(CalibrationNotice, IsWrittenAfterAnAppliedChangeAtLevelThreeOnly)
{
    const bool level3 = std::string(GetParam()) == "default";
    Forget();
    ASSERT_NO_FATAL_FAILURE(StartShown({}, GetParam()));
    ASSERT_TRUE(ClickAt(m_main, kFsbStepDownAt));
    ASSERT_TRUE(WaitFor([&] { return ApplyEnabled(); }));
    ASSERT_NO_FATAL_FAILURE(ApplyAnswering("No"));
    DWORD type = 0;
    DWORD data = 0;
    EXPECT_FALSE(Read(type, data)) << "written after a No";

    ASSERT_NO_FATAL_FAILURE(ApplyAnswering("Yes"));
    ASSERT_TRUE(HasWrite(NewWrites(), kFsbId, kBoardFsbIndex - 1));
    if (level3) {
        ASSERT_TRUE(Read(type, data)) << "not written at level 3";
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
        EXPECT_EQ(1u, data);
    } else {
        EXPECT_FALSE(Read(type, data)) << "written at level 2";
    }
    StopProgram();
    Forget();
}

INSTANTIATE_TEST_SUITE_P(InformationLevels, CalibrationNotice, ::testing::Values("default", "info-level-2"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// With values pending, Save Profile only warns, at the window's left + 170
// and top + 40 also when the pages are open; the save dialog never opens.
TEST_F(WindowDriving, SaveProfileWarnsWhilePending)
{
    ASSERT_TRUE(ClickAt(m_main, kMoreSettingAt));
    ASSERT_TRUE(ClickAt(m_main, kFsbStepDownAt));
    ASSERT_TRUE(WaitFor([&] { return ApplyEnabled(); }));
    ASSERT_TRUE(ClickAt(m_main, kSaveProfileAt));
    HWND warning = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (warning = ShownWindow(Pid(), "TAskDialog")) != nullptr; }));
    RECT window{};
    RECT dialog{};
    GetWindowRect(m_main, &window);
    GetWindowRect(warning, &dialog);
    EXPECT_EQ(window.left + 170, dialog.left);
    EXPECT_EQ(window.top + 40, dialog.top);
    HWND ok = DialogButton(warning, "OK");
    ASSERT_NE(nullptr, ok);
    WaitUntilDialogTakesInput();
    Click(ok, POINT{5, 5});
    ASSERT_TRUE(WaitFor([&] { return ShownWindow(Pid(), "TAskDialog") == nullptr; }));
    Settle();
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_TRUE(NewWrites().empty());
}

// The core-unlock switch (on at start-up on this board) turned off while
// the BIOS refuses every core selection: no core's saved ratio can be put
// back, so the switch stays on (the turbo bit too) and the window names the
// cores; once the selector takes writes again, off puts every ratio back.
TEST_F(WindowDriving, CoreUnlockOffThatCannotRestoreTheCoresStaysOnAndSaysSo)
{
    constexpr POINT kCoreUnlockOffAt{231 + 132 + 41 + 20, 300 + 1 + 9};
    // The on button: checked or not (the off button under the mouse shows
    // its hover face either way).
    constexpr RECT kCoreUnlockSwitch{231 + 132, 300 + 1, 231 + 132 + 41, 300 + 1 + 18};
    ASSERT_TRUE(ClickAt(m_main, kMoreSettingAt));
    Settle();
    ASSERT_TRUE(ClickAt(m_main, kRatioTabAt));
    Settle();
    std::string board = m_program->Board().BoardText();
    ASSERT_NE(std::string::npos, board.find("cores=36,36,30,30\r\n")) << "the core unlock did not start";
    const ScreenPixels on = CaptureSteady(m_main, kCoreUnlockSwitch);

    // The board as it is, its core selector refusing writes.
    m_program->Board().SetKey("0x03060013", "cores", "36,36,30,30");
    m_program->Board().SetKey("0x030600F0", "fail", "write");
    ASSERT_TRUE(m_program->Board().Rewrite());
    NewWrites();
    ASSERT_TRUE(ClickAt(m_main, kCoreUnlockOffAt));
    HWND notice = WaitForAskDialog();
    ASSERT_NE(nullptr, notice) << "nothing said";
    KeepWindowPicture(notice, "core-unlock-not-restored.bmp");
    std::string cores = ProgramText("Cores");
    cores.replace(cores.find("%1"), 2, "1, 2, 3, 4");
    std::string told = ProgramText("CoreUnlockNotRestored");
    told.replace(told.find("%1"), 2, cores);
    EXPECT_TRUE(AsksWith(notice, told));
    ASSERT_NO_FATAL_FAILURE(Answer(notice, "OK"));
    Settle();
    const ScreenPixels shown = CaptureSteady(m_main, kCoreUnlockSwitch);
    if (shown != on)
        KeepWindowPicture(m_main, "core-unlock-switch-shows-off.bmp");
    EXPECT_EQ(on, shown) << "the switch shows off while the cores keep the feature's ratios";
    EXPECT_FALSE(HasWrite(NewWrites(), 0x00060009, 2)) << "the turbo bit went off";
    board = m_program->Board().BoardText();
    EXPECT_NE(std::string::npos, board.find("cores=36,36,30,30\r\n")) << board;

    m_program->Board().SetKey("0x030600F0", "fail", "");
    ASSERT_TRUE(m_program->Board().Rewrite());
    ASSERT_TRUE(ClickAt(m_main, kCoreUnlockOffAt));
    ASSERT_TRUE(
        WaitFor([&] { return m_program->Board().BoardText().find("cores=36,34,30,28\r\n") != std::string::npos; }));
    Settle();
    EXPECT_TRUE(HasWrite(NewWrites(), 0x00060009, 2));
    EXPECT_NE(on, CaptureSteady(m_main, kCoreUnlockSwitch)) << "the switch does not show off";
    EXPECT_EQ(nullptr, ShownWindow(Pid(), "TAskDialog"));
}

}  // namespace
