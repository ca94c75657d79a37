/*
 * The constructor hooks CBT events on this thread and makes itself the thread's current catcher,
 * remembering the one before it. HookProc passes each activated dialog-class window to the current
 * catcher. The catcher records the caption and the first non-empty Static text, then posts a click
 * on the chosen button. The destructor unhooks and restores the previous catcher, so nested
 * catchers must end in the reverse order of their creation.
 */
#include "MessageBoxCatcher.h"

namespace zxtest {

namespace {
// Per thread, because the hook is installed for the calling thread only.
thread_local MessageBoxCatcher* t_current = nullptr;

BOOL CALLBACK FindText(HWND child, LPARAM textOut)
{
    char className[32];
    GetClassNameA(child, className, sizeof className);
    // Only Static controls are read, and the first one with text ends the enumeration.
    if (lstrcmpiA(className, "Static") != 0)
        return TRUE;
    char text[4096];
    if (GetWindowTextA(child, text, sizeof text) > 0) {
        *reinterpret_cast<std::string*>(textOut) = text;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

MessageBoxCatcher::MessageBoxCatcher(int answer) : m_answer(answer)
{
    m_previous = t_current;
    t_current = this;
    // If the hook cannot be installed, m_hook stays null and no box is caught.
    m_hook = SetWindowsHookExA(WH_CBT, &MessageBoxCatcher::HookProc, nullptr, GetCurrentThreadId());
}

MessageBoxCatcher::~MessageBoxCatcher()
{
    if (m_hook)
        UnhookWindowsHookEx(m_hook);
    t_current = m_previous;
}

LRESULT CALLBACK MessageBoxCatcher::HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    // For HCBT_ACTIVATE, wParam is the window being activated.
    if (code == HCBT_ACTIVATE && t_current) {
        HWND window = reinterpret_cast<HWND>(wParam);
        char className[16];
        GetClassNameA(window, className, sizeof className);
        // Any dialog of the standard dialog class is caught, not only message boxes.
        if (lstrcmpA(className, "#32770") == 0)
            t_current->Catch(window);
    }
    // Always passes the event on, so the box still activates normally.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void MessageBoxCatcher::Catch(HWND box)
{
    // A box can be activated again before the answer reaches it (on a busy
    // machine, the system gives the activation back): it is one box.
    if (box == m_lastBox)
        return;
    m_lastBox = box;
    CaughtBox caught;
    char caption[1024];
    GetWindowTextA(box, caption, sizeof caption);
    caught.caption = caption;
    EnumChildWindows(box, FindText, reinterpret_cast<LPARAM>(&caught.text));
    m_boxes.push_back(caught);
    // The click is posted rather than sent, so it reaches the box through its own message loop
    // after the hook returns.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(m_answer, BN_CLICKED), 0);
}

}  // namespace zxtest
