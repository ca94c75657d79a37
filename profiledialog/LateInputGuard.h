#pragma once
// Lets a dialog take an answer only from input that began after the person
// could have read it. Input made within the reading time of the showing is
// dropped, and each dropped press starts the reading time again: quick
// clicks or keys aimed at what lay there before (the clicks after the one
// that answered the previous question at the same place, a held key) never
// answer, however long they go on; the dialog answers once the input has
// paused for the reading time. Key repeats, of a key held down since
// before, are always dropped. Input counts by the time it was made, not by
// when the loop takes it, so a click queued while the program was busy
// counts as early too.

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/vcl/Control.h"

class LateInputGuard {
public:
    // At least a second, and never less than the system's double-click time.
    static DWORD ReadingTimeMs() { return std::max<DWORD>(1000, GetDoubleClickTime()); }

    LateInputGuard() = default;
    // Gives every hooked control its own message handling back.
    ~LateInputGuard();
    LateInputGuard(const LateInputGuard&) = delete;
    LateInputGuard& operator=(const LateInputGuard&) = delete;

    // Puts the guard in front of `control`'s message handling; the control
    // must not go before the guard does.
    void Attach(TControl* control);
    // The dialog shows now: the reading time starts.
    void Arm();
    // Whether `message`, taken from the queue now, is input the guard
    // drops; a dropped press starts the reading time again.
    bool Drops(const TMessage& message);

private:
    struct Hook {
        LateInputGuard* guard;
        TControl* control;
        TWndMethod previous;
        void Message(TMessage& message);
    };

    std::vector<std::unique_ptr<Hook>> m_hooks;
    bool m_armed = false;
    DWORD m_quietSince = 0;  // the showing, or the last input dropped
    DWORD m_span = 0;
};
