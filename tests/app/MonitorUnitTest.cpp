// The core-unlock switch of the message window and the monitor's animation,
// in this process: the switch against a recording driver and stand-in
// windows of the main window and the monitor; the animation's figures,
// call-outs and refresh timer against the movie stand-in's log.

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "MovieLog.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "app/forms/BeTurbo.h"
#include "app/forms/MessageForm.h"
#include "app/protocol/ZendrixMessages.h"
#include "platform/vcl/Application.h"

namespace {

// --- stand-in windows that record what reaches them ---

struct Received {
    // One message as a recording window saw it. Received has no operator==, so the switch test
    // compares these field by field in expectSame.
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Records only messages from WM_USER up to, but not including, WM_APP, into the vector whose
// address sits in the window's user data, and answers them with 0. Every other message goes to
// DefWindowProcA, so creation, painting and destruction behave as for any popup.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_USER && message < WM_APP) {
        // The user data stays zero until the constructor stores the vector's address after
        // CreateWindowExA returns, so anything arriving before then is dropped rather than
        // recorded.
        auto* log = reinterpret_cast<std::vector<Received>*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (log)
            log->push_back({message, wParam, lParam});
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A hidden-size popup whose class and caption the tests choose, so it can stand in for the main
// window or the monitor; whatever the message form sends there in the user range lands in
// `received`.
class RecordingWindow {
public:
    RecordingWindow(const char* className, const char* caption)
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &RecordingProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = className;
        RegisterClassA(&windowClass);  // a second registration fails harmlessly
        m_window = CreateWindowExA(0, className, caption, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
        // Copying is deleted, and with it the implicit move, so the object never relocates and
        // this address stays valid for as long as the window exists.
        SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&received));
    }
    // The destructor body runs before `received` is destroyed, so the window is gone before the
    // vector its user data points to.
    ~RecordingWindow() { DestroyWindow(m_window); }
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    std::vector<Received> received;
    HWND Handle() const { return m_window; }

private:
    HWND m_window = nullptr;
};

// Dispatches every message queued for this thread, for any window, until the queue is empty. Tests
// call it to deliver notices that the form posts instead of sending while it handles a message.
void PumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

// --- the message window's switch ---

class RecordingDriver : public CoreUnlockDriver {
public:
    // `supported` is all IsSupported reports. The construction checks expect Prepare only when it
    // is true.
    explicit RecordingDriver(bool supported) : m_supported(supported) {}
    bool IsSupported() override { return m_supported; }
    void Prepare() override { calls.push_back("prepare"); }
    void SetTurboInBios(bool on) override { calls.push_back(on ? "bios on" : "bios off"); }
    // Start and Restart both return notStarted, and Stop returns notRestored. A test fills those
    // sets to make the form see cores the driver left alone.
    UnwrittenCores Start() override
    {
        calls.push_back("start");
        return notStarted;
    }
    UnwrittenCores Stop() override
    {
        calls.push_back("stop");
        return notRestored;
    }
    UnwrittenCores Restart() override
    {
        calls.push_back("restart");
        return notStarted;
    }

    std::vector<std::string> calls;
    UnwrittenCores notStarted;   // what each start and restart could not write
    UnwrittenCores notRestored;  // what each stop could not put back

private:
    bool m_supported;
};

using DriverCalls = std::vector<std::string>;

struct SwitchCase {
    const char* name;
    bool supported;
    bool monitorExists;
    std::vector<Received> sent;  // to the message window, in order
    DriverCalls driverCalls;     // after construction
    std::vector<Received> toMonitor;
    std::vector<Received> toMain;
};

// As the cases show, either kind sent to the form passes on as the other kind to the other window.
// kToMain reaches the monitor as kToMonitor, and kToMonitor reaches the main window as kToMain.
constexpr UINT kToMain = kMsgCoreUnlockToMain;
constexpr UINT kToMonitor = kMsgCoreUnlockToMonitor;

