// Dovrel.dll as the program uses it: bound by name and by ordinal, handed
// the application object, its ask, warn, danger and Save Profile dialogs
// opened and answered by clicks posted from a timer or by keys typed
// through the system's input, and the profile files they leave behind.

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include "../app/RealInput.h"
#include "DovrelHost.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "TestProcess.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/WinControl.h"
#include "vessa/System/ProcAddress.h"

using dovreltest::HostFolder;
using dovreltest::Value;

namespace {

using CreateFunction = void(WINAPI*)(TApplication*);
using ShowFunction = int(WINAPI*)();
using AskFunction = int(WINAPI*)(const char*, int, int);

const char* const kExportNames[] = {"DovrelCreate",    "DovrelShowModal",  "DovrelShowModalSp",
                                    "DovrelAskDialog", "DovrelWarnDialog", "DovrelAskDialogDanger"};

std::string DistDovrel()
{
    char dist[MAX_PATH] = {};
    GetEnvironmentVariableA("DOVREL_DIST", dist, MAX_PATH);
    return std::string(dist[0] ? dist : zxtest::DistDir().c_str()) + "\\Dovrel.dll";
}

// The child's side: the library bound and created, and steps run one by one
// from a timer, each once its window is there.
struct Host {
    HMODULE module = LoadLibraryExA(DistDovrel().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ShowFunction showModal = vessa::GetProcAddressAs<ShowFunction>(module, "DovrelShowModal");
    AskFunction ask = vessa::GetProcAddressAs<AskFunction>(module, "DovrelAskDialog");
    AskFunction warn = vessa::GetProcAddressAs<AskFunction>(module, "DovrelWarnDialog");
    AskFunction danger = vessa::GetProcAddressAs<AskFunction>(module, "DovrelAskDialogDanger");

    Host()
    {
        Application->Initialize();
        auto create = vessa::GetProcAddressAs<CreateFunction>(module, MAKEINTRESOURCEA(1));
        create(Application);
        SetTimer(nullptr, 0, 100, &Host::Tick);
    }

    // A step returns false while what it waits for is not there yet.
    static std::deque<std::function<bool()>>& Steps()
    {
        static std::deque<std::function<bool()>> steps;
        return steps;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (!Steps().empty() && Steps().front()())
            Steps().pop_front();
    }
};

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
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

// A dialog takes no input for the double-click time after it shows: true
// once `className` has shown for longer than that (and a little more: the
// tick count may step back a few milliseconds between two readings).
bool TakesInput(const char* className, DWORD& seenAt)
{
    if (!Shown(className))
        return false;
    if (seenAt == 0)
        seenAt = GetTickCount() | 1;
    return static_cast<LONG>(GetTickCount() - seenAt) > static_cast<LONG>(GetDoubleClickTime() + 100);
}

// Waits for the dialog of `className`, reports it, then clicks `button`.
std::function<bool()> Answer(const char* className, const char* button)
{
    DWORD seenAt = 0;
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

}  // namespace

TEST(DovrelExports, SixFunctionsByNameAndOrdinalAndFourFormVariables)
{
    HMODULE module = LoadLibraryExA(DistDovrel().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(module, nullptr);
    for (int ordinal = 1; ordinal <= 6; ++ordinal) {
        FARPROC byName = GetProcAddress(module, kExportNames[ordinal - 1]);
        EXPECT_NE(byName, nullptr) << kExportNames[ordinal - 1];
        EXPECT_EQ(byName, GetProcAddress(module, MAKEINTRESOURCEA(ordinal))) << kExportNames[ordinal - 1];
    }
    for (const char* variable : {"_ProfileDialog", "_ProfileShadowForm", "_AskDialog", "_DialogCover"}) {
        auto* form = reinterpret_cast<void**>(GetProcAddress(module, variable));
        ASSERT_NE(form, nullptr) << variable;
        EXPECT_EQ(*form, nullptr) << variable << " before DovrelCreate";
    }
}

ZX_TEST_CHILD(ask_warn_danger)
{
    Host host;
    auto& steps = Host::Steps();
    steps.push_back([&] {
        if (!Shown("TAskDialog"))
            return false;
        // A second dialog while the first is open is refused at once.
        std::printf("reentry=%d\n", host.warn("again", 0, 0));
        HWND cover = FindWindowA("TDialogCover", nullptr);
        RECT r{};
        GetWindowRect(cover, &r);
        std::printf("cover=%ld,%ld,%d\n", r.left, r.top,
                    (GetWindowLongA(cover, GWL_EXSTYLE) & WS_EX_TRANSPARENT) ? 1 : 0);
        return true;
    });
    steps.push_back(Answer("TAskDialog", "No"));
    std::printf("ask=%d\n", host.ask("Write the new settings?", 100, 120));
    steps.push_back(Answer("TAskDialog", "OK"));
    std::printf("warn=%d\n", host.warn("Apply first.", 130, 90));
    steps.push_back(Answer("TAskDialog", "Yes"));
    std::printf("danger=%d\n", host.danger("Too high.", 60, 70));
    steps.push_back([seenAt = DWORD{0}]() mutable {
        if (!TakesInput("TAskDialog", seenAt))
            return false;
        Click(FindWindowExA(Shown("TAskDialog"), nullptr, "KyButtonTx", ""));  // the corner close button
        return true;
    });
    std::printf("closed=%d\n", host.ask("Close me", 10, 10));
    return 0;
}

TEST(DovrelAskDialog, AnswersPlacesAndRefusesASecondDialog)
{
    HostFolder folder;
    auto lines = folder.Run("ask_warn_danger");
    SCOPED_TRACE(testing::PrintToString(lines));
    EXPECT_EQ(Value(lines, "ask"), "7");
    EXPECT_EQ(Value(lines, "reentry"), "2");
    EXPECT_EQ(Value(lines, "cover"), "100,120,1");
    EXPECT_EQ(Value(lines, "TAskDialog.caption"), "AskDialog");
    EXPECT_EQ(Value(lines, "TAskDialog.rect"), "100,120,281,203");
    EXPECT_EQ(Value(lines, "TAskDialog.OK"), "0");
    EXPECT_EQ(Value(lines, "warn"), "1");
    EXPECT_EQ(Value(lines, "danger"), "6");
    EXPECT_EQ(Value(lines, "closed"), "2");
    EXPECT_EQ(Value(lines, "exit"), "0");
}

namespace {

// Every dialog export once, each answer on its own line under `prefix`.
void CallEveryDialog(HMODULE module, const char* prefix)
{
    auto show = vessa::GetProcAddressAs<ShowFunction>(module, "DovrelShowModal");
    auto showSp = vessa::GetProcAddressAs<ShowFunction>(module, "DovrelShowModalSp");
    auto ask = vessa::GetProcAddressAs<AskFunction>(module, "DovrelAskDialog");
    auto warn = vessa::GetProcAddressAs<AskFunction>(module, "DovrelWarnDialog");
    auto danger = vessa::GetProcAddressAs<AskFunction>(module, "DovrelAskDialogDanger");
    std::printf("%s.ask=%d\n%s.warn=%d\n%s.danger=%d\n%s.show=%d\n%s.showsp=%d\n", prefix, ask("?", 0, 0), prefix,
                warn("!", 0, 0), prefix, danger("!!", 0, 0), prefix, show(), prefix, showSp());
}

void* FormVariable(HMODULE module, const char* name)
{
    return *reinterpret_cast<void**>(GetProcAddress(module, name));
}

}  // namespace

ZX_TEST_CHILD(dialogs_around_create)
{
    HMODULE module = LoadLibraryExA(DistDovrel().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    auto create = vessa::GetProcAddressAs<CreateFunction>(module, "DovrelCreate");
    Application->Initialize();
    static bool failed = false;
    Application->OnException = TExceptionEvent::FromFunction([](TObject*, const char* message) {
        failed = true;
        std::printf("exception=%s\n", message ? message : "");
    });
    CallEveryDialog(module, "before");
    create(Application);
    void* askDialog = FormVariable(module, "_AskDialog");
    std::printf("created=%d\n", askDialog != nullptr ? 1 : 0);
    create(Application);  // ignored: the forms stay those of the first call
    std::printf("same=%d\n", FormVariable(module, "_AskDialog") == askDialog ? 1 : 0);
    if (failed)  // after a good create the dialogs would open and wait
        CallEveryDialog(module, "after");
    return 0;
}

TEST(DovrelCreate, DialogsAnswerCancelUntilEveryFormIsMadeAndASecondCreateIsIgnored)
{
    HostFolder folder;
    auto lines = folder.Run("dialogs_around_create");
    SCOPED_TRACE(testing::PrintToString(lines));
    for (const char* call : {"ask", "warn", "danger", "show", "showsp"})
        EXPECT_EQ(Value(lines, std::string("before.") + call), "2") << call;
    EXPECT_EQ(Value(lines, "created"), "1");
    EXPECT_EQ(Value(lines, "same"), "1");
    EXPECT_EQ(Value(lines, "exception"), "<missing>");
    EXPECT_EQ(Value(lines, "exit"), "0");
}

TEST(DovrelCreate, APictureMissingStopsCreateAndEveryDialogAnswersCancel)
{
    for (const char* missing :
         {"Resource\\forms\\TAskDialog.Background.png", "Resource\\type_name.png", "Resource\\shadow_01.png"}) {
        SCOPED_TRACE(missing);
        HostFolder folder;
        ASSERT_TRUE(folder.Remove(missing));
        auto lines = folder.Run("dialogs_around_create");
        SCOPED_TRACE(testing::PrintToString(lines));
        EXPECT_NE(Value(lines, "exception"), "<missing>");  // the host is told once
        for (const char* call : {"ask", "warn", "danger", "show", "showsp"})
            EXPECT_EQ(Value(lines, std::string("after.") + call), "2") << call;
        EXPECT_EQ(Value(lines, "exit"), "0");
    }
}

namespace {

// The screen's pixels of `window`: what the user sees of it.
std::vector<DWORD> ScreenOf(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    SelectObject(memory, previous);
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Whether `window` shows on the screen as it did at the last tick (`look`,
// kept for the next one). A step runs from the timer, which comes only once
// the thread has painted; between two ticks the thread waits, and what it
// painted reaches the screen.
bool ShowsSteadily(HWND window, std::vector<DWORD>& look)
{
    std::vector<DWORD> now = ScreenOf(window);
    const bool same = now == look;
    look = std::move(now);
    return same;
}

std::string FocusedCaption()
{
    char caption[32] = {};
    GetWindowTextA(GetFocus(), caption, sizeof caption);
    return caption;
}

// "Tab", "Shift+Tab", "Enter", "Escape", "Space", "Left", "Right": pressed
// through the system's input, as typed.
void Type(const std::string& keys)
{
    static const std::pair<const char*, WORD> kNames[] = {{"Tab", VK_TAB},       {"Enter", VK_RETURN},
                                                          {"Escape", VK_ESCAPE}, {"Space", VK_SPACE},
                                                          {"Left", VK_LEFT},     {"Right", VK_RIGHT}};
    std::istringstream words(keys);
    for (std::string word; words >> word;) {
        const bool shifted = word.rfind("Shift+", 0) == 0;
        const std::string name = shifted ? word.substr(6) : word;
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

std::string WindowClass(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// The Save Profile dialog's name field, its Save button, and the text
// under the field that says why Save is unavailable.
struct SaveDialog {
    HWND window = Shown("TProfileDialog");
    HWND edit = window ? FindWindowExA(window, nullptr, "TEdit", nullptr) : nullptr;

    static std::string Hint(HMODULE module)
    {
        auto* dialog = static_cast<TWinControl*>(FormVariable(module, "_ProfileDialog"));
        for (int i = 0; i < dialog->ControlCount(); ++i) {
            TControl* control = dialog->Controls(i);
            if (control->ClassName() == "TLabel" && control->Top() > 185)  // below the list
                return control->Caption();
        }
        return "<no hint label>";
    }
    void Report(HMODULE module, const char* prefix) const
    {
        char text[64] = {};
        GetWindowTextA(edit, text, sizeof text);
        std::printf("%s.text=%s\n%s.hint=%s\n%s.save=%d\n", prefix, text, prefix, Hint(module).c_str(), prefix,
                    IsWindowEnabled(Button(window, "Save")) ? 1 : 0);
    }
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

ZX_TEST_CHILD(save_dialog_keyboard)
{
    Host host;
    auto& steps = Host::Steps();
    // Opens with the focus in the name field: typing and Enter save, and
    // the trailing space is not kept.
    steps.push_back([] {
        SaveDialog dialog;
        if (!dialog.window)
            return false;
        std::printf("focus=%s\n", GetFocus() == dialog.edit ? "name" : WindowClass(GetFocus()).c_str());
        apptest::TypeText("ZxKeyboardQuick ");
        apptest::PressKey(VK_RETURN);
        return true;
    });
    std::printf("enter=%d\n", host.showModal());
    steps.push_back([] {
        if (!SaveDialog().window)
            return false;
        apptest::PressKey(VK_ESCAPE);
        return true;
    });
    std::printf("escape=%d\n", host.showModal());
    // Past the length limit, then a character no file name holds: the text
    // under the field says why, and Enter does nothing while Save is off.
    steps.push_back([] {
        if (!SaveDialog().window)
            return false;
        apptest::TypeText(std::string(26, 'n') + "x");
        return true;
    });
    steps.push_back([&host] {
        SaveDialog dialog;
        dialog.Report(host.module, "long");
        SendMessageA(dialog.edit, EM_SETSEL, 0, -1);
        apptest::TypeText("a<b");
        return true;
    });
    steps.push_back([&host] {
        SaveDialog dialog;
        dialog.Report(host.module, "character");
        apptest::PressKey(VK_RETURN);
        return true;
    });
    steps.push_back([] {
        SaveDialog dialog;
        std::printf("character.open=%d\n", IsWindowVisible(dialog.window) ? 1 : 0);
        SendMessageA(dialog.edit, EM_SETSEL, 0, -1);
        apptest::TypeText("conin$");
        return true;
    });
    steps.push_back([&host] {
        SaveDialog dialog;
        dialog.Report(host.module, "device");
        SendMessageA(dialog.edit, EM_SETSEL, 0, -1);
        apptest::TypeText("ok");
        return true;
    });
    steps.push_back([&host] {
        SaveDialog dialog;
        dialog.Report(host.module, "mended");
        apptest::PressKey(VK_ESCAPE);
        return true;
    });
    std::printf("limits=%d\n", host.showModal());
    return 0;
}

TEST(DovrelSaveProfileDialog, AnswersTheKeyboardAndSaysWhySaveIsUnavailable)
{
    HostFolder folder;
    auto lines = folder.Run("save_dialog_keyboard");
    SCOPED_TRACE(testing::PrintToString(lines));
    EXPECT_EQ(Value(lines, "focus"), "name");
    EXPECT_EQ(Value(lines, "enter"), "1");
    // Dovrel saves into the machine's profile folder (the child's own
    // ProgramData does not move the shell's common folder).
    char common[MAX_PATH] = {};
    ASSERT_NE(0u, GetEnvironmentVariableA("ProgramData", common, MAX_PATH));
    const std::string saved = std::string(common) + "\\Merovan OC Profiles\\ZxKeyboardQuick";
    EXPECT_TRUE(zxtest::FileExists(saved + ".oc"));
    EXPECT_FALSE(zxtest::FileExists(saved + " .oc"));
    DeleteFileA((saved + ".oc").c_str());
    DeleteFileA((saved + " .oc").c_str());
    EXPECT_EQ(Value(lines, "escape"), "2");

    EXPECT_EQ(Value(lines, "long.text"), std::string(26, 'n'));
    EXPECT_EQ(Value(lines, "long.hint"), "A profile name has at most 26 characters.");
    EXPECT_EQ(Value(lines, "long.save"), "1");  // the 26 characters are a name
    EXPECT_EQ(Value(lines, "character.text"), "a<b");
    EXPECT_EQ(Value(lines, "character.hint"), "A profile name cannot hold \\ / : * ? \" < > |");
    EXPECT_EQ(Value(lines, "character.save"), "0");
    EXPECT_EQ(Value(lines, "character.open"), "1");
    EXPECT_EQ(Value(lines, "device.hint"), "Windows keeps this name for itself.");
    EXPECT_EQ(Value(lines, "device.save"), "0");
    EXPECT_EQ(Value(lines, "mended.text"), "ok");
    EXPECT_EQ(Value(lines, "mended.hint"), "");
    EXPECT_EQ(Value(lines, "mended.save"), "1");
    EXPECT_EQ(Value(lines, "limits"), "2");
    EXPECT_FALSE(zxtest::FileExists(folder.ProfileFile("ok.oc")));
    EXPECT_EQ(Value(lines, "exit"), "0");
}
