#include "tuning/ZxOcItemProfile.h"

#include <algorithm>
#include <cstdio>
#include <io.h>
#include <memory>
#include <vector>

#include "tuning/KyOcRatio.h"
#include "tuning/ProfileDecision.h"
#include "tuning/ProfileFileFormat.h"
#include "tuning/TuningItems.h"
#include "turboInfo_Intel/BiosInterface.h"
#include "vessa/fileutl/Source/FileNameRules.h"

namespace {

constexpr int kStoredProfileBufferSize = 4096;
constexpr uint32_t kStoredProfileEnd = 0xFFFFFFFF;

const std::vector<std::string>& BiosProfileNames()
{
    static const std::vector<std::string>* names = [] {
        auto* list = new std::vector<std::string>();  // kept for the process
        // The last item of the stored-profile index in group 5 names them.
        std::unique_ptr<BiosItemA> item;
        GroupInfoTraverser traverser;
        if (traverser.Open(kProfileDataGroup)) {
            for (; !traverser.IsEnd(); traverser.Next()) {
                if (traverser.HasDescriptor() && BiosItemIndex(traverser.GetCurrentId()) == kStoredProfileItemIndex) {
                    std::unique_ptr<BiosItemA> created(traverser.CreateItem());
                    if (created)
                        item = std::move(created);
                }
            }
        }
        // The names are a string item's texts. A number item's values are
        // no names, and may be millions.
        if (item && item->GetKind() == kBiosKindString)
            for (int i = 0; i < item->GetValueCount(); ++i)
                list->push_back(item->IndexToString(i));
        return list;
    }();
    return *names;
}

// Reads exactly `size` bytes; false at the end of the file or on an error.
bool ReadExactly(FILE* file, void* buffer, size_t size)
{
    return std::fread(buffer, 1, size, file) == size;
}

// A stored profile's decided pairs over the current settings: each item's
// record takes its pair's value; the k-th ratio pair goes to core k, and the
// cores after the last pair take its value too (a refused one, which no
// apply writes and no bar takes). A pair of an item missing from the
// settings (its value could not be read) is appended.
void LayOver(const ZxOcItemValueList& pairs, ZxOcItemValueList& settings)
{
    ZxOcItemValueList ratios;
    for (const tagZxOcItemValue& pair : pairs) {
        if (BiosItemIndex(pair.id) == kCpuRatioItemIndex) {
            ratios.push_back(pair);
            continue;
        }
        auto record = std::find_if(settings.begin(), settings.end(),
                                   [&pair](const tagZxOcItemValue& value) { return value.id == pair.id; });
        if (record != settings.end())
            record->value = pair.value;
        else
            settings.push_back(pair);
    }
    if (ratios.empty())
        return;
    size_t core = 0;
    for (tagZxOcItemValue& record : settings)
        if (record.id == ratios.front().id)
            record.value = ratios[std::min(core++, ratios.size() - 1)].value;
    if (core == 0)
        settings.insert(settings.end(), ratios.begin(), ratios.end());
}

}  // namespace

int ZxOcItemProfile::GetBiosProfileCount()
{
    return static_cast<int>(BiosProfileNames().size());
}

std::string ZxOcItemProfile::GetBiosProfileName(int index)
{
    const auto& names = BiosProfileNames();
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : std::string();
}

bool ZxOcItemProfile::ReadFromBios(int number, int slots)
{
    if (number < 0 || number >= slots)
        return false;
    ZxOcItemValueList values;
    ReadCurrentItemValues(values);

    std::vector<uint32_t> words(kStoredProfileBufferSize / sizeof(uint32_t), 0);
    int size = kStoredProfileBufferSize;
    if ((AcpiReadItemData(kStoredProfileItemId, number, words.data(), &size) & 1) == 0)
        return false;

    // Word 0 is a header; whole (id, value) pairs follow up to the end mark or
    // the end of what was returned (never past the buffer).
    const size_t returnedWords = static_cast<size_t>(std::min(std::max(size, 0), kStoredProfileBufferSize)) / 4;
    ZxOcItemValueList pairs;
    for (size_t w = 1; w + 1 < returnedWords; w += 2) {
        if (words[w] == kStoredProfileEnd)
            break;
        pairs.push_back({words[w], static_cast<int32_t>(words[w + 1])});
    }
    const ProfileDecision decision = DecideProfileValues(pairs);
    LayOver(decision.values, values);
    m_values.swap(values);
    m_leftOut = decision.leftOut;
    return true;
}

