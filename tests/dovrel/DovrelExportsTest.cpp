// Dovrel.dll's exports as the program uses them: bound by name and by
// ordinal, handed the application object, and the ask, warn and danger
// dialogs opened and answered by clicks posted from a timer.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "DovrelChild.h"
#include "DovrelHost.h"
#include "TestPaths.h"
#include "TestProcess.h"
#include "platform/vcl/Application.h"

using namespace dovreltest;

namespace {

// Entry n is the name expected at ordinal n, so the loop below indexes it with ordinal - 1.
const char* const kExportNames[] = {"DovrelCreate",    "DovrelShowModal",  "DovrelShowModalSp",
                                    "DovrelAskDialog", "DovrelWarnDialog", "DovrelAskDialogDanger"};

}  // namespace

TEST(DovrelExports, SixFunctionsByNameAndOrdinalAndFourFormVariables)
{
    HMODULE module = LoadLibraryExA(DistDovrel().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(module, nullptr);
    for (int ordinal = 1; ordinal <= 6; ++ordinal) {
        FARPROC byName = GetProcAddress(module, kExportNames[ordinal - 1]);
        EXPECT_NE(byName, nullptr) << kExportNames[ordinal - 1];
        // A name and its ordinal must give the same address; for example, ordinal 4 must be
        // DovrelAskDialog.
        EXPECT_EQ(byName, GetProcAddress(module, MAKEINTRESOURCEA(ordinal))) << kExportNames[ordinal - 1];
    }
    for (const char* variable : {"_ProfileDialog", "_ProfileShadowForm", "_AskDialog", "_DialogCover"}) {
        // For an exported variable, GetProcAddress gives the variable's address, so dereferencing
        // it reads the form pointer. A null pointer here shows that loading alone makes no forms.
        auto* form = reinterpret_cast<void**>(GetProcAddress(module, variable));
        ASSERT_NE(form, nullptr) << variable;
        EXPECT_EQ(*form, nullptr) << variable << " before DovrelCreate";
    }
}

// Runs in a child process. The key=value lines it prints are what the matching TEST reads through
// Value.
ZX_TEST_CHILD(ask_warn_danger)
{
    Host host;
    auto& steps = Host::Steps();
    // Steps run from the timer while a modal dialog's loop is pumping. Returning false keeps this
    // step at the front until the ask dialog shows. It clicks nothing, so it does not wait out
    // TakesInput.
    steps.push_back([&] {
        if (!Shown("TAskDialog"))
            return false;
        // A second dialog while the first is open is refused at once.
        std::printf("reentry=%d\n", host.warn("again", 0, 0));
        // Prints the cover's left and top, and whether clicks pass through it. The test expects
        // 100,120,1, the same x and y that ask was given.
        HWND cover = FindWindowA("TDialogCover", nullptr);
        RECT r{};
        GetWindowRect(cover, &r);
        std::printf("cover=%ld,%ld,%d\n", r.left, r.top,
                    (GetWindowLongA(cover, GWL_EXSTYLE) & WS_EX_TRANSPARENT) ? 1 : 0);
        return true;
    });
    // Each step is queued before the blocking call it answers. Tick only runs the front step, so
    // this Answer waits until the reentry step above has been popped.
    steps.push_back(Answer("TAskDialog", "No"));
    // The two numbers place the dialog: the test expects its rect to start at 100,120. Clicking No
    // returns 7 (IDNO).
    std::printf("ask=%d\n", host.ask("Write the new settings?", 100, 120));
    steps.push_back(Answer("TAskDialog", "OK"));
    // The warn dialog answers OK with 1 (IDOK).
    std::printf("warn=%d\n", host.warn("Apply first.", 130, 90));
    steps.push_back(Answer("TAskDialog", "Yes"));
    // Clicking Yes on the danger dialog gives 6 (IDYES).
    std::printf("danger=%d\n", host.danger("Too high.", 60, 70));
    // The mutable capture keeps the first-seen tick across calls, so TakesInput can measure how
    // long the dialog has shown.
    steps.push_back([seenAt = DWORD{0}]() mutable {
        if (!TakesInput("TAskDialog", seenAt))
            return false;
        // The close button is the KyButtonTx with empty text. Closing the dialog this way counts
        // as Cancel, which the test expects as 2.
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
    // C++ leaves the order of argument evaluation unspecified, so these five calls may run in any
    // order. Only the printed lines keep a fixed order.
    std::printf("%s.ask=%d\n%s.warn=%d\n%s.danger=%d\n%s.show=%d\n%s.showsp=%d\n", prefix, ask("?", 0, 0), prefix,
                warn("!", 0, 0), prefix, danger("!!", 0, 0), prefix, show(), prefix, showSp());
}

}  // namespace

ZX_TEST_CHILD(dialogs_around_create)
{
    // This child makes no Host, because Host's constructor would call create. Here the dialogs
    // must be called before create runs.
    HMODULE module = LoadLibraryExA(DistDovrel().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    auto create = vessa::GetProcAddressAs<CreateFunction>(module, "DovrelCreate");
    Application->Initialize();
    // The flag is static so that the capture-free lambda passed to FromFunction can still set it.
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
    // Expecting "<missing>" means no exception line was printed, so create ran without raising.
    EXPECT_EQ(Value(lines, "exception"), "<missing>");
    EXPECT_EQ(Value(lines, "exit"), "0");
}

TEST(DovrelCreate, APictureMissingStopsCreateAndEveryDialogAnswersCancel)
{
    // Each picture is removed in a fresh folder, so every case lacks exactly one file.
    for (const char* missing :
         {"Resource\\forms\\TAskDialog.Background.png", "Resource\\type_name.png", "Resource\\shadow_01.png"}) {
        SCOPED_TRACE(missing);
        HostFolder folder;
        // ASSERT ends the test at the first picture that cannot be removed, rather than running
        // the child with the picture still present.
        ASSERT_TRUE(folder.Remove(missing));
        auto lines = folder.Run("dialogs_around_create");
        SCOPED_TRACE(testing::PrintToString(lines));
        EXPECT_NE(Value(lines, "exception"), "<missing>");  // the host is told once
        for (const char* call : {"ask", "warn", "danger", "show", "showsp"})
            EXPECT_EQ(Value(lines, std::string("after.") + call), "2") << call;
        EXPECT_EQ(Value(lines, "exit"), "0");
    }
}
