#pragma once
// The notice after an apply that did not write all it meant to: which
// settings could not be written and which were held back with them.

#include <string>

#include "tuning/KyOcPrimaryItemSet.h"

// "" when the apply wrote everything.
std::string NotWrittenNotice(const KyOcPrimaryItemSet::ApplyResult& result);
