// The core-unlock monitor of the running program as the user and the other
// windows meet it: where it appears, the state passed between the monitor,
// the message window and the main window (read from the movie stand-in's
// log and the board's writes), and how it closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "DialogFace.h"
#include "RunningProgram.h"
#include "MovieLog.h"
#include "TestFiles.h"
#include "TestPaths.h"

namespace {

using apptest::RunningProgram;
using apptest::WaitFor;

constexpr UINT kToMain = WM_USER + 39;
constexpr UINT kToMonitor = WM_USER + 40;
constexpr char kSettingsKey[] = "Software\\Merovan\\Zendrix";

// The turbo switch's writes, as the board logs them.
std::string TurboSwitchWrite(int value)
{
    return "id=0x00060009 index=" + std::to_string(value) + " mode=1 result=1";
}

struct MovieSearch {
    HWND owner;
    HWND found;
    LONG area;
};

struct OwnedWindows {
    HWND owner;
    std::vector<HWND> found;
};

BOOL CALLBACK TakeOwnedWindow(HWND window, LPARAM data)
{
    auto* owned = reinterpret_cast<OwnedWindows*>(data);
    if (GetWindow(window, GW_OWNER) == owned->owner)
        owned->found.push_back(window);
    return TRUE;
}

BOOL CALLBACK LargerOwnedWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<MovieSearch*>(data);
    RECT r{};
    GetWindowRect(window, &r);
    const LONG area = (r.right - r.left) * (r.bottom - r.top);
    if (GetWindow(window, GW_OWNER) == search->owner && area > search->area) {
        search->found = window;
        search->area = area;
    }
    return TRUE;
}

