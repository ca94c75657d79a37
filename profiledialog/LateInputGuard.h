#pragma once
// Drops the clicks and keys that reach a dialog in the first moments after
// it shows: for the system's double-click time, input made before then was
// aimed at what lay there before (the second click of a double click on the
// Yes of one question must not answer the next one at the same place, nor a
// held key answer it). Input counts by the time it was made, not by when
// the loop takes it, so a click queued while the program was busy counts
// as early too.

#include <windows.h>

#include <memory>
#include <vector>

#include "platform/vcl/Control.h"

class LateInputGuard {
public:
    LateInputGuard() = default;
    // Gives every hooked control its own message handling back.
    ~LateInputGuard();
    LateInputGuard(const LateInputGuard&) = delete;
    LateInputGuard& operator=(const LateInputGuard&) = delete;

    // Puts the guard in front of `control`'s message handling; the control
    // must not go before the guard does.
    void Attach(TControl* control);
    // From now on, input made before now + the double-click time is dropped.
    void Arm();
    // Whether `message`, taken from the queue now, is input the guard drops.
    bool Drops(const TMessage& message) const;

private:
    struct Hook {
        LateInputGuard* guard;
        TControl* control;
        TWndMethod previous;
        void Message(TMessage& message);
    };

    std::vector<std::unique_ptr<Hook>> m_hooks;
    bool m_armed = false;
    DWORD m_armedAt = 0;
    DWORD m_span = 0;
};
