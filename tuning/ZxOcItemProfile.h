#pragma once
// A profile: a list of (item id, value index) records from a profile stored
// in the BIOS or from a profile file. Also the danger limits of the tuning
// items and the current settings as a record list.

#include <windows.h>

#include <string>

#include "tuning/ZxOcItemValue.h"

class ZxOcItemProfile {
public:
    // Names of the profiles stored in the BIOS, read once per process.
    static int GetBiosProfileCount();
    static std::string GetBiosProfileName(int index);  // "" out of range

    // Both reads keep only what the profile may set on this board
    // (DecideProfileValues); a refusal leaves the records as they were.
    //
    // The current settings with stored profile `number` laid over them;
    // false for a number outside 0 .. slots - 1, or when the library cannot
    // read it. The profile box's slots are the named ones
    // (GetBiosProfileCount); another program's command names a slot by its
    // number alone, whether the BIOS names it or not.
    bool ReadFromBios(int number, int slots);
    // A profile file; false when its name is a device's, it cannot be
    // opened, it is larger than kMaxProfileFileSize, its header is short or
    // of a later version, or its count is above kMaxProfileRecords. A count
    // the file does not hold gives the records it holds.
    bool LoadFile(const char* path);

    uint32_t GetVersion() const { return m_version; }
    const ZxOcItemValueList& GetValues() const { return m_values; }
    ZxOcItemValueList& GetValues() { return m_values; }
    // True when the last read left out some value the profile holds for
    // this board (outside its item's values, or a repeat of an item).
    bool HasLeftOutValues() const { return m_leftOut; }
    // True when some record sets a value; false when there are none, or
    // only the places of cores whose ratio was refused.
    bool SetsAnyValue() const;

private:
    uint32_t m_version = 0;
    ZxOcItemValueList m_values;
    bool m_leftOut = false;
};

// True when the value index is past the item's danger limit (an item known
// by its 16-bit index); false without a limit.
bool IsAboveWarningLevel(int itemIndex, int valueIndex);

// The current settings: the CPU ratio as the cores hold it (one record per
// core when per-core, an unread core holding KyOcRatio::kUnreadRatio) and
// every visible tuning item whose value could be read, in BIOS order.
void ReadCurrentItemValues(ZxOcItemValueList& values);
// Appends every visible tuning item but the CPU ratio, with its current
// value, in BIOS order; an item whose value cannot be read is left out.
void AppendVisibleTuningValues(ZxOcItemValueList& values);

// Every record of the record's id takes its value; an id not in the list is
// not added.
void UpdateItemValue(ZxOcItemValueList& values, const tagZxOcItemValue& record);