TEST(MessageFormSwitch, SwitchesOnChangeAndPassesEveryMessageOn)
{
    // Traced case "from the monitor": on (1) runs bios on then start, and off (0) runs stop before
    // bios off. A second on, as in "from the bar", finds the feature already on and calls nothing,
    // yet is still passed on.
    const SwitchCase cases[] = {
        {"unsupported: nothing switches, nothing is passed on",
         false,
         true,
         {{kToMain, 1, 0}, {kToMonitor, 1, 0}},
         {},
         {},
         {}},
        {"from the bar: switched once, both passed on",
         true,
         true,
         {{kToMain, 1, 0}, {kToMain, 1, 0}},
         {"bios on", "start"},
         {{kToMonitor, 1, 0}, {kToMonitor, 1, 0}},
         {}},
        {"from the monitor: passed on to the main window",
         true,
         true,
         {{kToMonitor, 1, 0}, {kToMonitor, 0, 0}},
         {"bios on", "start", "stop", "bios off"},
         {},
         {{kToMain, 1, 0}, {kToMain, 0, 0}}},
        {"any non-zero wParam is on; wParam and lParam pass unchanged",
         true,
         true,
         {{kToMain, 0x100, 77}, {kToMonitor, 5, -3}},
         {"bios on", "start"},
         {{kToMonitor, 0x100, 77}},
         {{kToMain, 5, -3}}},
        {"off while off writes nothing", true, true, {{kToMain, 0, 0}}, {}, {{kToMonitor, 0, 0}}, {}},
        {"no monitor window: still switched", true, false, {{kToMain, 1, 0}}, {"bios on", "start"}, {}, {}},
    };
    // Each case builds fresh windows, driver and form, so no state crosses cases. The form is
    // declared after the driver it keeps, so it is destroyed first.
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWindow main(kMainWindowClass, kProgramName);
        std::unique_ptr<RecordingWindow> monitor;
        if (c.monitorExists)
            monitor.reset(new RecordingWindow(kTurboInfoWindowClass, kTurboInfoWindowCaption));
        RecordingDriver driver(c.supported);
        TMessageForm form(nullptr, driver);
        // Construction calls Prepare only on a supported driver. Clearing afterwards leaves
        // driverCalls to count only what the sent messages caused.
        EXPECT_EQ(c.supported ? DriverCalls{"prepare"} : DriverCalls{}, driver.calls);
        driver.calls.clear();
        for (const Received& m : c.sent)
            EXPECT_EQ(0, SendMessageA(form.Handle(), m.message, m.wParam, m.lParam));
        EXPECT_EQ(c.driverCalls, driver.calls);
        // The ASSERT returns only from this lambda. A size mismatch skips that window's field
        // checks but still lets the main window's log be checked.
        auto expectSame = [](const std::vector<Received>& expected, const std::vector<Received>& actual) {
            ASSERT_EQ(expected.size(), actual.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(expected[i].message, actual[i].message) << i;
                EXPECT_EQ(expected[i].wParam, actual[i].wParam) << i;
                EXPECT_EQ(expected[i].lParam, actual[i].lParam) << i;
            }
        };
        // Without a monitor window nothing can be recorded for it, and the case expects the switch
        // to happen anyway.
        if (monitor)
            expectSame(c.toMonitor, monitor->received);
        expectSame(c.toMain, main.received);
    }
}

