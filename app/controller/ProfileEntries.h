#pragma once
// The entries of the main window's profile box and what choosing one does:
// the profiles stored in the BIOS first, then the ".oc" files of the profile
// folder (any case of the extension, no folders). Choosing an entry only
// moves bars; nothing reaches the hardware before Apply.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app/controller/BarValues.h"
#include "tuning/ZxOcItemProfile.h"
#include "tuning/ZxOcItemValue.h"

// BIOS profile names, then the profile names of `folder` (with its "\").
std::vector<std::string> ListProfileEntries(const std::string& folder);

// The position of entry `name` among the entries of its kind: the stored
// profiles, or the files (a file may bear a stored profile's name); -1
// when it is not there.
int FindProfileEntry(const std::vector<std::string>& entries, const std::string& name, bool isFile);

// Reads entry `index` with text `text` into `profile`: a BIOS profile below
// the BIOS profile count, else the file <folder><text>.oc. False when it
// cannot be read; the profile's records are then untouched.
bool ReadProfileEntry(int index, const std::string& text, const std::string& folder, ZxOcItemProfile& profile);

// Moves the enabled bars to the profile's values (a decided list: one
// record per item): the k-th CPU ratio record to the k-th core-ratio bar
// while the ratio set is per-core, every other record to the bar of its
// item. Records without a bar, and ratio records that name no value, are
// skipped.
void MoveBarsToProfile(const ZxOcItemValueList& values, bool perCoreRatio, const AdvBarList& coreRatioBars,
                       const std::function<AdvBar*(DWORD)>& barByItem);