class ZendrixMonitor : public testing::Test {
protected:
    void SetUp() override
    {
        m_log = m_folder.File("flashobj.log");
        m_program.SetEnvironment("FLASHOBJ_LOG", m_log);
    }
    void TearDown() override
    {
        if (m_program.Process().IsRunning()) {
            EXPECT_TRUE(m_program.Quit());
        }
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            RegDeleteValueA(key, "BeTurboMonitor");
            RegCloseKey(key);
        }
    }
    void Start() { ASSERT_TRUE(m_program.StartAndWaitForWindow()) << m_program.Describe(); }
    HWND Monitor()
    {
        return apptest::FindProcessWindow(m_program.Process().Id(), "TfrmTurboInfoMain", "Turbo Info Main");
    }
    bool MonitorVisible()
    {
        HWND monitor = Monitor();
        return monitor != nullptr && IsWindowVisible(monitor);
    }
    std::vector<std::string> MovieCalls() const { return apptest::MovieCalls(m_log); }
    std::string LastSetEnable() const
    {
        const std::vector<std::string> calls = MovieCalls();
        auto last = std::find_if(calls.rbegin(), calls.rend(),
                                 [](const std::string& call) { return call.compare(0, 10, "setEnable=") == 0; });
        return last == calls.rend() ? std::string() : *last;
    }
    bool LoggedCallOut(const std::string& text) const
    {
        return !zxtest::LinesContaining(m_log, "callout text=" + text + " ").empty();
    }
    size_t CountWrites(const std::string& write)
    {
        const std::vector<std::string> writes = m_program.Board().Writes();
        return static_cast<size_t>(std::count(writes.begin(), writes.end(), write));
    }
    // The animation's movie window: the larger of the monitor's two.
    HWND AnimationWindow()
    {
        MovieSearch search{Monitor(), nullptr, 0};
        EnumWindows(&LargerOwnedWindow, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // How many of the monitor's movie windows (animation, close button) show.
    size_t VisibleMovies()
    {
        OwnedWindows owned{Monitor(), {}};
        EnumWindows(&TakeOwnedWindow, reinterpret_cast<LPARAM>(&owned));
        return static_cast<size_t>(
            std::count_if(owned.found.begin(), owned.found.end(), [](HWND w) { return IsWindowVisible(w) != FALSE; }));
    }

    zxtest::TempFolder m_folder;
    std::string m_log;
    RunningProgram m_program;
};

TEST_F(ZendrixMonitor, AppearsAtTheWorkAreasLowerRightWithTheSwitchOn)
{
    Start();
    ASSERT_TRUE(WaitFor([&] { return MonitorVisible(); }));
    HWND monitor = Monitor();
    RECT workArea{}, bounds{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    GetWindowRect(monitor, &bounds);
    EXPECT_EQ(workArea.right, bounds.right);
    EXPECT_EQ(workArea.bottom, bounds.bottom);
    EXPECT_NE(0, GetWindowLongA(monitor, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(0, GetWindowLongA(monitor, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME));
    // The animation shows over the window at its place.
    HWND animation = AnimationWindow();
    ASSERT_NE(nullptr, animation);
    EXPECT_TRUE(IsWindowVisible(animation));
    RECT movie{};
    GetWindowRect(animation, &movie);
    EXPECT_EQ(bounds.left + 5, movie.left);
    EXPECT_EQ(bounds.top + 20, movie.top);
    EXPECT_EQ(121, movie.right - movie.left);
    EXPECT_EQ(120, movie.bottom - movie.top);

    // The board's turbo bit is on: the switch went on, the movie was told,
    // and its answer refreshed the four cores.
    EXPECT_EQ(1u, CountWrites(TurboSwitchWrite(0x12)));
    ASSERT_TRUE(WaitFor([&] { return LoggedCallOut("on nosend"); }));
    const std::vector<std::string> calls = MovieCalls();
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), "setCores=4"));
    EXPECT_EQ("setEnable=1", LastSetEnable());
    ASSERT_TRUE(WaitFor([&] {
        const auto now = MovieCalls();
        return std::any_of(now.begin(), now.end(), [](const std::string& c) { return c.rfind("setBar=3", 0) == 0; });
    })) << testing::PrintToString(MovieCalls());
}

// The figures of core `core` the movie got so far, in order.
std::vector<int> CoreFigures(const std::vector<std::string>& calls, int core)
{
    std::vector<int> figures;
    for (const std::string& call : calls) {
        if (call.compare(0, 9, "setRatio=") != 0)
            continue;
        const int value = std::stoi(call.substr(9));
        if (value / 1000 == core)
            figures.push_back(value);
    }
    return figures;
}

// In the tray with the monitor refreshing, the program leaves the BIOS
// alone: the cores are measured through their registers, and the core count
// is the one read at start-up. The monitor still gets every core's ratio
// (the machine's core 0 runs at its turbo limit 24x, the others at 20x).
TEST_F(ZendrixMonitor, LeavesTheBiosAloneWhileItRefreshesAtRest)
{
    Start();
    ASSERT_TRUE(WaitFor([&] { return MonitorVisible() && LoggedCallOut("on nosend"); }));
    ASSERT_TRUE(WaitFor([&] { return !CoreFigures(MovieCalls(), 3).empty(); })) << testing::PrintToString(MovieCalls());
    ASSERT_FALSE(IsWindowVisible(m_program.MainWindow())) << "the main window should be in the tray";

    const size_t biosCallsBefore = m_program.Board().LogLines().size();
    const size_t refreshesBefore = CoreFigures(MovieCalls(), 3).size();
    constexpr size_t kRefreshesAtRest = 3;  // a second apart
    ASSERT_TRUE(WaitFor([&] { return CoreFigures(MovieCalls(), 3).size() >= refreshesBefore + kRefreshesAtRest; }))
        << "the monitor stopped refreshing";

    const std::vector<std::string> lines = m_program.Board().LogLines();
    const std::vector<std::string> atRest(lines.begin() + static_cast<std::ptrdiff_t>(biosCallsBefore), lines.end());
    EXPECT_TRUE(atRest.empty()) << atRest.size() << " BIOS library calls at rest, the first: "
                                << testing::PrintToString(std::vector<std::string>(
                                       atRest.begin(), atRest.begin() + std::min<std::ptrdiff_t>(atRest.size(), 5)));
    const std::vector<std::string> calls = MovieCalls();
    const int expected[] = {240, 1200, 2200, 3200};
    for (int core = 0; core < 4; ++core) {
        const std::vector<int> figures = CoreFigures(calls, core);
        ASSERT_FALSE(figures.empty()) << "core " << core;
        EXPECT_EQ(expected[core], figures.back()) << "core " << core;
    }
    EXPECT_TRUE(CoreFigures(calls, 4).empty()) << "figures for a core the board does not have";
}

TEST_F(ZendrixMonitor, TheSwitchGoesFromEachWindowToTheOther)
{
    Start();
    ASSERT_TRUE(WaitFor([&] { return MonitorVisible() && LoggedCallOut("on nosend"); }));
    HWND messageWindow = m_program.MessageWindow();

    // The user clicks the movie's switch: off reaches the board, the main
    // window and, through its bar, the movie again without a loop.
    HWND animation = AnimationWindow();
    ASSERT_NE(nullptr, animation);
    PostMessageA(animation, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 5));
    PostMessageA(animation, WM_LBUTTONUP, 0, MAKELPARAM(20, 5));
    ASSERT_TRUE(WaitFor([&] { return CountWrites(TurboSwitchWrite(0x02)) == 1; }));
    EXPECT_TRUE(LoggedCallOut("off"));
    ASSERT_TRUE(WaitFor([&] { return LastSetEnable() == "setEnable=0"; }))
        << testing::PrintToString(zxtest::ReadLines(m_log))
        << "\nboard writes: " << testing::PrintToString(m_program.Board().Writes());

    // The main window's bar reports on: the board and the movie follow.
    SendMessageA(messageWindow, kToMain, 1, 0);
    EXPECT_EQ(2u, CountWrites(TurboSwitchWrite(0x12)));
    EXPECT_EQ("setEnable=1", LastSetEnable());

    // The echo of a state changes nothing.
    SendMessageA(messageWindow, kToMonitor, 1, 0);
    SendMessageA(messageWindow, kToMain, 7, 0);
    EXPECT_EQ(2u, CountWrites(TurboSwitchWrite(0x12)));
    EXPECT_EQ(1u, CountWrites(TurboSwitchWrite(0x02)));
    EXPECT_TRUE(m_program.Process().IsRunning());
}

