// Waits until a running Zendrix has nothing left to do (the protocol's
// kMsgAnswerWhenIdle): the input and messages it was given so far, and what
// they started, have been handled. Exit 0 once it said so, 1 when no main
// window exists or it did not answer within a minute.

#include <windows.h>

#include "app/protocol/ZendrixMessages.h"

int main()
{
    HWND main = FindWindowA(kMainWindowClass, kProgramName);
    HWND answer = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (main == nullptr || answer == nullptr ||
        !PostMessageA(main, kMsgAnswerWhenIdle, kMessageSignature, reinterpret_cast<LPARAM>(answer)))
        return 1;
    const DWORD start = GetTickCount();
    MSG message;
    while (GetTickCount() - start < 60000) {
        if (PeekMessageA(&message, answer, kMsgAnswerWhenIdle, kMsgAnswerWhenIdle, PM_REMOVE))
            return 0;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_POSTMESSAGE);
    }
    return 1;
}
