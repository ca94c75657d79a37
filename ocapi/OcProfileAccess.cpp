#include "ocapi/OcProfileAccess.h"

#include "ocapi/OcBroadcast.h"
#include "ocapi/ProfileWriter.h"
#include "tuning/KyOcPrimaryItemSet.h"
#include "tuning/ZxOcItemProfile.h"

namespace ocapi {

int SaveCurrentSettings(const char* path)
{
    ZxOcItemValueList records;
    if (!path || !ReadSettingsForProfile(records))
        return 0;
    return WriteProfileFile(records, path) ? 1 : 0;
}

int LoadProfileFile(const char* path)
{
    ZxOcItemProfile profile;
    if (!profile.LoadFile(path))
        return 0;
    // A file of which this board takes no record sets nothing: it did not load.
    if (!profile.SetsAnyValue())
        return 0;
    // A profile file is anybody's data: the profile keeps one value per
    // tuning item, each one of its item's own, and the apply writes only
    // those.
    const bool allWritten = KyOcPrimaryItemSet::GetInstance().ApplyValues(profile.GetValues()).AllWritten();
    PostChangeBroadcast();  // what was written changed the settings all the same
    return allWritten ? 1 : 0;
}

}  // namespace ocapi