TEST_F(ZendrixMonitor, ClosesOnTheSignatureInTheLowByteOrItsCloseButton)
{
    Start();
    ASSERT_TRUE(WaitFor([&] { return MonitorVisible(); }));
    HWND monitor = Monitor();
    SendMessageA(monitor, WM_USER, 0x154, 0);
    EXPECT_TRUE(MonitorVisible());
    SendMessageA(monitor, WM_USER, 0x155, 0);
    EXPECT_FALSE(MonitorVisible());
    EXPECT_FALSE(IsWindowVisible(AnimationWindow()));
    EXPECT_TRUE(m_program.Process().IsRunning()) << "closing only hides the monitor";
}

// The main window's Minimize hides the monitor with all its windows, and
// showing the main window again brings them all back: the screen where the
// monitor was shows what it shows once the monitor is closed.
TEST_F(ZendrixMonitor, HidesAndShowsWithAllItsWindowsAtTheMainWindowsMinimize)
{
    Start();
    ASSERT_TRUE(WaitFor([&] { return MonitorVisible() && VisibleMovies() == 2; })) << VisibleMovies();
    RECT place{};
    GetWindowRect(Monitor(), &place);
    HWND main = m_program.MainWindow();
    PostMessageA(main, WM_USER + 2, 0x55, 0);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(main) != FALSE; }));

    PostMessageA(main, WM_USER + 1, 0x55, 0);  // what the Minimize button does
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(main) && !MonitorVisible(); }));
    EXPECT_TRUE(WaitFor([&] { return VisibleMovies() == 0; })) << VisibleMovies() << " movie windows left";
    ASSERT_TRUE(m_program.WaitUntilIdle());
    const apptest::ScreenPixels minimized = apptest::CaptureSteady(GetDesktopWindow(), place);
    apptest::SaveBitmap(minimized, zxtest::JoinPath(zxtest::TestDir(), "monitor-place-minimized.bmp"));

    PostMessageA(main, WM_USER + 2, 0x55, 0);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(main) && MonitorVisible(); }));
    EXPECT_TRUE(WaitFor([&] { return VisibleMovies() == 2; })) << VisibleMovies() << " movie windows shown";
    // (The screen capture does not show the per-pixel-alpha face here; the
    // windows' visibility is the check, the pictures are kept to look at.)
    apptest::SaveBitmap(apptest::CaptureSteady(GetDesktopWindow(), place),
                        zxtest::JoinPath(zxtest::TestDir(), "monitor-place-restored.bmp"));

    SendMessageA(Monitor(), WM_USER, 0x55, 0);  // closed: nothing of it shows
    ASSERT_TRUE(WaitFor([&] { return !MonitorVisible() && VisibleMovies() == 0; }));
    ASSERT_TRUE(m_program.WaitUntilIdle());
    EXPECT_EQ(apptest::CaptureSteady(GetDesktopWindow(), place), minimized)
        << "a part of the monitor stayed on the screen after the Minimize";
}

