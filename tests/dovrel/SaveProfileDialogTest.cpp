// The Save Profile dialog: opened through DovrelShowModal, driven by keys
// typed through the system's input, and the profile files it leaves behind.

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../app/RealInput.h"
#include "DovrelChild.h"
#include "DovrelHost.h"
#include "TestFiles.h"
#include "TestProcess.h"
#include "platform/vcl/WinControl.h"

using namespace dovreltest;

namespace {

// The Save Profile dialog's name field, its Save button, and the text
// under the field that says why Save is unavailable.
struct SaveDialog {
    HWND window = Shown("TProfileDialog");
    HWND edit = window ? FindWindowExA(window, nullptr, "TEdit", nullptr) : nullptr;
    HWND list = window ? FindWindowExA(window, nullptr, "TListBox", nullptr) : nullptr;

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

namespace {

// The machine's profile folder, where the child's Dovrel lists and saves
// (the child's own ProgramData does not move the shell's common folder).
std::string MachineProfileFile(const std::string& file)
{
    char common[MAX_PATH] = {};
    GetEnvironmentVariableA("ProgramData", common, MAX_PATH);
    return std::string(common) + "\\Merovan OC Profiles\\" + file;
}

// Profiles put in the machine's profile folder for a test, and taken out
// again after it.
class ListedProfiles {
public:
    explicit ListedProfiles(std::vector<std::string> names) : m_names(std::move(names))
    {
        CreateDirectoryA(MachineProfileFile("").c_str(), nullptr);
        for (const std::string& name : m_names)
            zxtest::WriteWholeFile(MachineProfileFile(name + ".oc"), "listed, never read");
    }
    ~ListedProfiles()
    {
        for (const std::string& name : m_names)
            DeleteFileA(MachineProfileFile(name + ".oc").c_str());
    }
    ListedProfiles(const ListedProfiles&) = delete;
    ListedProfiles& operator=(const ListedProfiles&) = delete;

private:
    std::vector<std::string> m_names;
};

const char* const kTabProfiles[] = {"ZxTabFirst", "ZxTabSecond"};

// Which of the dialog's controls has the focus: "name", "list", or a
// button's caption.
std::string FocusedControl(const SaveDialog& dialog)
{
    HWND focus = GetFocus();
    if (focus == dialog.edit)
        return "name";
    if (focus == dialog.list)
        return "list";
    return WindowClass(focus) == "KyButtonTx" ? FocusedCaption() : "<" + WindowClass(focus) + ">";
}

std::string ListText(HWND list, LRESULT index)
{
    char text[64] = {};
    if (index >= 0)
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

// The question the ask dialog shows, read from its message label.
std::string AskedText(HMODULE module)
{
    auto* dialog = static_cast<TWinControl*>(FormVariable(module, "_AskDialog"));
    for (int i = 0; i < dialog->ControlCount(); ++i)
        if (dialog->Controls(i)->ClassName() == "TLabel" && !dialog->Controls(i)->Caption().empty())
            return dialog->Controls(i)->Caption();
    return "<no message>";
}

// True once the screen shows `window` as it did at the last call: it has
// been painted.
bool Steady(HWND window, std::vector<DWORD>& last)
{
    std::vector<DWORD> now = ScreenOf(window);
    const bool same = now == last;
    last = std::move(now);
    return same;
}

}  // namespace

ZX_TEST_CHILD(save_dialog_tab_order)
{
    Host host;
    auto& steps = Host::Steps();
    // Each control's face without the focus, taken once the name field
    // holds "ab" (Save enabled, Delete not: no such profile).
    std::map<std::string, std::vector<DWORD>> unfocused;
    std::vector<DWORD> last;
    steps.push_back([] {
        SaveDialog dialog;
        if (!dialog.window)
            return false;
        apptest::BringToFront(dialog.window);
        apptest::PointerTo(POINT{0, 0});
        apptest::TypeText("ab");
        return true;
    });
    steps.push_back([&] {
        SaveDialog dialog;
        char text[16] = {};
        GetWindowTextA(dialog.edit, text, sizeof text);
        if (std::string(text) != "ab" || !Steady(dialog.window, last))
            return false;
        unfocused["list"] = ScreenOf(dialog.list);
        for (const char* button : {"Save", "Cancel"})
            unfocused[button] = ScreenOf(Button(dialog.window, button));
        return true;
    });
    // Round the dialog and back, one key at a time: where the focus lands,
    // and whether the control it landed on looks focused.
    const char* const keys[] = {"Tab", "Tab", "Tab", "Tab", "Shift+Tab", "Shift+Tab", "Shift+Tab"};
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
        steps.push_back([key = keys[i]] {
            Type(key);
            return true;
        });
        steps.push_back([&, i] {
            SaveDialog dialog;
            if (!Steady(dialog.window, last))
                return false;
            const std::string focus = FocusedControl(dialog);
            HWND control = focus == "list" ? dialog.list : focus == "name" ? dialog.edit : GetFocus();
            const auto face = unfocused.find(focus);
            std::printf("tab%d=%s\ntab%d.marked=%d\n", i, focus.c_str(), i,
                        face == unfocused.end()             ? -1
                        : ScreenOf(control) != face->second ? 1
                                                            : 0);
            return true;
        });
    }
    // The focus is on the list: the arrow keys move in it and take each
    // entry's name; the keys typed in the name field stayed there.
    int arrow = 0;
    for (const char* key : {"Down", "Down", "Up"}) {
        steps.push_back([key] {
            Type(key);
            return true;
        });
        steps.push_back([&] {
            SaveDialog dialog;
            if (!Steady(dialog.window, last))
                return false;
            char text[64] = {};
            GetWindowTextA(dialog.edit, text, sizeof text);
            const LRESULT selected = SendMessageA(dialog.list, LB_GETCURSEL, 0, 0);
            std::printf("arrow%d.text=%s\narrow%d.selected=%s\narrow%d.delete=%d\n", arrow, text, arrow,
                        ListText(dialog.list, selected).c_str(), arrow,
                        IsWindowEnabled(Button(dialog.window, "Delete")) ? 1 : 0);
            ++arrow;
            return true;
        });
    }
    // Enter on the list saves its entry as Save does: the replace question.
    steps.push_back([] {
        Type("Enter");
        return true;
    });
    steps.push_back([&host, seenAt = DWORD{0}]() mutable {
        if (!TakesInput("TAskDialog", seenAt))
            return false;
        std::printf("enter.asked=%s\n", AskedText(host.module).c_str());
        apptest::BringToFront(Shown("TAskDialog"));
        Type("Escape");  // declined: the dialog stays, the focus where it was
        return true;
    });
    steps.push_back([&] {
        SaveDialog dialog;
        if (Shown("TAskDialog") || GetForegroundWindow() != dialog.window || !Steady(dialog.window, last))
            return false;
        std::printf("declined.focus=%s\n", FocusedControl(dialog).c_str());
        Type("Escape");
        return true;
    });
    std::printf("tabs=%d\n", host.showModal());

