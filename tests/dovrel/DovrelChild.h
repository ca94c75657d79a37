#pragma once
// The child's side of the Dovrel tests: the library bound and created as
// the program does it, steps run one by one from a timer (each once what it
// waits for is there), and the windows, clicks and keys the steps use.

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "vessa/System/ProcAddress.h"

class TApplication;

namespace dovreltest {

using CreateFunction = void(WINAPI*)(TApplication*);
using ShowFunction = int(WINAPI*)();
using AskFunction = int(WINAPI*)(const char*, int, int);

// Dovrel.dll of the program folder the test runs against.
std::string DistDovrel();

// The library bound and created, and steps run one by one from a timer,
// each once its window is there.
struct Host {
    HMODULE module = LoadLibraryExA(DistDovrel().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ShowFunction showModal = vessa::GetProcAddressAs<ShowFunction>(module, "DovrelShowModal");
    AskFunction ask = vessa::GetProcAddressAs<AskFunction>(module, "DovrelAskDialog");
    AskFunction warn = vessa::GetProcAddressAs<AskFunction>(module, "DovrelWarnDialog");
    AskFunction danger = vessa::GetProcAddressAs<AskFunction>(module, "DovrelAskDialogDanger");

    Host();

    // A step returns false while what it waits for is not there yet.
    static std::deque<std::function<bool()>>& Steps();
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
};

// The exported form variable `name` (e.g. "_ProfileDialog").
void* FormVariable(HMODULE module, const char* name);

// The visible top-level window of `className`, or null.
HWND Shown(const char* className);
HWND Button(HWND dialog, const char* text);
// A click posted to `button`.
void Click(HWND button);

// A question takes no input for its reading time after it shows: true once
// `className` has shown for longer than that (and a little more: the tick
// count may step back a few milliseconds between two readings).
bool TakesInput(const char* className, DWORD& seenAt);

// Waits for the dialog of `className`, reports it, then clicks `button`.
std::function<bool()> Answer(const char* className, const char* button);

// The screen's pixels of `window`: what the user sees of it.
std::vector<DWORD> ScreenOf(HWND window);

// Whether `window` shows on the screen as it did at the last tick (`look`,
// kept for the next one). A step runs from the timer, which comes only once
// the thread has painted; between two ticks the thread waits, and what it
// painted reaches the screen.
bool ShowsSteadily(HWND window, std::vector<DWORD>& look);

std::string FocusedCaption();
std::string WindowClass(HWND window);

// "Tab", "Shift+Tab", "Enter", "Escape", "Space", "Left", "Right", "Up",
// "Down", "Home", "End": pressed
// through the system's input, as typed.
void Type(const std::string& keys);

}  // namespace dovreltest
