#pragma once
// What a profile may set on this board, decided once for every reader of a
// profile (the window's profile box, the stored-profile command, the C
// interface library), so that they all set the same values:
// - each item takes one value: its first record counts, later ones are left
//   out (a file that lists an item many times must not sweep it);
// - a value that is not one of its item's own is refused, never moved to
//   the nearest end of the range: the item keeps what it holds;
// - CPU ratio records keep their places, the k-th being core k's (one in
//   all without per-core ratios); a refused one holds
//   KyOcRatio::kUnreadRatio, which nothing sets, and records for cores the
//   board does not have are dropped;
// - records of items the board does not show are dropped.

#include "tuning/ZxOcItemValue.h"

struct ProfileDecision {
    ZxOcItemValueList values;  // in the profile's order
    // Some value the profile meant for an item of this board is not in
    // `values` (refused, or a repeat with another value).
    bool leftOut = false;
};

ProfileDecision DecideProfileValues(const ZxOcItemValueList& records);
