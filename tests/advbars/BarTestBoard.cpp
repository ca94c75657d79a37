/*
 * Builds one simulated board for the whole process: the fixture's default board, four number items
 * added through AddNumberItem, and two keys set on the graphics clock section. It then copies the
 * fixture's environment into this process, so the code under test finds the board. TestBoard
 * creates the board on its first call and keeps it. SlotOf, Writes, CallCount and SetItemKey all
 * go through TestBoard, so the board is in place before the primary item set is first used.
 * SetItemKey changes one key and rewrites the board, so later reads see the new value.
 */
#include "BarTestBoard.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "tuning/KyOcPrimaryItemSet.h"

namespace bartest {

namespace {

std::string Section(unsigned id)
{
    // "0x" plus eight upper-case hex digits is ten characters, so sixteen leaves room for the
    // terminator, e.g. 0x03010070 gives "0x03010070".
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", id);
    return text;
}

// Writes every key a number item gets here; only the name, the value count and the current value
// index vary between items.
void AddNumberItem(zxtest::BoardFixture& board, unsigned id, const char* name, const char* count, const char* value)
{
    board.SetKey(Section(id), "name", name);
    board.SetKey(Section(id), "info", "0");
    board.SetKey(Section(id), "base", "100");
    board.SetKey(Section(id), "step", "1");
    board.SetKey(Section(id), "count", count);
    board.SetKey(Section(id), "value", value);
}

zxtest::BoardFixture* MakeBoard()
{
    auto* board = new zxtest::BoardFixture();
    AddNumberItem(*board, kSingleValueItemId, "Fixed Clock", "1", "0");
    AddNumberItem(*board, kEmptyItemId, "Empty Item", "0", "0");
    AddNumberItem(*board, kRatioUnitItemId, "Uncore Ratio", "40", "5");
    // -83.88608 V up past +900 V in 0.00001 V steps.
    AddNumberItem(*board, kMillionsItemId, "Wide Voltage", "100000000", "50000000");
    // These replace the base that AddNumberItem has just written, so they must come after it.
    board->SetKey(Section(kMillionsItemId), "base", "-8388608");
    board->SetKey(Section(kMillionsItemId), "exponent", "-2");
    // 400.5, 400.8, 401.1, ... MHz: not whole numbers, to show the rounding.
    board->SetKey(Section(kGraphicsClockId), "base", "40050");
    board->SetKey(Section(kGraphicsClockId), "step", "30");
    // Must run before the primary item set's first use, since the set reads the board only once.
    for (const auto& entry : board->Environment())
        SetEnvironmentVariableA(entry.first.c_str(), entry.second.c_str());
    return board;
}

}  // namespace

zxtest::BoardFixture& TestBoard()
{
    // A function-local static is built once, on the first call, and is never deleted.
    static zxtest::BoardFixture* board = MakeBoard();  // kept for the life of the process
    return *board;
}

int SlotOf(unsigned id)
{
    // Called first so the board and its environment exist before GetInstance builds the item set.
    TestBoard();
    const KyOcPrimaryItemSet& items = KyOcPrimaryItemSet::GetInstance();
    // Linear search that skips empty slots; an id the set never loaded, such as an item with count
    // 0, gives -1.
    for (int slot = 0; slot < items.GetItemCount(); ++slot)
        if (items.GetItem(slot) != nullptr && items.GetItem(slot)->GetId() == id)
            return slot;
    return -1;
}

std::vector<std::string> Writes()
{
    return TestBoard().Writes();
}

int CallCount(const char* call, unsigned id)
{
    // Looks for the text "call id=0x........" anywhere in a line and counts matching lines, not
    // occurrences.
    const std::string name = std::string(call) + " id=" + Section(id);
    int count = 0;
    for (const std::string& line : TestBoard().LogLines())
        if (line.find(name) != std::string::npos)
            ++count;
    return count;
}

void SetItemKey(unsigned id, const std::string& key, const std::string& value)
{
    TestBoard().SetKey(Section(id), key, value);
    // ASSERT_TRUE in a void helper ends only this helper on failure; the calling test goes on.
    ASSERT_TRUE(TestBoard().Rewrite());
}

}  // namespace bartest