// A stop that could not put every saved ratio back leaves the feature on:
// the turbo bit stays, the switch that asked for off is set back to on, the
// other window hears on, and the cores are told once the message has been
// handled. The next off tries again.
TEST(MessageFormSwitch, AnOffThatCouldNotRestoreEveryCoreStaysOnAndIsTold)
{
    struct Case {
        const char* name;
        UINT from;  // the window whose switch asked
    };
    // The same scenario runs once with the off request arriving as each window's message.
    for (const Case& c : {Case{"from the bar", kToMain}, Case{"from the monitor", kToMonitor}}) {
        SCOPED_TRACE(c.name);
        RecordingWindow main(kMainWindowClass, kProgramName);
        RecordingWindow monitor(kTurboInfoWindowClass, kTurboInfoWindowCaption);
        RecordingDriver driver(true);
        TMessageForm form(nullptr, driver);
        std::vector<std::pair<std::string, std::vector<int>>> told;
        form.OnNotWritten = [&told](const char* key, const std::vector<int>& cores) { told.push_back({key, cores}); };
        // SetBoost(true) turns the feature on directly, and its calls are cleared so only the off
        // request's calls remain. From then on, every Stop reports cores 1 and 255 as not put
        // back.
        form.SetBoost(true);
        driver.calls.clear();
        driver.notRestored = {1, 255};

        // A wParam of 0 asks for off.
        SendMessageA(form.Handle(), c.from, 0, 0);
        // Only stop runs, never bios off, and the form still reports on.
        EXPECT_EQ((DriverCalls{"stop"}), driver.calls) << "the turbo bit went off";
        EXPECT_TRUE(form.GetBoost());
        // Both windows end up with wParam 1, meaning on, whichever window asked.
        for (const RecordingWindow* window : {&main, &monitor}) {
            ASSERT_FALSE(window->received.empty());
            EXPECT_EQ(1u, window->received.back().wParam) << "a switch shows off";
        }
        // Nothing is reported while SendMessageA is running. The notice arrives only once
        // PumpMessages delivers it, with the key and the exact cores from notRestored.
        EXPECT_TRUE(told.empty()) << "told in the middle of the switch";
        PumpMessages();
        ASSERT_EQ(1u, told.size());
        EXPECT_EQ("CoreUnlockNotRestored", told[0].first);
        EXPECT_EQ((std::vector<int>{1, 255}), told[0].second);

        // A second off with nothing left unrestored completes with stop then bios off and turns
        // the feature off. The later pump delivers no further notice, so `told` still holds one.
        driver.calls.clear();
        driver.notRestored.clear();
        SendMessageA(form.Handle(), c.from, 0, 0);
        EXPECT_EQ((DriverCalls{"stop", "bios off"}), driver.calls);
        EXPECT_FALSE(form.GetBoost());
        PumpMessages();
        EXPECT_EQ(1u, told.size());
    }
}