TEST_F(ZendrixMonitor, StaysHiddenWhenTheSettingSaysSoAndSwitchesOffWithTheBoard)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr));
    const DWORD hidden = 1;
    RegSetValueExA(key, "BeTurboMonitor", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&hidden), sizeof hidden);
    RegCloseKey(key);
    m_program.Board().SetKey("0x00060009", "value", "0x02");  // turbo off in the BIOS
    Start();
    EXPECT_FALSE(MonitorVisible());
    EXPECT_EQ(0u, CountWrites(TurboSwitchWrite(0x02)) + CountWrites(TurboSwitchWrite(0x12)))
        << "nothing to switch at start-up";
}

// On a machine whose ratios the CPU model cannot read (no platform info,
// no measurable clocks) no core is measured: the monitor shows each core
// as unread ("-", no bar), as the window's bars show an unread value, and
// not "0.0" with a bar at the standard level.
TEST(ZendrixMonitorUnmeasured, ShowsACoreItCouldNotMeasureAsUnread)
{
    zxtest::TempFolder folder;
    const std::string log = folder.File("flashobj.log");
    RunningProgram program("ratio-2core");
    program.SetEnvironment("FLASHOBJ_LOG", log);
    // A copy: the stand-in keeps the registers the program writes in its file.
    const std::string machine = folder.File("machine.ini");
    ASSERT_TRUE(zxtest::WriteWholeFile(
        machine, zxtest::ReadWholeFile(
                     zxtest::JoinPath(zxtest::SourceDir(), "platform\\kyio\\machines\\intel-2core-unsupported.ini"))));
    program.SetEnvironment("KYIO_MACHINE", machine);
    ASSERT_TRUE(program.StartAndWaitForWindow()) << program.Describe();
    struct QuitAtEnd {
        RunningProgram& program;
        ~QuitAtEnd() { EXPECT_TRUE(program.Quit()); }
    } quit{program};
    HWND monitor = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        monitor = apptest::FindProcessWindow(program.Process().Id(), "TfrmTurboInfoMain", "Turbo Info Main");
        return monitor != nullptr && IsWindowVisible(monitor);
    }));
    // Both cores' figures reached the movie.
    ASSERT_TRUE(WaitFor([&] {
        const auto calls = apptest::MovieCalls(log);
        return std::find(calls.begin(), calls.end(), "setTurbo=1000") != calls.end();
    })) << testing::PrintToString(apptest::MovieCalls(log));
    for (const std::string& call : apptest::MovieCalls(log)) {
        for (const char* figure : {"setRatio=", "setBar=", "setTurbo="}) {
            if (call.rfind(figure, 0) == 0) {
                EXPECT_EQ(0, std::stoi(call.substr(std::strlen(figure))) % 1000) << call;
            }
        }
    }

    MovieSearch search{monitor, nullptr, 0};
    EnumWindows(&LargerOwnedWindow, reinterpret_cast<LPARAM>(&search));
    ASSERT_NE(nullptr, search.found);
    RECT client{};
    GetClientRect(search.found, &client);
    const apptest::ScreenPixels shown = apptest::CaptureSteady(search.found, client);
    apptest::SaveBitmap(shown, zxtest::JoinPath(zxtest::TestDir(), "monitor-unmeasured.bmp"));
    // Below the switch strip (whose "ON" is drawn in the bars' colour):
    // no bar, no read-out in the bars' colour, and an unread mark per core.
    constexpr int kSwitchStrip = 18;
    constexpr DWORD kBarColour = 0x28FED8;     // RGB(40, 254, 216)
    constexpr DWORD kUnreadColour = 0x5A646E;  // RGB(90, 100, 110)
    int barPixels = 0;
    std::vector<int> unreadColumns;
    for (int y = kSwitchStrip; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            barPixels += shown.At(x, y) == kBarColour ? 1 : 0;
            if (shown.At(x, y) == kUnreadColour)
                unreadColumns.push_back(x * 2 / shown.width);
        }
    EXPECT_EQ(0, barPixels) << "a core shows a reading it does not have";
    EXPECT_NE(unreadColumns.end(), std::find(unreadColumns.begin(), unreadColumns.end(), 0)) << "core 0 shows nothing";
    EXPECT_NE(unreadColumns.end(), std::find(unreadColumns.begin(), unreadColumns.end(), 1)) << "core 1 shows nothing";
}

}  // namespace
