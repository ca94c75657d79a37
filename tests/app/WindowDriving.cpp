/*
 * Drives the program under test through Win32 messages and reads back what reached the board. Free
 * helpers find controls by client point or class name, post or send mouse clicks, and match
 * call-log lines by an "id=0x........ " prefix. The fixture keeps m_seen so NewWrites returns only
 * lines added since its last call. StartShown must run before anything that uses m_program or
 * m_main, and WaitForAskDialog stamps m_askSeenAt, which Answer consumes and clears.
 */
#include "WindowDriving.h"

#include <algorithm>
#include <cstdio>

#include "DialogFace.h"

namespace apptest {

namespace {

constexpr UINT kMsgShow = WM_USER + 2;
constexpr WPARAM kSignature = 0x55;

struct ChildQuery {
    const char* part;
    HWND found;
};

// Returning TRUE moves on to the next child; FALSE stops at the first visible child whose class
// name contains query->part. Class names longer than 63 characters are cut before the search.
BOOL CALLBACK TakeVisibleChild(HWND child, LPARAM data)
{
    auto* query = reinterpret_cast<ChildQuery*>(data);
    char name[64] = {};
    GetClassNameA(child, name, sizeof name);
    if (std::string(name).find(query->part) == std::string::npos || !IsWindowVisible(child))
        return TRUE;
    query->found = child;
    return FALSE;
}

// The trailing space ends the id, so "id=0x03060013 " cannot match a longer id that begins with
// the same digits.
std::string WritePrefix(DWORD id)
{
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "id=0x%08lX ", static_cast<unsigned long>(id));
    return prefix;
}

}  // namespace

HWND ChildAt(HWND window, POINT at)
{
    // ChildWindowFromPointEx returns the parent itself when the point is on no child, so that case
    // also gives null.
    HWND child = ChildWindowFromPointEx(window, at, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    return child != window ? child : nullptr;
}

void Click(HWND control, POINT inside)
{
    PostMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(inside.x, inside.y));
    PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
    PostMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(inside.x, inside.y));
}

void ClickNow(HWND control, POINT inside)
{
    const LPARAM at = MAKELPARAM(inside.x, inside.y);
    DWORD_PTR result = 0;
    // Each message waits at most 5000 ms, and a timeout is not reported.
    SendMessageTimeoutA(control, WM_MOUSEMOVE, 0, at, SMTO_NORMAL, 5000, &result);
    SendMessageTimeoutA(control, WM_LBUTTONDOWN, MK_LBUTTON, at, SMTO_NORMAL, 5000, &result);
    SendMessageTimeoutA(control, WM_LBUTTONUP, 0, at, SMTO_NORMAL, 5000, &result);
}

bool ClickAt(HWND window, POINT at)
{
    HWND child = ChildAt(window, at);
    if (child == nullptr)
        return false;
    // Mouse messages carry the receiving window's client coordinates, so the point moves from the
    // parent's client space to the child's.
    MapWindowPoints(window, child, &at, 1);
    Click(child, at);
    return true;
}

