// Quick input on the two danger questions of an Apply, given as a user
// gives it, through the system's input: clicks on the first question's Yes
// that go on at the same place, where the second question shows its own
// Yes, and a held Enter. The input after the one that answers the first
// question never answers the second: once the input stopped, the second
// question still asks and takes a deliberate key, and nothing was written.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "DialogFace.h"
#include "RealInput.h"
#include "WindowDriving.h"

namespace {

using namespace apptest;

// The danger limit item's word for the core voltage: its highest safe
// index (the default board's value) in the top 16 bits, so one step up
// crosses it.
constexpr char kVcoreLimitAtBoardValue[] = "0x00380000";
// How often a keyboard repeats a held key.
constexpr DWORD kKeyRepeatMs = 33;

std::string SecondQuestion()
{
    return ProgramText("DangerWarn") + ProgramText("AskContinue");
}

HWND FocusIn(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// The input comes at the user's pace: the moments are given, nothing is
// waited for.
void SleepUntil(DWORD tick)
{
    const auto left = static_cast<LONG>(tick - GetTickCount());
    if (left > 0)
        Sleep(static_cast<DWORD>(left));
}

// `count` clicks where the pointer is, their presses `apartMs` apart.
void ClickRepeatedly(int count, DWORD apartMs)
{
    const DWORD start = GetTickCount();
    for (int i = 0; i < count; ++i) {
        SleepUntil(start + static_cast<DWORD>(i) * apartMs);
        PressLeft();
        ReleaseLeft();
    }
}

// Enter held down for `heldMs`, repeated as a keyboard repeats a held key.
void HoldEnter(DWORD heldMs)
{
    const DWORD start = GetTickCount();
    KeyDown(VK_RETURN);
    for (DWORD next = start + kKeyRepeatMs; next - start < heldMs; next += kKeyRepeatMs) {
        SleepUntil(next);
        KeyDown(VK_RETURN);
    }
    KeyUp(VK_RETURN);
}

class QuickAnswers : public WindowDriving {
protected:
    bool StartsProgramAtSetUp() const override { return false; }

    // Apply with the core voltage past its danger limit: the first danger
    // question, in front, once it takes input.
    HWND AskFirstQuestion()
    {
        StartShown(
            [](RunningProgram& program) { program.Board().SetKey("0x030600F1", "at.0x12", kVcoreLimitAtBoardValue); });
        if (HasFatalFailure())
            return nullptr;
        m_notices = NotifyRequestCount();
        EXPECT_TRUE(ClickAt(m_main, kVcoreStepUpAt));
        EXPECT_TRUE(WaitFor([&] { return ApplyEnabled(); }));
        Settle();
        EXPECT_TRUE(ClickAt(m_main, kApplyAt));
        HWND dialog = WaitForAskDialog();
        if (dialog == nullptr)
            return nullptr;
        EXPECT_TRUE(WaitFor([&] { return HasDangerFace(dialog); }));
        EXPECT_TRUE(AsksWith(dialog, ProgramText("DangerWarn")));
        EXPECT_TRUE(BringToFront(dialog));
        WaitUntilDialogTakesInput(m_askSeenAt);
        return dialog;
    }

    // Once the quick input is over, the second question asks. After a
    // reader's pause it takes Tab (the focus goes from No to Yes), then
    // Escape; nothing was written and Apply is still to be done.
    void ExpectSecondQuestionStillAsks(HWND dialog)
    {
        ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(dialog) && AsksWith(dialog, SecondQuestion()); }))
            << "the quick input answered the second question";
        WaitUntilDialogTakesInput();
        PressKey(VK_TAB);
        HWND yes = DialogButton(dialog, "Yes");
        ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(dialog) || FocusIn(dialog) == yes; }));
        ASSERT_TRUE(IsWindowVisible(dialog)) << "the quick input answered the second question";
        EXPECT_TRUE(AsksWith(dialog, SecondQuestion()));
        PressKey(VK_ESCAPE);
        ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(dialog); })) << "Escape did not close the question";
        Settle();
        EXPECT_EQ(std::vector<std::string>{}, NewWrites());
        EXPECT_TRUE(ApplyEnabled());
        EXPECT_EQ(m_notices, NotifyRequestCount());
    }

    size_t m_notices = 0;
};

class QuickClicks : public QuickAnswers, public ::testing::WithParamInterface<DWORD> {};

// Three clicks on Yes, 100, 350 or 700 ms apart: the first answers the
// first question, the two after it do not answer the second.
TEST_P(QuickClicks, OnlyTheFirstClickAnswers)
{
    HWND dialog = AskFirstQuestion();
    ASSERT_NE(nullptr, dialog);
    RECT yes{};
    GetWindowRect(DialogButton(dialog, "Yes"), &yes);
    ASSERT_TRUE(PointerTo(POINT{(yes.left + yes.right) / 2, (yes.top + yes.bottom) / 2}));
    ClickRepeatedly(3, GetParam());
    ASSERT_NO_FATAL_FAILURE(ExpectSecondQuestionStillAsks(dialog));
    StopProgram();
}

INSTANTIATE_TEST_SUITE_P(ClicksApart, QuickClicks, ::testing::Values(100u, 350u, 700u),
                         [](const ::testing::TestParamInfo<DWORD>& info) { return std::to_string(info.param) + "ms"; });

// Yes chosen with Tab on the first question, then Enter held for two
// seconds: its press answers the first question, its repeats do not answer
// the second.
TEST_F(QuickAnswers, AHeldEnterAnswersOneQuestion)
{
    HWND dialog = AskFirstQuestion();
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(PointerTo(POINT{0, 0}));
    PressKey(VK_TAB);
    HWND yes = DialogButton(dialog, "Yes");
    ASSERT_TRUE(WaitFor([&] { return FocusIn(dialog) == yes; })) << "Tab did not choose Yes";
    HoldEnter(2000);
    ASSERT_NO_FATAL_FAILURE(ExpectSecondQuestionStillAsks(dialog));
    StopProgram();
}

}  // namespace
