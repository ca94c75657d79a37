#pragma once
// The notices of what was meant and not written: after an apply, which
// settings could not be written and which were held back with them; after
// the core-unlock switch, the cores it could not set or put back. Every
// notice names cores with CoreWords.

#include <string>
#include <vector>

#include "tuning/KyOcPrimaryItemSet.h"

// "" when the apply wrote everything.
std::string NotWrittenNotice(const KyOcPrimaryItemSet::ApplyResult& result);

// "core 2", "cores 1, 3", "all cores" (kCoreSelectorAllCores: the BIOS's
// slot for every core), "cores 1, 2, all cores": numbered from 1, as the
// ratio pages show the cores.
std::string CoreWords(const std::vector<int>& cores);

// The core-unlock notice of the language key `key`, naming the cores.
std::string CoreUnlockNotice(const char* key, const std::vector<int>& cores);
