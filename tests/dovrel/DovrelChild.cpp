/*
 * Hosts Dovrel.dll in the test child. The member initializers load the library, and the
 * constructor creates it with the application and starts a 100-tick timer. Each tick calls only
 * the front step and drops it once it returns true, so steps run in order, each waiting for its
 * window. The helpers find visible windows and buttons, post clicks, type keys and capture a
 * window's screen pixels, so that a step can tell when the window's look has stopped changing.
 */
#include "DovrelChild.h"

#include <cstdio>
#include <sstream>
#include <utility>

#include "../app/RealInput.h"
#include "TestPaths.h"
#include "platform/vcl/Application.h"
#include "profiledialog/LateInputGuard.h"

namespace dovreltest {

std::string DistDovrel()
{
    char dist[MAX_PATH] = {};
    GetEnvironmentVariableA("DOVREL_DIST", dist, MAX_PATH);
    // A non-empty DOVREL_DIST replaces zxtest::DistDir() as the folder.
    return std::string(dist[0] ? dist : zxtest::DistDir().c_str()) + "\\Dovrel.dll";
}

Host::Host()
{
    // The member initializers have already loaded the library. The application is initialized
    // before the create export receives it.
    Application->Initialize();
    // The create export is looked up by ordinal 1, not by name.
    auto create = vessa::GetProcAddressAs<CreateFunction>(module, MAKEINTRESOURCEA(1));
    create(Application);
    // With no window, the timer fires through the thread's message loop, so steps run only while
    // that thread dispatches messages.
    SetTimer(nullptr, 0, 100, &Host::Tick);
}

std::deque<std::function<bool()>>& Host::Steps()
{
    // Kept as a function-local static so Tick, a plain callback with no object, reaches the same
    // queue.
    static std::deque<std::function<bool()>> steps;
    return steps;
}

void CALLBACK Host::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    // A step that returns false stays at the front and is tried again at the next tick.
    if (!Steps().empty() && Steps().front()())
        Steps().pop_front();
}

void* FormVariable(HMODULE module, const char* name)
{
    // GetProcAddress gives the address of the exported variable; this returns the pointer stored
    // there.
    return *reinterpret_cast<void**>(GetProcAddress(module, name));
}

HWND Shown(const char* className)
{
    HWND window = FindWindowA(className, nullptr);
    return window && IsWindowVisible(window) ? window : nullptr;
}

HWND Button(HWND dialog, const char* text)
{
    return FindWindowExA(dialog, nullptr, "KyButtonTx", text);
}

void Click(HWND button)
{
    // A down and then an up at client point (5,5), so the button sees a whole click once its
    // thread handles the messages.
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

bool TakesInput(const char* className, DWORD& seenAt)
{
    if (!Shown(className))
        return false;
    if (seenAt == 0)
        seenAt = GetTickCount() | 1;
    // The signed difference turns a small step back of the tick count into a small negative number
    // rather than a huge one. For example, with a 500 ms reading time this is true once more than
    // 600 ms have passed since the window was first seen.
    return static_cast<LONG>(GetTickCount() - seenAt) > static_cast<LONG>(LateInputGuard::ReadingTimeMs() + 100);
}

std::function<bool()> Answer(const char* className, const char* button)
{
    DWORD seenAt = 0;
    // seenAt is copied into the mutable lambda, so each returned step keeps its own first-seen
    // time across ticks.
    return [className, button, seenAt]() mutable {
        HWND dialog = Shown(className);
        if (!TakesInput(className, seenAt))
            return false;
        RECT r;
        GetWindowRect(dialog, &r);
        char caption[64] = {};
        GetWindowTextA(dialog, caption, sizeof caption);
        std::printf("%s.rect=%ld,%ld,%ld,%ld\n%s.caption=%s\n", className, r.left, r.top, r.right - r.left,
                    r.bottom - r.top, className, caption);
        for (const char* name : {"Yes", "No", "OK"})
            std::printf("%s.%s=%d\n", className, name, IsWindowVisible(Button(dialog, name)) ? 1 : 0);
        Click(Button(dialog, button));
        return true;
    };
}

std::vector<DWORD> ScreenOf(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    BITMAPINFO info{};
    // The negative height asks for a top-down bitmap, and 32 bits per pixel gives one DWORD per
    // pixel, matching the vector's size.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    // Copies from the screen itself, so any window covering this one is captured too.
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    // The bitmap is selected out of the memory DC before GetDIBits reads it.
    SelectObject(memory, previous);
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

bool ShowsSteadily(HWND window, std::vector<DWORD>& look)
{
    std::vector<DWORD> now = ScreenOf(window);
    const bool same = now == look;
    // The new capture always replaces `look`, so the next call compares against this tick. The
    // first call, with an empty `look`, returns false.
    look = std::move(now);
    return same;
}

std::string FocusedCaption()
{
    char caption[32] = {};
    GetWindowTextA(GetFocus(), caption, sizeof caption);
    return caption;
}

std::string WindowClass(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

void Type(const std::string& keys)
{
    static const std::pair<const char*, WORD> kNames[] = {
        {"Tab", VK_TAB},     {"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Space", VK_SPACE}, {"Left", VK_LEFT},
        {"Right", VK_RIGHT}, {"Up", VK_UP},        {"Down", VK_DOWN},     {"Home", VK_HOME},   {"End", VK_END}};
    std::istringstream words(keys);
    for (std::string word; words >> word;) {
        const bool shifted = word.rfind("Shift+", 0) == 0;
        const std::string name = shifted ? word.substr(6) : word;
        // Words split on whitespace, and unknown names are skipped. For example, "Shift+Tab Enter"
        // presses Shift+Tab and then Enter.
        for (const auto& known : kNames) {
            if (name != known.first)
                continue;
            if (shifted)
                apptest::PressKey(known.second, {VK_SHIFT});
            else
                apptest::PressKey(known.second);
        }
    }
}

}  // namespace dovreltest