    // A character the code page cannot hold is refused and told as such; a
    // typed "?" is a character no file name holds.
    steps.push_back([] {
        SaveDialog dialog;
        if (!dialog.window)
            return false;
        apptest::BringToFront(dialog.window);
        apptest::TypeText(std::wstring(L"\u0416\u0443\u043A"));
        return true;
    });
    steps.push_back([&host] {
        SaveDialog dialog;
        if (SaveDialog::Hint(host.module).empty())
            return false;
        dialog.Report(host.module, "cyrillic");
        apptest::TypeText("a?");
        return true;
    });
    steps.push_back([&host] {
        SaveDialog dialog;
        char text[16] = {};
        GetWindowTextA(dialog.edit, text, sizeof text);
        if (std::string(text) != "a?")
            return false;
        dialog.Report(host.module, "question");
        Type("Escape");
        return true;
    });
    std::printf("codepage=%d\n", host.showModal());
    return 0;
}

TEST(DovrelSaveProfileDialog, TabGoesRoundItsControlsWithAVisibleFocusAndEnterOnTheListSaves)
{
    // "ab" too: a dialog that saved on a key meant for another control
    // leaves no profile behind.
    ListedProfiles listed({kTabProfiles[0], kTabProfiles[1]});
    struct Unsaved {
        ~Unsaved() { DeleteFileA(MachineProfileFile("ab.oc").c_str()); }
    } unsaved;
    HostFolder folder;
    auto lines = folder.Run("save_dialog_tab_order");
    SCOPED_TRACE(testing::PrintToString(lines));
    // Delete is disabled ("ab" is no profile) and is passed over.
    const std::pair<const char*, const char*> order[] = {{"tab0", "list"}, {"tab1", "Save"},   {"tab2", "Cancel"},
                                                         {"tab3", "name"}, {"tab4", "Cancel"}, {"tab5", "Save"},
                                                         {"tab6", "list"}};
    for (const auto& [key, focus] : order) {
        EXPECT_EQ(Value(lines, key), focus) << key;
        if (std::string(focus) != "name") {
            EXPECT_EQ(Value(lines, std::string(key) + ".marked"), "1") << key << ": no focus shows on " << focus;
        }
    }
    // The listed entries in the list's order: Down, Down, Up.
    const std::string first = Value(lines, "arrow0.selected");
    const std::string second = Value(lines, "arrow1.selected");
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(Value(lines, "arrow0.text"), first);
    EXPECT_EQ(Value(lines, "arrow1.text"), second);
    EXPECT_EQ(Value(lines, "arrow2.text"), first);
    EXPECT_EQ(Value(lines, "arrow2.delete"), "1");
    EXPECT_EQ(Value(lines, "enter.asked"), "The profile \"" + first + "\" exists. Replace it?");
    EXPECT_EQ(Value(lines, "declined.focus"), "list");
    EXPECT_EQ(Value(lines, "tabs"), "2");

    EXPECT_EQ(Value(lines, "cyrillic.text"), "");
    EXPECT_EQ(Value(lines, "cyrillic.hint"), "A profile name can only use the characters of this system's code page.");
    EXPECT_EQ(Value(lines, "cyrillic.save"), "0");
    EXPECT_EQ(Value(lines, "question.hint"), "A profile name cannot hold \\ / : * ? \" < > |");
    EXPECT_EQ(Value(lines, "codepage"), "2");
    EXPECT_EQ(Value(lines, "exit"), "0");
}
