/*
 * Lists the profile box's entries and carries a chosen entry to the bars. Stored BIOS profiles
 * always come first and folder files after them, so any index below GetBiosProfileCount is a
 * stored profile. FindProfileEntry and ReadProfileEntry both rely on that split. MoveBarsToProfile
 * only moves bars.
 */
#include "app/controller/ProfileEntries.h"

#include <algorithm>

#include "app/bars/AdvBar.h"
#include "tuning/KyOcRatio.h"
#include "tuning/TuningItems.h"
#include "tuning/ZxOcItemProfile.h"
#include "vessa/fileutl/Source/ProfileFiles.h"

std::vector<std::string> ListProfileEntries(const std::string& folder)
{
    std::vector<std::string> entries;
    for (int i = 0; i < ZxOcItemProfile::GetBiosProfileCount(); ++i)
        entries.push_back(ZxOcItemProfile::GetBiosProfileName(i));
    for (std::string& name : vessa::ListProfileNames(folder))
        entries.push_back(std::move(name));
    return entries;
}

int FindProfileEntry(const std::vector<std::string>& entries, const std::string& name, bool isFile)
{
    // The stored count is clamped to the list's size, so the iterators stay in range if the list
    // is shorter. Example: with count 3 and 5 entries, a file search covers indices 3 and 4, and a
    // match returns its index in the whole list.
    const auto stored = static_cast<std::ptrdiff_t>(
        std::min(static_cast<size_t>(ZxOcItemProfile::GetBiosProfileCount()), entries.size()));
    const auto first = isFile ? entries.begin() + stored : entries.begin();
    const auto end = isFile ? entries.end() : entries.begin() + stored;
    const auto found = std::find(first, end, name);
    return found == end ? -1 : static_cast<int>(found - entries.begin());
}

bool ReadProfileEntry(int index, const std::string& text, const std::string& folder, ZxOcItemProfile& profile)
{
    if (index < 0)
        return false;
    const int storedProfiles = ZxOcItemProfile::GetBiosProfileCount();
    return index < storedProfiles
               ? profile.ReadFromBios(index, storedProfiles)
               : !folder.empty() && profile.LoadFile((folder + text + vessa::kProfileExtension).c_str());
}

void MoveBarsToProfile(const ZxOcItemValueList& values, bool perCoreRatio, const AdvBarList& coreRatioBars,
                       const std::function<AdvBar*(DWORD)>& barByItem)
{
    size_t core = 0;
    for (const tagZxOcItemValue& record : values) {
        AdvBar* bar = nullptr;
        // Only the low 16 bits of the id are compared with the ratio index.
        const bool ratio = (record.id & 0xFFFF) == kCpuRatioItemIndex;
        if (ratio && perCoreRatio) {
            if (core >= coreRatioBars.size())
                continue;  // more ratio records than cores on this board
            // The counter advances only on ratio records in per-core mode, so the k-th ratio
            // record reaches the k-th core bar.
            bar = coreRatioBars[core++];
        } else {
            bar = barByItem(record.id);
        }
        // A ratio the profile sets no value for (refused) moves no bar, on
        // any page: a bar would take it as its lowest position.
        if (ratio && record.value == KyOcRatio::kUnreadRatio)
            continue;
        if (bar != nullptr && bar->IsEnabled())
            bar->SetPositionIfChanged(record.value);
    }
}