HWND ShownWindow(DWORD pid, const char* className)
{
    HWND window = FindProcessWindow(pid, className);
    return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

HWND VisibleChild(HWND parent, const char* part)
{
    ChildQuery query{part, nullptr};
    EnumChildWindows(parent, &TakeVisibleChild, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

HWND DialogButton(HWND dialog, const char* caption)
{
    return FindWindowExA(dialog, nullptr, "KyButtonTx", caption);
}

void WaitUntilDialogTakesInput(DWORD seenAt)
{
    // A little more than the double-click time: the tick count may step
    // back a few milliseconds between two readings.
    const DWORD ready = (seenAt != 0 ? seenAt : GetTickCount()) + GetDoubleClickTime() + 100;
    // Casting the unsigned difference to LONG makes it negative once ready has passed. Example:
    // seenAt 1000 and a double-click time of 500 give ready 1600. At tick 1200 this sleeps 400 ms;
    // at tick 1700, left is -100 and it returns at once.
    const auto left = static_cast<LONG>(ready - GetTickCount());
    if (left > 0)
        Sleep(static_cast<DWORD>(left));
}

bool HasWrite(const std::vector<std::string>& writes, DWORD id, int index)
{
    // The space after the index keeps "index=1 " from matching a line with index=12.
    const std::string prefix = WritePrefix(id) + "index=" + std::to_string(index) + " ";
    return std::any_of(writes.begin(), writes.end(),
                       [&](const std::string& write) { return write.rfind(prefix, 0) == 0; });
}

int FirstWriteOf(const std::vector<std::string>& writes, DWORD id)
{
    const std::string prefix = WritePrefix(id);
    for (size_t i = 0; i < writes.size(); ++i)
        if (writes[i].rfind(prefix, 0) == 0)
            return static_cast<int>(i);
    return -1;
}

void WindowDriving::SetUp()
{
    // An ASSERT inside StartShown returns only from StartShown, so ASSERT_NO_FATAL_FAILURE is
    // needed to stop SetUp.
    ASSERT_TRUE(m_service.Start("--state 0"));
    if (StartsProgramAtSetUp()) {
        ASSERT_NO_FATAL_FAILURE(StartShown());
    }
}

void WindowDriving::StartShown(const std::function<void(RunningProgram&)>& prepare, const std::string& board)
{
    StopProgram();
    m_program = std::make_unique<RunningProgram>(board);
    if (prepare)
        prepare(*m_program);
    ASSERT_TRUE(m_program->StartAndWaitForWindow()) << m_program->Describe();
    m_main = m_program->MainWindow();
    PostMessageA(m_main, kMsgShow, kSignature, 0);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(m_main) != FALSE; }));
    Settle();
    m_apply = ChildAt(m_main, kApplyAt);
    ASSERT_NE(nullptr, m_apply);
    // This drops the writes made during startup, so the first NewWrites in a test holds only that
    // test's own writes.
    m_seen = 0;
    NewWrites();
}

void WindowDriving::StopProgram()
{
    if (m_program && m_program->Process().IsRunning()) {
        // EXPECT rather than ASSERT, so the reset still runs when quitting fails.
        EXPECT_TRUE(m_program->Quit());
    }
    m_program.reset();
}

void WindowDriving::Settle()
{
    EXPECT_TRUE(m_program->WaitUntilIdle()) << "the program never had nothing left to do";
}

std::vector<std::string> WindowDriving::NewWrites()
{
    std::vector<std::string> all;
    for (const std::string& write : m_program->Board().Writes())
        if (write.rfind("id=0x030600F0 ", 0) != 0)
            all.push_back(write);
    // min clamps m_seen when fewer lines are kept than were seen. Example: with 5 kept lines and
    // m_seen 3, this returns the last 2 and sets m_seen to 5.
    std::vector<std::string> fresh(all.begin() + std::min(m_seen, all.size()), all.end());
    m_seen = all.size();
    return fresh;
}

size_t WindowDriving::NotifyRequestCount() const
{
    const std::vector<std::string> requests = m_service.Requests();
    return static_cast<size_t>(std::count(requests.begin(), requests.end(), std::string(kNotifyLine)));
}

HWND WindowDriving::WaitForAskDialog()
{
    HWND dialog = nullptr;
    if (!WaitFor([&] { return (dialog = ShownWindow(Pid(), "TAskDialog")) != nullptr; }))
        return nullptr;
    m_askSeenAt = GetTickCount();
    RECT bounds{};
    GetWindowRect(dialog, &bounds);
    // The rectangle starts at 0,0 and spans the window's full width and height from GetWindowRect.
    CaptureSteady(dialog, RECT{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top});
    return dialog;
}

void WindowDriving::Answer(HWND dialog, const char* answer)
{
    HWND button = DialogButton(dialog, answer);
    ASSERT_NE(nullptr, button) << answer;
    // The next question may come in the same window at once: it is gone
    // when it hides or shows another question.
    const ScreenPixels asked = CaptureAskMessage(dialog);
    WaitUntilDialogTakesInput(m_askSeenAt);
    // Cleared so that a dialog not found through WaitForAskDialog counts its delay from the later
    // call.
    m_askSeenAt = 0;
    Click(button, POINT{5, 5});
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(dialog) || CaptureAskMessage(dialog) != asked; })) << answer;
}

void WindowDriving::ApplyAnswering(const char* answer)
{
    ASSERT_TRUE(ClickAt(m_main, kApplyAt));
    HWND dialog = WaitForAskDialog();
    ASSERT_NE(nullptr, dialog);
    // Stops here when Answer failed, so Settle is skipped.
    ASSERT_NO_FATAL_FAILURE(Answer(dialog, answer));
    Settle();
}

}  // namespace apptest
