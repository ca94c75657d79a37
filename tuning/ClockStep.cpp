/*
 * Tells whether moving a number item from one value index to another raises or lowers its value,
 * by comparing the two indexes' converted values.
 */
#include "tuning/ClockStep.h"

bool CompareClockIndexes(const BiosItemA& item, int from, int to, int* order)
{
    const auto* number = dynamic_cast<const BiosNumberItemA*>(&item);
    if (!number || !IsWritableIndex(item, from) || !IsWritableIndex(item, to))
        return false;
    if (from == to) {
        *order = 0;
        return true;
    }
    const int extra = number->GetExtraStringCount();
    if (from < extra || to < extra)
        return false;
    // Distinct indexes with equal values still give 0.
    const double old = number->IndexToValue(from);
    const double chosen = number->IndexToValue(to);
    *order = chosen < old ? -1 : (chosen > old ? 1 : 0);
    return true;
}
