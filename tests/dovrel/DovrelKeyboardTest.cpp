// The ask, warn and danger dialogs answered by keys typed through the
// system's input: which button has the focus first, where Tab moves it, and
// keys typed ahead of a question.

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "../app/RealInput.h"
#include "DovrelChild.h"
#include "DovrelHost.h"
#include "TestProcess.h"

using namespace dovreltest;

namespace {

// The ask dialog once it takes input, in front and with the pointer off
// it (so that no button shows the mouse-over look); null before.
HWND ReadyForKeys(DWORD& seenAt)
{
    if (!TakesInput("TAskDialog", seenAt))
        return nullptr;
    HWND dialog = Shown("TAskDialog");
    apptest::BringToFront(dialog);
    apptest::PointerTo(POINT{0, 0});
    return dialog;
}

// Once the dialog is ready for keys, types `keys`. Reports which button
// had the focus before them as "<name>.focus".
std::function<bool()> TypeKeys(const char* name, const char* keys)
{
    return [name, keys, seenAt = DWORD{0}]() mutable {
        if (!ReadyForKeys(seenAt))
            return false;
        std::printf("%s.focus=%s\n", name, FocusedCaption().c_str());
        Type(keys);
        return true;
    };
}

struct KeyCase {
    const char* name;
    char dialog;  // 'a'sk, 'w'arn, 'd'anger
    const char* keys;
};

const KeyCase kKeyCases[] = {
    {"ask_enter", 'a', "Enter"},
    {"ask_escape", 'a', "Escape"},
    {"ask_tab_enter", 'a', "Tab Enter"},
    {"ask_tab_tab_enter", 'a', "Tab Tab Enter"},
    {"ask_backtab_enter", 'a', "Shift+Tab Enter"},
    {"ask_left_space", 'a', "Left Space"},
    {"ask_tab_right_enter", 'a', "Tab Right Enter"},
    {"warn_enter", 'w', "Enter"},
    {"warn_escape", 'w', "Escape"},
    {"warn_tab_enter", 'w', "Tab Enter"},
    {"danger_enter", 'd', "Enter"},
    {"danger_escape", 'd', "Escape"},
    {"danger_tab_enter", 'd', "Tab Enter"},
};

}  // namespace

ZX_TEST_CHILD(keyboard)
{
    Host host;
    auto& steps = Host::Steps();
    for (const KeyCase& c : kKeyCases) {
        steps.push_back(TypeKeys(c.name, c.keys));
        const AskFunction call = c.dialog == 'a' ? host.ask : c.dialog == 'w' ? host.warn : host.danger;
        std::printf("%s=%d\n", c.name, call(c.name, 100, 120));
    }

    // Tab moves the focus mark: each button looks different with it.
    std::vector<DWORD> yesBefore, noBefore;
    steps.push_back([&, seenAt = DWORD{0}, look = std::vector<DWORD>{}]() mutable {
        HWND dialog = ReadyForKeys(seenAt);
        if (!dialog || !ShowsSteadily(dialog, look))
            return false;
        yesBefore = ScreenOf(Button(dialog, "Yes"));
        noBefore = ScreenOf(Button(dialog, "No"));
        Type("Tab");
        return true;
    });
    steps.push_back([&, look = std::vector<DWORD>{}]() mutable {
        HWND dialog = Shown("TAskDialog");
        if (!ShowsSteadily(dialog, look))
            return false;
        std::printf("mark.focus=%s\nmark.yes=%d\nmark.no=%d\n", FocusedCaption().c_str(),
                    ScreenOf(Button(dialog, "Yes")) != yesBefore ? 1 : 0,
                    ScreenOf(Button(dialog, "No")) != noBefore ? 1 : 0);
        Type("Escape");
        return true;
    });
    std::printf("mark=%d\n", host.ask("Focus", 100, 120));

    // Keys typed ahead: Yes to the first question; the same keys once more,
    // made before the second question showed, must not answer it.
    steps.push_back(TypeKeys("ahead", "Tab Enter Tab Enter"));
    steps.push_back(TypeKeys("ahead.second", "Escape"));
    const int first = host.ask("First", 100, 120);
    const int second = first == IDYES ? host.ask("Second", 100, 120) : -1;
    std::printf("ahead.first=%d\nahead.second=%d\n", first, second);
    return 0;
}

TEST(DovrelAskDialog, KeysAnswerAsTheButtonsWithNoOrOkFocusedFirst)
{
    HostFolder folder;
    auto lines = folder.Run("keyboard");
    SCOPED_TRACE(testing::PrintToString(lines));
    const std::pair<const char*, const char*> expected[] = {
        // The safe answer has the focus; Enter answers it, Escape is Cancel.
        {"ask_enter", "7"},
        {"ask_enter.focus", "No"},
        {"ask_escape", "2"},
        {"ask_tab_enter", "6"},
        {"ask_tab_tab_enter", "7"},
        {"ask_backtab_enter", "6"},
        {"ask_left_space", "6"},
        {"ask_tab_right_enter", "7"},
        {"warn_enter", "1"},
        {"warn_enter.focus", "OK"},
        {"warn_escape", "2"},
        {"warn_tab_enter", "1"},
        {"danger_enter", "7"},
        {"danger_enter.focus", "No"},
        {"danger_escape", "2"},
        {"danger_tab_enter", "6"},
        {"mark.focus", "Yes"},
        {"mark.yes", "1"},
        {"mark.no", "1"},
        {"mark", "2"},
        {"ahead.first", "6"},
        {"ahead.second", "2"},
        {"ahead.second.focus", "No"},
        {"exit", "0"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(Value(lines, key), value) << key;
}
