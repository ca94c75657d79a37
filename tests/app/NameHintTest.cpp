// A bar's name that its label shortens shows whole as the label's hint,
// under the real pointer in the running program.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "RealInput.h"
#include "RunningProgram.h"

namespace {

using apptest::FindProcessWindow;
using apptest::RunningProgram;
using apptest::WaitFor;

constexpr POINT kMoreSettingAt{27 + 8, 207 + 8};
constexpr int kCollapsedHeight = 245;
// On the default board's voltage page: the first bar's name, shortened to
// "CPU PLL V...", and the middle of the page's caption row, which has no hint.
constexpr POINT kShortenedNameAt{50, 341};
constexpr POINT kNoHintAt{300, 400};

POINT OnScreen(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    return client;
}

std::string ShownHint(DWORD pid)
{
    HWND hint = FindProcessWindow(pid, "THintWindow");
    if (hint == nullptr || !IsWindowVisible(hint))
        return "";
    char text[256] = {};
    GetWindowTextA(hint, text, sizeof text);
    return text;
}

TEST(BarNames, AShortenedNameShowsWholeAsTheHintUnderThePointer)
{
    RunningProgram program;
    ASSERT_TRUE(program.StartAndWaitForWindow()) << program.Describe();
    HWND main = program.MainWindow();
    const DWORD pid = program.Process().Id();
    PostMessageA(main, WM_USER + 2, 0x55, 0);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(main) != FALSE; }));
    SetWindowPos(main, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(program.WaitUntilIdle());
    apptest::ClickScreen(OnScreen(main, kMoreSettingAt));
    RECT client{};
    ASSERT_TRUE(WaitFor([&] {
        GetClientRect(main, &client);
        return client.bottom > kCollapsedHeight;
    }));

    ASSERT_TRUE(apptest::PointerTo(OnScreen(main, kNoHintAt)));
    ASSERT_TRUE(apptest::PointerTo(OnScreen(main, kShortenedNameAt)));
    std::string hint;
    EXPECT_TRUE(WaitFor([&] { return !(hint = ShownHint(pid)).empty(); })) << "no hint shows";
    EXPECT_EQ("CPU PLL Voltage", hint);
    ASSERT_TRUE(program.Quit());
}

bool Expanded(HWND main)
{
    RECT client{};
    GetClientRect(main, &client);
    return client.bottom > kCollapsedHeight;
}

// The window hidden to the tray and shown again takes the first click on
// "More Setting" every time, however soon after the show it comes.
TEST(ReShownWindow, TakesTheFirstClickOnMoreSettingEveryTime)
{
    RunningProgram program;
    ASSERT_TRUE(program.StartAndWaitForWindow()) << program.Describe();
    HWND main = program.MainWindow();
    int lost = 0;
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        PostMessageA(main, WM_CLOSE, 0, 0);   // to the tray
        apptest::PointerTo(POINT{100, 100});  // away, as a user's hand goes to the tray
        ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(main) == FALSE; })) << "round " << round;
        if (round % 2 == 0)
            PostMessageA(main, WM_USER + 2, 0x55, 0);
        else
            PostMessageA(main, WM_USER + 200, 1, WM_LBUTTONDBLCLK);  // the tray icon
        ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(main) != FALSE; })) << "round " << round;
        const bool wasExpanded = Expanded(main);
        apptest::ClickScreen(OnScreen(main, kMoreSettingAt));
        if (!WaitFor([&] { return Expanded(main) != wasExpanded; })) {
            ++lost;
            ADD_FAILURE() << "round " << round << ": the click on More Setting was lost";
        }
    }
    EXPECT_EQ(0, lost) << "of " << kRounds;
    ASSERT_TRUE(program.Quit());
}

}  // namespace
