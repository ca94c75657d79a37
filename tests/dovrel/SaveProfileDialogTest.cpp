// The Save Profile dialog: opened through DovrelShowModal, driven by keys
// typed through the system's input, and the profile files it leaves behind.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
