/*
 * Carries out the board operations on the session's current board. Each operation finds the item
 * by id, which gives nothing until the session is ready, and checks the item's fail switches. It
 * then reads or writes a value slot, or writes a list or descriptor through PackageWriter into the
 * caller's buffer. A per-core item keeps one value per core plus a commit slot, and the core
 * selector's current value decides which slot a read or write reaches. Writes are saved through
 * the session from a copy, and the board changes only after the save succeeds.
 */
#include "platform/kyacpi/BoardOperations.h"

#include <algorithm>
#include <cstring>

#include "platform/kyacpi/Package.h"

namespace kyacpi {

namespace {

// Header words of the information list: a format version and the number of
// words that follow.
constexpr DWORD kInfoListVersion = 1;

BoardItem* FindItem(BoardSession& session, DWORD id)
{
    return session.Ready() ? session.Current().Find(id) : nullptr;
}

bool AcceptsValue(const BoardItem& item, int index)
{
    // Status and switch items accept any integer. The core selector also takes 255. Others take
    // 0..ValueCount()-1, so a number item with count 5 and two extra strings takes 0..6.
    if (HoldsRawValue(item.id))
        return true;
    if (item.id == kCoreSelectorId && index == kAllCores)
        return true;
    return index >= 0 && index < item.ValueCount();
}

// The core the selector names, or -1 for the commit slot (255, or no
// selector on the board).
int SelectedCore(BoardSession& session)
{
    const BoardItem* selector = FindItem(session, kCoreSelectorId);
    // A board without the selector, or a selector at 255, addresses the commit slot.
    if (!selector || selector->value == kAllCores)
        return -1;
    return selector->value;
}

// Where a per-core item's value lives for the selected core.
int& ValueSlot(BoardSession& session, BoardItem& item)
{
    int core = item.IsPerCore() ? SelectedCore(session) : -1;
    // A selector naming a core past the item's cores list also falls back to the commit slot.
    if (core >= 0 && core < static_cast<int>(item.cores.size()))
        return item.cores[core];
    return item.value;
}

DWORD BaseWord(const BoardItem& item)
{
    // The exponent fills the top byte and the base the low 24 bits: exponent -1 and base 100 give
    // 0xFF000064.
    return (static_cast<DWORD>(item.exponent & 0xFF) << 24) | (static_cast<DWORD>(item.base) & 0xFFFFFF);
}

PackageWriter Descriptor(const BoardItem& item)
{
    PackageWriter package;
    package.AddInteger(item.id);
    package.AddText(item.name);
    package.AddInteger(item.attributes);
    package.AddInteger(item.info);
    // With the values switch set, a number item reports count 0xFFFFFFFF and a string item reports
    // 0, and neither writes its strings.
    const bool noValues = item.Fails(kFailValues);
    switch (item.Kind()) {
    case ItemKind::Number:
        package.AddInteger(BaseWord(item));
        package.AddInteger(static_cast<DWORD>(item.step) & 0xFFFFFF);
        package.AddInteger(noValues ? 0xFFFFFFFFu : static_cast<DWORD>(item.count));
        // Extra strings are written as a count word followed by the texts, and only when the item
        // has them.
        if (!item.strings.empty() && !noValues) {
            package.AddInteger(static_cast<DWORD>(item.strings.size()));
            for (const std::string& text : item.strings)
                package.AddText(text);
        }
        break;
    case ItemKind::String:
        package.AddInteger(noValues ? 0 : static_cast<DWORD>(item.strings.size()));
        for (const std::string& text : item.strings)
            if (!noValues)
                package.AddText(text);
        break;
    // A boolean descriptor ends after the info word; its two values are implied.
    case ItemKind::Boolean:
        break;
    }
    return package;
}

// The core a per-core item's read or write reaches; -1 for the commit slot.
int AddressedCore(BoardSession& session, const BoardItem& item)
{
    return item.IsPerCore() ? SelectedCore(session) : -1;
}

}  // namespace

int SetItemValue(BoardSession& session, DWORD id, int index, int mode)
{
    BoardItem* item = FindItem(session, id);
    // The write switch is checked for the core the write would reach, so a core's own switch fails
    // writes only while the selector names that core.
    if (!item || item->Fails(kFailWrite, AddressedCore(session, *item)) || (mode != 1 && mode != 2) ||
        !AcceptsValue(*item, index))
        return 0;
    // Changed on a copy, so a failed save leaves the board's item as it was.
    BoardItem changed = *item;
    int& slot = ValueSlot(session, changed);
    // Writing the current value succeeds without saving.
    if (slot == index)
        return 1;
    slot = index;
    if (!session.Save(changed))
        return 0;
    *item = changed;
    return 1;
}

int GetItemValue(BoardSession& session, DWORD id, int* index)
{
    BoardItem* item = FindItem(session, id);
    if (!item || !index || item->Fails(kFailRead, AddressedCore(session, *item)))
        return 0;
    *index = ValueSlot(session, *item);
    return 1;
}

int ReadInfoList(BoardSession& session, void* buffer, int* size, int* count)
{
    *count = 0;
    if (!session.Ready())
        return 0;
    const std::vector<DWORD>& info = session.Current().info;
    PackageWriter package;
    package.AddInteger(kInfoListVersion);
    package.AddInteger(static_cast<DWORD>(info.size()));
    for (DWORD word : info)
        package.AddInteger(word);
    // When the buffer is too small the count stays 0; it is set only after a successful copy.
    if (!package.CopyTo(buffer, size))
        return 0;
    *count = package.Count();
    // Returns the board file's info.result word, not a fixed 1.
    return static_cast<int>(session.Current().infoResult);
}

int ReadGroupList(BoardSession& session, int group, void* buffer, int* size, int* count)
{
    *count = 0;
    if (!session.Ready() || group < 0 || group > 255 || session.Current().failingGroups.count(group))
        return 0;
    PackageWriter package;
    // Ids come out in file order, which is BIOS order within the group.
    for (const BoardItem& item : session.Current().items)
        if (GroupOf(item.id) == group)
            package.AddInteger(item.id);
    if (!package.CopyTo(buffer, size))
        return 0;
    *count = package.Count();
    return 1;
}

int ReadItemDescriptor(BoardSession& session, const void* elementData, void* buffer, int* size, DWORD* id)
{
    *id = 0;
    if (!elementData)
        return 0;
    // The element's first DWORD is the id; memcpy reads it whatever the element's alignment.
    std::memcpy(id, elementData, sizeof *id);
    const BoardItem* item = FindItem(session, *id);
    if (!item || item->Fails(kFailDescriptor))
        return 0;
    return Descriptor(*item).CopyTo(buffer, size) ? 1 : 0;
}

int GetItemValueAt(BoardSession& session, DWORD id, int position, int* value)
{
    const BoardItem* item = FindItem(session, id);
    if (!item || !value || item->Fails(kFailAt))
        return 0;
    auto word = item->at.find(position);
    if (word == item->at.end())
        return 0;
    *value = static_cast<int>(word->second);
    return 1;
}

int ReadItemData(BoardSession& session, DWORD id, int number, void* buffer, int* size)
{
    const BoardItem* item = FindItem(session, id);
    if (!item || !buffer || !size || *size < 0 || item->Fails(kFailData))
        return 0;
    auto words = item->data.find(number);
    if (words == item->data.end())
        return 0;
    // A short buffer takes the leading whole words.
    size_t fitting = std::min(words->second.size(), static_cast<size_t>(*size) / sizeof(DWORD));
    std::memcpy(buffer, words->second.data(), fitting * sizeof(DWORD));
    *size = static_cast<int>(fitting * sizeof(DWORD));
    return 1;
}

}  // namespace kyacpi