bool ZxOcItemProfile::LoadFile(const char* path)
{
    // A device name opens the device (a serial port blocks the read).
    if (!path || vessa::IsReservedDevicePath(path))
        return false;
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    std::unique_ptr<FILE, int (*)(FILE*)> closer(file, std::fclose);

    // Measured in 64 bits: a 32-bit length makes a file past 2 GB look empty.
    const long long length = _filelengthi64(_fileno(file));
    if (length < 0 || length > kMaxProfileFileSize)
        return false;
    char magic[sizeof kProfileMagic];  // not compared: older writers differ
    uint32_t version = 0;
    uint32_t count = 0;
    if (!ReadExactly(file, magic, sizeof magic) || !ReadExactly(file, &version, sizeof version))
        return false;
    m_version = version;
    if (version > kProfileVersion || !ReadExactly(file, &count, sizeof count))
        return false;
    if (count > kMaxProfileRecords)
        return false;

    // Up to `count` records, as many as the file holds; bytes after them
    // are not read.
    ZxOcItemValueList records(count);
    if (count > 0)
        records.resize(std::fread(records.data(), sizeof(tagZxOcItemValue), count, file));
    ProfileDecision decision = DecideProfileValues(records);
    m_values.swap(decision.values);
    m_leftOut = decision.leftOut;
    return true;
}

bool ZxOcItemProfile::SetsAnyValue() const
{
    return std::any_of(m_values.begin(), m_values.end(), [](const tagZxOcItemValue& record) {
        return BiosItemIndex(record.id) != kCpuRatioItemIndex || record.value != KyOcRatio::kUnreadRatio;
    });
}

bool IsAboveWarningLevel(int itemIndex, int valueIndex)
{
    static const bool hasLimits = IsItemPresent(kDangerLimitItemId);
    int word = 0;
    if (!hasLimits || !ReadItemValueAt(kDangerLimitItemId, itemIndex, &word))
        return false;
    const unsigned limit = static_cast<unsigned>(word) >> 16;
    return limit != 0 && valueIndex > static_cast<int>(limit);
}

void ReadCurrentItemValues(ZxOcItemValueList& values)
{
    values.clear();
    // The ratios the cores hold, so that a profile without ratio pairs
    // leaves them as they are. An unread core keeps its place with a value
    // no apply writes; not per-core, an unread ratio gives no record.
    KyOcRatio& ratio = KyOcRatio::GetInstance();
    std::vector<int> ratios;
    ratio.ReadRatios(ratios);
    for (int value : ratios)
        values.push_back({ratio.GetItemId(), value});
    AppendVisibleTuningValues(values);
}

void AppendVisibleTuningValues(ZxOcItemValueList& values)
{
    GroupInfoTraverser traverser;
    if (!traverser.Open(kTuningGroup))
        return;
    for (; !traverser.IsEnd(); traverser.Next()) {
        std::unique_ptr<BiosItemA> item(traverser.CreateItem());
        if (!item || item->IsHidden() || !HasWritableValues(*item) ||
            BiosItemIndex(item->GetId()) == kCpuRatioItemIndex)
            continue;
        int index = 0;
        if (item->GetCurrentIndex(&index))  // an unread value is left out
            values.push_back({item->GetId(), index});
    }
}

void UpdateItemValue(ZxOcItemValueList& values, const tagZxOcItemValue& record)
{
    for (auto& value : values)
        if (value.id == record.id)
            value.value = record.value;
}
