#pragma once
// Answers the protocol's kMsgAnswerWhenIdle: once the window's thread has
// nothing left to do (no message posted, no input, nothing to paint), the
// message is posted back to every window that asked. A program that posted
// commands, or a test that clicked, learns so that they and everything
// they started (the broadcast, the reread it posts) have been handled.

#include <windows.h>

#include <vector>

class IdleAnswers {
public:
    // `asker` asked `window` (whose thread is watched); false when it is no window.
    bool Ask(HWND window, HWND asker);
    // A WM_TIMER of `window`; true when it was this one's.
    bool OnTimer(HWND window, WPARAM timerId);

private:
    // The only timer of the main window itself.
    static constexpr UINT_PTR kTimerId = 1;
    std::vector<HWND> m_askers;
};
