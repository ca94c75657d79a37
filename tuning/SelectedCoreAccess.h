#pragma once
// The one way to reach an item the core selector addresses (the ratio item
// of one core, or its "all cores" slot): take the selector lock, write the
// selector, check that the BIOS took it, and only then read or write. A
// selection the BIOS refuses leaves the selector on whatever core it named
// before, so the access that would follow is never made: it would land on
// that core. Header-only, so that each deliverable's build of the item
// model is the one called.

#include "tuning/CoreSelectorLock.h"
#include "tuning/TuningItems.h"
#include "turboInfo_Intel/BiosInterface.h"

// Runs `access` (which returns whether its own call succeeded) with `core`
// selected. False when the lock could not be had, the selection failed or
// the access failed; in the first two cases `access` is not run.
// `selectMode` is the write mode of the selector write.
template <typename Access>
bool AccessSelectedCore(unsigned core, int selectMode, Access&& access)
{
    CoreSelectorLock lock;
    if (!lock.IsHeld())
        return false;
    if ((SetItemValue(kCoreSelectorItemId, static_cast<int>(core), selectMode) & 1) == 0)
        return false;
    return access();
}