// A start, or a restart after a resume, that left cores alone says which.
TEST(MessageFormSwitch, CoresAStartCouldNotWriteAreTold)
{
    RecordingDriver driver(true);
    TMessageForm form(nullptr, driver);
    std::vector<std::pair<std::string, std::vector<int>>> told;
    form.OnNotWritten = [&told](const char* key, const std::vector<int>& cores) { told.push_back({key, cores}); };
    // Both the start inside SetBoost and the restart after the resume return core 2. That gives
    // two CoreUnlockNotWritten notices, and the feature still reports on after the first.
    driver.notStarted = {2};
    form.SetBoost(true);
    EXPECT_TRUE(form.GetBoost());
    SendMessageA(form.Handle(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
    SendMessageA(form.Handle(), WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
    PumpMessages();
    ASSERT_EQ(2u, told.size());
    for (const auto& notice : told) {
        EXPECT_EQ("CoreUnlockNotWritten", notice.first);
        EXPECT_EQ((std::vector<int>{2}), notice.second);
    }
}

TEST(MessageFormSwitch, AnnounceTellsTheMainWindowThenTheMonitor)
{
    RecordingWindow main(kMainWindowClass, kProgramName);
    RecordingWindow monitor(kTurboInfoWindowClass, kTurboInfoWindowCaption);
    RecordingDriver driver(true);
    TMessageForm form(nullptr, driver);
    form.AnnounceBoost(1);
    ASSERT_EQ(1u, main.received.size());
    EXPECT_EQ(kToMain, main.received[0].message);
    EXPECT_EQ(1u, main.received[0].wParam);
    ASSERT_EQ(1u, monitor.received.size());
    EXPECT_EQ(kToMonitor, monitor.received[0].message);
    EXPECT_EQ(1u, monitor.received[0].wParam);
    EXPECT_FALSE(form.GetBoost()) << "announcing switches nothing by itself";
}

TEST(MessageFormSwitch, SuspendStopsAndTheFirstResumeRestartsWhileOn)
{
    struct Case {
        const char* name;
        bool on;
        std::vector<WPARAM> events;
        DriverCalls expected;
    };
    // A restart follows only a resume that comes after a suspend made while on, and only the first
    // such resume. "off: a suspend only raises the flag" calls nothing at all.
    const Case cases[] = {
        {"resume without a suspend starts nothing", true, {PBT_APMRESUMESUSPEND}, {}},
        {"suspend, then several resumes: one restart",
         true,
         {PBT_APMSUSPEND, PBT_APMRESUMESUSPEND, PBT_APMRESUMEAUTOMATIC, PBT_APMRESUMECRITICAL},
         {"stop", "restart"}},
        {"every resume kind restarts", true, {PBT_APMSUSPEND, PBT_APMRESUMECRITICAL}, {"stop", "restart"}},
        {"automatic resume", true, {PBT_APMSUSPEND, PBT_APMRESUMEAUTOMATIC}, {"stop", "restart"}},
        {"off: a suspend only raises the flag", false, {PBT_APMSUSPEND, PBT_APMRESUMESUSPEND}, {}},
        {"other power events do nothing", true, {PBT_APMPOWERSTATUSCHANGE}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDriver driver(true);
        TMessageForm form(nullptr, driver);
        // SetBoost(c.on) sets the starting state, and clearing afterwards leaves only the calls
        // caused by the power events.
        form.SetBoost(c.on);
        driver.calls.clear();
        for (WPARAM event : c.events)
            SendMessageA(form.Handle(), WM_POWERBROADCAST, event, 0);
        EXPECT_EQ(c.expected, driver.calls);
        EXPECT_EQ(c.on, form.GetBoost()) << "power events leave the state alone";
        // Any resume lowers the suspended flag again, so the form may report itself suspended only
        // when the last event was a suspend.
        EXPECT_FALSE(form.IsSuspended() && c.events.back() != PBT_APMSUSPEND);
    }
}

// --- the monitor's figures ---

TEST(TurboFigures, RatioBarAndMarkCarryTheCoreInTheirThousands)
{
    struct Case {
        int core, ratio;
        TurboFigures figures;  // scale base, default, maximum
        int ratioValue, barValue, markValue;
    };
    // Each expected value is the core times 1000 plus a level. The ratio adds ratio x 5, as in
    // 1000 + 23 x 5 = 1115. The bar adds 10 at the default and one per step above it, capped at 14
    // as at ratio 50. The mark adds 1 only above the default.
    const Case cases[] = {
        {2, 44, {12, 40, 44}, 2220, 2014, 2001},  // 22x on core 2, at the maximum
        {0, 24, {12, 40, 44}, 120, 7, 0},         // below the default: 2 + (12 x 12) / 28
        {1, 40, {12, 40, 44}, 1200, 1010, 1000},  // at the default
        {3, 42, {12, 40, 44}, 3210, 3012, 3001},  // above: 14 - (44 - 42)
        {1, 23, {12, 40, 44}, 1115, 1006, 1000},  // half multipliers: 11.5x
        {0, 12, {12, 40, 44}, 60, 2, 0},          // at the scale base
        // Outside what the CPU model promises: the level stays within the core's scale.
        {1, 0, {12, 40, 44}, 1000, 1000, 1000},   // unreadable core below the scale base
        {1, 0, {12, 0, 4}, 1000, 1000, 1000},     // not measured where the default is unknown too: no bar
        {1, 50, {12, 40, 44}, 1250, 1014, 1001},  // beyond the maximum
        {1, 30, {40, 40, 44}, 1150, 1000, 1000},  // default equal to the scale base
    };
    for (const Case& c : cases) {
        // testing::Message builds the trace text, so a failure names the core and ratio of its
        // row.
        SCOPED_TRACE(testing::Message() << "core " << c.core << " ratio " << c.ratio);
        EXPECT_EQ(c.ratioValue, TurboRatioValue(c.core, c.ratio));
        EXPECT_EQ(c.barValue, TurboBarValue(c.core, c.ratio, c.figures));
        EXPECT_EQ(c.markValue, TurboMarkValue(c.core, c.ratio, c.figures));
    }
}

// --- the animation against the movie stand-in ---

class FixedCpu : public TurboCpuSource {
public:
    // The same figures as the TurboFigures rows (base 12, default 40, maximum 44), with two cores
    // at 44 and 24. Refresh must therefore log 220, 14 and 1 for core 0, then 1120, 1007 and 1000
    // for core 1.
    int ScaleBase() override { return 12; }
    int CoreCount() override { return static_cast<int>(ratios.size()); }
    int DefaultRatio() override { return 40; }
    int MaxRatio() override { return 44; }
    // Measure calls `done` before returning, so a Refresh that measures has sent its figures by
    // the time it returns.
    void Measure(std::function<void()> done) override
    {
        ++measured;
        done();
    }
    int CurrentRatio(int core) override { return ratios.at(static_cast<size_t>(core)); }

    std::vector<int> ratios{44, 24};
    int measured = 0;
};

class Animation : public testing::Test {
protected:
    void SetUp() override
    {
        // The log path must be in FLASHOBJ_LOG before Create, because creation already logs
        // setCores=2.
        m_log = m_folder.File("flashobj.log");
        SetEnvironmentVariableA("FLASHOBJ_LOG", m_log.c_str());
        m_parent = CreateWindowExA(0, "STATIC", "MonitorParent", WS_POPUP, 100, 100, 228, 196, nullptr, nullptr,
                                   nullptr, nullptr);
        m_turbo = TBeTurbo::Create(m_parent, 5, 20, 121, 120, m_cpu);
    }
    void TearDown() override
    {
        // Queued messages are delivered before the parent goes, and the variable is cleared so
        // later tests do not write into this test's log.
        PumpMessages();
        DestroyWindow(m_parent);
        SetEnvironmentVariableA("FLASHOBJ_LOG", nullptr);
    }
    std::vector<std::string> Calls() const { return apptest::MovieCalls(m_log); }

    zxtest::TempFolder m_folder;
    std::string m_log;
    HWND m_parent = nullptr;
    FixedCpu m_cpu;
    TBeTurbo* m_turbo = nullptr;
};

TEST_F(Animation, CreationTellsTheCoresAndRefreshSendsEachCoresFigures)
{
    EXPECT_EQ((std::vector<std::string>{"setCores=2"}), Calls());
    // A new animation starts with its timer off and its movie hidden.
    EXPECT_FALSE(m_turbo->TimerEnabled());
    EXPECT_FALSE(m_turbo->Movie().IsVisible());
    m_turbo->Refresh();
    EXPECT_EQ(1, m_cpu.measured);
    EXPECT_EQ((std::vector<std::string>{"setCores=2", "setRatio=220", "setBar=14", "setTurbo=1", "setRatio=1120",
                                        "setBar=1007", "setTurbo=1000"}),
              Calls());
    // Each SetEnable adds one entry after the seven from the refresh, at positions 7 and 8.
    m_turbo->SetEnable(true);
    m_turbo->SetEnable(false);
    EXPECT_EQ("setEnable=1", Calls().at(7));
    EXPECT_EQ("setEnable=0", Calls().at(8));
}

TEST_F(Animation, NothingIsMeasuredWhileTheProgramsEndWaits)
{
    // The end test treats only WM_USER with wParam 0x55 posted to the parent as the program's end
    // message.
    Application->SetEndMessage(WM_USER, TEndTest::FromFunction([this](const MSG& message, bool& ends) {
                                   ends = message.hwnd == m_parent && message.wParam == 0x55;
                               }));
    // While that message waits in the queue, Refresh measures nothing and sends nothing to the
    // movie.
    PostMessageA(m_parent, WM_USER, 0x55, 0);
    m_turbo->Refresh();
    EXPECT_EQ(0, m_cpu.measured);
    EXPECT_EQ((std::vector<std::string>{"setCores=2"}), Calls());
    MSG taken;
    // Once the message is removed from the queue, the same Refresh measures again. The end message
    // is then reset, so later tests do not see it.
    PeekMessageA(&taken, m_parent, WM_USER, WM_USER, PM_REMOVE);
    m_turbo->Refresh();
    EXPECT_EQ(1, m_cpu.measured);
    Application->SetEndMessage(0, nullptr);
}

TEST_F(Animation, CallOutsRefreshSwitchTheTimerAndReachTheMessageWindow)
{
    struct Case {
        const wchar_t* text;
        bool refreshed;
        bool timer;
        DriverCalls switched;  // what the message window's switch did
    };
    // The cases run in order on one message form, so each starts in the state the previous one
    // left. "off" switches off what "ON" switched on. A "nosend" text refreshes and sets the timer
    // but never reaches the switch, which is why "On" finds the form off and switches it on again.
    const Case cases[] = {
        {L"ON", true, true, {"bios on", "start"}},
        {L"off", false, false, {"stop", "bios off"}},
        {L"on nosend", true, true, {}},
        {L"off nosend", false, false, {}},
        {L"On", true, true, {"bios on", "start"}},
    };
    RecordingDriver driver(true);
    TMessageForm messageForm(nullptr, driver);
    // Shown first, because the timer only runs while the movie is visible.
    m_turbo->SetVisible(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text " << std::string(c.text, c.text + wcslen(c.text)));
        // Each case counts only its own measurement and its own driver calls, checked after the
        // pump has delivered whatever the call-out posted.
        m_cpu.measured = 0;
        driver.calls.clear();
        TBeTurbo::OnFlashCall(0, 0, c.text, 0);
        PumpMessages();
        EXPECT_EQ(c.refreshed ? 1 : 0, m_cpu.measured);
        EXPECT_EQ(c.timer, m_turbo->TimerEnabled());
        EXPECT_EQ(c.switched, driver.calls);
    }
}

TEST_F(Animation, TheTimerRunsOnlyWhileShownAndComesBackWithTheWindow)
{
    // Steps: 's' show, 'h' hide, '1' call-out "on nosend", '0' "off nosend".
    struct Case {
        const char* steps;
        bool timer;  // after the steps
    };
    // The timer runs only when the last call-out was on and the movie is shown. Hiding stops it,
    // and showing brings it back only while still on, as "s1h0s" and "shs" show.
    const Case cases[] = {
        {"s1", true},     {"s1hs", true},  // hidden while running, shown again: runs again
        {"s1hhs", true},                   // closing hides twice
        {"shs", false},                    // shown while off stays off
        {"s1h", false},   {"1s", true},    // switched on while hidden: runs once shown
        {"s1h0s", false},                  // switched off while hidden
        {"s10", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        TBeTurbo* turbo = TBeTurbo::Create(m_parent, 5, 20, 121, 120, m_cpu);
        bool shown = false;
        for (const char* step = c.steps; *step; ++step) {
            switch (*step) {
            case 's':
                // `shown` tracks the last visibility step, so the movie's visibility can be
                // checked as well as the timer.
                turbo->SetVisible(shown = true);
                break;
            case 'h':
                turbo->SetVisible(shown = false);
                break;
            case '1':
                TBeTurbo::OnFlashCall(0, 0, L"on nosend", 0);
                break;
            case '0':
                TBeTurbo::OnFlashCall(0, 0, L"off nosend", 0);
                break;
            default:
                // FAIL() returns from the test, so a mistyped step letter ends the run instead of
                // being skipped.
                FAIL();
            }
        }
        EXPECT_EQ(c.timer, turbo->TimerEnabled());
        EXPECT_EQ(shown, turbo->Movie().IsVisible());
    }
}

}  // namespace
