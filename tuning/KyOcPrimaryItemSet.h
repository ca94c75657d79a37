#pragma once
// The process-wide set of the visible tuning items of BIOS group 3. Four
// fixed slots hold the items that the pages and the C interface address by
// slot; slot 4 stays empty and the other visible items follow in BIOS order.
//
// Apply writes a list of (item id, value index) records in an order that
// lowers each core's clock (FSB x its ratio) before the other items move
// and raises it only after them.

#include <windows.h>

#include <string>
#include <vector>

#include "tuning/ZxOcItemValue.h"
#include "turboInfo_Intel/BiosInterface.h"

class KyOcPrimaryItemSet {
public:
    enum Slot { kFsbSlot = 0, kCoreVoltageSlot = 1, kDramVoltageSlot = 2, kNbCoreVoltageSlot = 3 };
    static constexpr int kFirstFreePosition = 5;

    static KyOcPrimaryItemSet& GetInstance();

    // The item at a position; null for an empty slot or a position past the end.
    BiosItemA* GetItem(int position) const;
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // The set's (visible) item of that id; null for another id.
    const BiosItemA* Find(DWORD id) const;

    // A value an apply did not write: an item's, or one core's CPU ratio.
    static constexpr int kWholeItem = -1;
    struct Unwritten {
        DWORD id;
        int core = kWholeItem;  // the core of a ratio; kWholeItem for an item, or the ratio's all-cores write
        bool operator==(const Unwritten& other) const { return id == other.id && core == other.core; }
    };
    // What an apply did not write, each once, in the order met. Every value
    // the list means to write is written in its place of the safe order or
    // is in `failed`: the BIOS refused it, or it could not be made at all
    // (its current value unread, outside its item's values, or an extra
    // string where the way of a clock must be known; its core's selection
    // failed). `heldBack`: the values of the later parts, not written
    // because one of an earlier part was not. `busy`: the core selector lock
    // could not be had within its bound, so nothing was read or written.
    struct ApplyResult {
        std::vector<Unwritten> failed;
        std::vector<Unwritten> heldBack;
        bool busy = false;
        bool AllWritten() const { return failed.empty() && heldBack.empty() && !busy; }
    };

    // Writes the records that are meant for this set: a visible item of the
    // set with an index of its value list, or the CPU ratio (whose per-core
    // values the ratio set checks). Any other record is skipped; the rest
    // still goes in frequency-safe order. The apply holds the core selector
    // lock from its first read to its last write, so that no other apply of
    // ours (another program's, a client's) comes between them.
    ApplyResult ApplyValues(const ZxOcItemValueList& values);
    ApplyResult ApplyInSafeOrder(const tagZxOcItemValue* records, int count);

    // The name of an item of the set or of the CPU ratio; "" for another id.
    std::string GetItemName(DWORD id) const;

    // The graphics-boost driver: only when the set has a graphics item (never
    // in the C interface library's build).
    bool IsPelorusDriverInstalled() const;

private:
    KyOcPrimaryItemSet();
    KyOcPrimaryItemSet(const KyOcPrimaryItemSet&) = delete;
    KyOcPrimaryItemSet& operator=(const KyOcPrimaryItemSet&) = delete;

    void Load();
    bool IsMeant(const tagZxOcItemValue& record) const;
    static std::vector<int> RatioValues(const tagZxOcItemValue* records, int count);
    bool FsbStep(const tagZxOcItemValue& record, int* current, int* way) const;

    std::vector<BiosItemA*> m_items;  // owned
    bool m_hasGraphicsItem = false;
};
