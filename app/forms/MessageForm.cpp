#include "app/forms/MessageForm.h"

#include "app/protocol/ZendrixMessages.h"
#include "tuning/CpuModel.h"
#include "tuning/DynamicRatioControl.h"
#include "vessa/System/Source/DebugTrace.h"
#include "vessa/System/WritePathTexts.h"

TMessageForm* MessageForm = nullptr;

namespace {

constexpr RECT kMessageFormBounds{192, 127, 192 + 232, 127 + 193};
constexpr char kMessageFormFont[] = "MS Sans Serif";
constexpr int kMessageFormFontHeight = -11;
// Posted to itself: the notices of the message just handled are told.
constexpr UINT kMsgTellNotWritten = WM_APP + 39;

class ProgramCoreUnlockDriver : public CoreUnlockDriver {
public:
    bool IsSupported() override { return IsTurboBoostSupported(); }
    void Prepare() override { DynamicRatioControl::GetInstance()->Create(); }
    void SetTurboInBios(bool on) override { GetPStatus()->SetTurboInBios(on); }
    UnwrittenCores Start() override { return DynamicRatioControl::GetInstance()->Start(); }
    UnwrittenCores Stop() override { return DynamicRatioControl::GetInstance()->Stop(); }
    UnwrittenCores Restart() override { return DynamicRatioControl::GetInstance()->StartThreads(); }
};

void SendToWindow(const char* className, const char* caption, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (HWND window = FindWindowA(className, caption))
        SendMessageA(window, message, wParam, lParam);
}

}  // namespace

CoreUnlockDriver& TheCoreUnlockDriver()
{
    static CoreUnlockDriver* driver = new ProgramCoreUnlockDriver();
    return *driver;
}

TMessageForm::TMessageForm(TComponent* owner, CoreUnlockDriver& driver) : TForm(owner), m_driver(driver)
{
    SetCaption(kMessageWindowCaption);
    SetBoundsRect(kMessageFormBounds);
    Font()->SetName(kMessageFormFont);
    Font()->SetHeight(kMessageFormFontHeight);
    if (m_driver.IsSupported()) {
        m_driver.Prepare();
        InitializeCriticalSection(&m_lock);
        m_lockReady = true;
    }
    HandleNeeded();
}

TMessageForm::~TMessageForm()
{
    if (m_lockReady)
        DeleteCriticalSection(&m_lock);
}

void TMessageForm::SetBoost(bool on)
{
    // Without the feature there is nothing to switch (and no lock).
    if (!m_lockReady)
        return;
    EnterCriticalSection(&m_lock);
    if (on && !m_boost) {
        m_boost = true;
        m_driver.SetTurboInBios(true);
        ReportUnwritten(kTextCoreUnlockNotWritten, m_driver.Start());
    } else if (!on && m_boost) {
        // The turbo bit goes off only with the cores back at their saved
        // ratios: a core left with the feature's ratio keeps it on.
        const CoreUnlockDriver::UnwrittenCores notRestored = m_driver.Stop();
        if (notRestored.empty()) {
            m_boost = false;
            m_driver.SetTurboInBios(false);
        }
        ReportUnwritten(kTextCoreUnlockNotRestored, notRestored);
    }
    LeaveCriticalSection(&m_lock);
}

void TMessageForm::ReportUnwritten(const char* key, const CoreUnlockDriver::UnwrittenCores& cores)
{
    if (cores.empty())
        return;
    for (int core : cores)
        DebugTrace("Zendrix: core unlock: %s, core %d", key, core);
    m_notices.push_back({key, cores});
    // Told after the message that caused it, never in the middle of a
    // switch: the notice is a modal dialog.
    if (m_notices.size() == 1)
        PostMessageA(Handle(), kMsgTellNotWritten, 0, 0);
}

void TMessageForm::OnTellNotWritten(TMessage&)
{
    std::vector<Notice> notices;
    notices.swap(m_notices);
    for (const Notice& notice : notices)
        if (OnNotWritten)
            OnNotWritten(notice.key, notice.cores);
}

void TMessageForm::AnswerIfRefused(WPARAM asked, UINT toAsker, const char* askerClass, const char* askerCaption)
{
    if ((asked != 0) != m_boost)
        SendToWindow(askerClass, askerCaption, toAsker, m_boost ? 1 : 0, 0);
}

void TMessageForm::AnnounceBoost(WPARAM state)
{
    SendToWindow(kMainWindowClass, kProgramName, kMsgCoreUnlockToMain, state, 0);
    SendToWindow(kTurboInfoWindowClass, kTurboInfoWindowCaption, kMsgCoreUnlockToMonitor, state, 0);
}

void TMessageForm::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case kMsgCoreUnlockToMain:
        OnMainBoost(message);
        return;
    case kMsgCoreUnlockToMonitor:
        OnMonitorBoost(message);
        return;
    case WM_POWERBROADCAST:
        OnPowerBroadcast(message);
        return;
    case kMsgTellNotWritten:
        OnTellNotWritten(message);
        return;
    default:
        TForm::Dispatch(message);
    }
}

void TMessageForm::OnMainBoost(TMessage& message)
{
    TForm::Dispatch(message);
    if (!m_driver.IsSupported())
        return;
    SetBoost(message.WParam != 0);
    // The monitor hears the state the switch holds; the bar that asked for
    // another one is set back.
    const WPARAM state = (message.WParam != 0) == m_boost ? message.WParam : (m_boost ? 1 : 0);
    SendToWindow(kTurboInfoWindowClass, kTurboInfoWindowCaption, kMsgCoreUnlockToMonitor, state, message.LParam);
    AnswerIfRefused(message.WParam, kMsgCoreUnlockToMain, kMainWindowClass, kProgramName);
}

void TMessageForm::OnMonitorBoost(TMessage& message)
{
    TForm::Dispatch(message);
    if (!m_driver.IsSupported())
        return;
    SetBoost(message.WParam != 0);
    const WPARAM state = (message.WParam != 0) == m_boost ? message.WParam : (m_boost ? 1 : 0);
    SendToWindow(kMainWindowClass, kProgramName, kMsgCoreUnlockToMain, state, message.LParam);
    AnswerIfRefused(message.WParam, kMsgCoreUnlockToMonitor, kTurboInfoWindowClass, kTurboInfoWindowCaption);
}

void TMessageForm::OnPowerBroadcast(TMessage& message)
{
    // The result stays as it is: the message form never vetoes a suspend.
    switch (message.WParam) {
    case PBT_APMSUSPEND:
        m_suspended = true;
        // A core not restored keeps the feature's ratio through the sleep;
        // the resume writes the feature's ratios again in any case.
        if (m_boost)
            ReportUnwritten(kTextCoreUnlockNotRestored, m_driver.Stop());
        break;
    case PBT_APMRESUMECRITICAL:
    case PBT_APMRESUMESUSPEND:
    case PBT_APMRESUMEAUTOMATIC:
        // Several resume events follow one suspend; only the first restarts.
        if (m_boost && m_suspended)
            ReportUnwritten(kTextCoreUnlockNotWritten, m_driver.Restart());
        m_suspended = false;
        break;
    default:
        break;
    }
}
