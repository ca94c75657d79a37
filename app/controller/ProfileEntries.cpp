#include "app/controller/ProfileEntries.h"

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

bool ReadProfileEntry(int index, const std::string& text, const std::string& folder, ZxOcItemProfile& profile)
{
    if (index < 0)
        return false;
    return index < ZxOcItemProfile::GetBiosProfileCount()
               ? profile.ReadFromBios(index)
               : !folder.empty() && profile.LoadFile((folder + text + vessa::kProfileExtension).c_str());
}

void MoveBarsToProfile(const ZxOcItemValueList& values, bool perCoreRatio, const AdvBarList& coreRatioBars,
                       const std::function<AdvBar*(DWORD)>& barByItem)
{
    size_t core = 0;
    for (const tagZxOcItemValue& record : values) {
        AdvBar* bar = nullptr;
        if ((record.id & 0xFFFF) == kCpuRatioItemIndex && perCoreRatio) {
            if (core >= coreRatioBars.size())
                continue;  // more ratio records than cores on this board
            bar = coreRatioBars[core++];
            if (record.value == KyOcRatio::kUnreadRatio)
                continue;  // a core the profile sets no value for
        } else {
            bar = barByItem(record.id);
        }
        if (bar != nullptr && bar->IsEnabled())
            bar->SetPositionIfChanged(record.value);
    }
}
