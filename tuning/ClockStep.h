#pragma once
// Which way a write moves a clock item (the FSB, a core's ratio).

#include "turboInfo_Intel/BiosInterface.h"

// -1 down, 0 unchanged, 1 up, by the item's values. False when the way
// cannot be told: either index is not a value of the item, or names no
// number (an extra string such as "Auto", an item that is not a number).
bool CompareClockIndexes(const BiosItemA& item, int from, int to, int* order);
