#pragma once
// The hidden message window "ZendrixHelp": the meeting point where the main
// window and the core-unlock monitor exchange the core-unlock state. It is
// created at start-up and never shown; its window exists from construction
// so that the other windows can find it.
//
// A change of state from either window switches the BIOS turbo bit and the
// dynamic ratio control under one lock and is passed on to the other
// window. Only a change switches anything, so the echo of a change does
// nothing. A suspend stops the control while the feature is on; the first
// resume after it restarts the control with the ratios saved before.

#include <windows.h>

#include <functional>
#include <vector>

#include "platform/vcl/Form.h"

// What the core-unlock switch drives. The program's own drives the CPU
// model's BIOS turbo bit and the dynamic ratio control. Start, Stop and
// Restart return the cores they meant to write and did not (255 for the
// BIOS's "all cores" slot); empty when every write was made.
class CoreUnlockDriver {
public:
    using UnwrittenCores = std::vector<int>;
    virtual ~CoreUnlockDriver() = default;
    // The CPU supports the feature (the cached answer).
    virtual bool IsSupported() = 0;
    // Once, at construction, when supported: the control's tables.
    virtual void Prepare() = 0;
    virtual void SetTurboInBios(bool on) = 0;
    // Saves the ratios and starts the control.
    virtual UnwrittenCores Start() = 0;
    // Stops the control and restores the saved ratios.
    virtual UnwrittenCores Stop() = 0;
    // Starts the control again without saving the ratios.
    virtual UnwrittenCores Restart() = 0;
};

// The program's driver; created on first use, never destroyed.
CoreUnlockDriver& TheCoreUnlockDriver();

class TMessageForm : public TForm {
public:
    explicit TMessageForm(TComponent* owner, CoreUnlockDriver& driver = TheCoreUnlockDriver());
    ~TMessageForm() override;

    // Switches the feature when `on` differs from its state. Switching off
    // holds only once every saved ratio is back: until then the feature
    // stays on (the BIOS turbo bit too), as the cores still run its ratios.
    void SetBoost(bool on);
    // Told what a switch, a suspend or a resume could not write, once the
    // message that caused it has been handled: the language key of the
    // notice and the cores; the program's controller shows it where its
    // window is shown.
    std::function<void(const char* key, const CoreUnlockDriver::UnwrittenCores& cores)> OnNotWritten;
    // Tells the main window and the monitor the state, as at start-up.
    void AnnounceBoost(WPARAM state);
    bool GetBoost() const { return m_boost; }
    bool IsSuspended() const { return m_suspended; }

    void Dispatch(TMessage& message) override;

private:
    void OnMainBoost(TMessage& message);
    void OnMonitorBoost(TMessage& message);
    void OnPowerBroadcast(TMessage& message);
    // Traces each core, and has the notice of `key` told once the current
    // message has been handled.
    void ReportUnwritten(const char* key, const CoreUnlockDriver::UnwrittenCores& cores);
    void OnTellNotWritten(TMessage& message);
    // Sends the state to the window that asked for `asked` when the switch
    // could not follow it.
    void AnswerIfRefused(WPARAM asked, UINT toAsker, const char* askerClass, const char* askerCaption);

    CoreUnlockDriver& m_driver;
    CRITICAL_SECTION m_lock{};
    bool m_lockReady = false;  // only a supporting CPU gets the lock
    bool m_boost = false;
    bool m_suspended = false;  // between a suspend and the first resume after it
    struct Notice {
        const char* key;
        CoreUnlockDriver::UnwrittenCores cores;
    };
    std::vector<Notice> m_notices;  // waiting to be told
};

// The program's message form, set when the application creates it.
extern TMessageForm* MessageForm;
