// Reads and writes on the simulated board: ranges, raw status values, the
// core selector with its commit slot, indexed values, data reads and the
// fail= switches.

#include <gtest/gtest.h>

#include "KyAcpiTestSupport.h"
#include "SimulatedBoard.h"

using namespace kyacpitest;

namespace {

// Tests of single values on the simulated board, checking result codes and read-back values of
// AcpiSetItemValue, AcpiGetItemValue, AcpiGetItemValueAt and AcpiReadItemData. The BoardValues
// fixture shares kRatioBoard. It holds an item with a plain index range, one mixing a string with
// numeric steps, a string-only item, a per-core ratio with its core selector, indexed at. values,
// data blocks, and two items without count= whose writes in these cases are taken as given. The
// fail-switch tests build small boards of their own, so each switch or core rule is seen alone.
const char kRatioBoard[] = "[0x03010011]\n"
                           "name=FSB\n"
                           "base=10000\n"
                           "step=100\n"
                           "count=201\n"
                           "value=33\n"
                           "[0x03820019]\n"
                           "name=VTT\n"
                           "base=1000\n"
                           "step=20\n"
                           "count=3\n"
                           "strings=Auto\n"
                           "[0x03080018]\n"
                           "name=LLC\n"
                           "strings=Auto|Level 1|Level 2\n"
                           "value=2\n"
                           "[0x03060013]\n"
                           "name=CPU Ratio\n"
                           "base=60\n"
                           "exponent=-1\n"
                           "step=5\n"
                           "count=47\n"
                           "value=28\n"
                           "cores=28,27,26,25\n"
                           "[0x030600F0]\n"
                           "name=Core Select\n"
                           "attributes=0x40000000\n"
                           "count=4\n"
                           "value=255\n"
                           "[0x030600F1]\n"
                           "name=Danger Limit\n"
                           "count=1\n"
                           "at.0x12=0x00600000\n"
                           "at.19=0x00200000\n"
                           "[0x05080002]\n"
                           "name=Profiles\n"
                           "strings=A|B\n"
                           "data.0=1,0x03010011,40,0xFFFFFFFF\n"
                           "data.1=\n"
                           "[0x0B060001]\n"
                           "name=Power Saving\n"
                           "value=0\n"
                           "[0x00060008]\n"
                           "name=Status\n"
                           "value=0x12\n";

// Each test gets a fresh board from kRatioBoard, because the member initializer runs for every
// test object. SetUp then points the library at it before the test body.
class BoardValues : public ::testing::Test {
protected:
    void SetUp() override { m_board.UseInThisProcess(); }
    zxtest::SimulatedBoard m_board = zxtest::SimulatedBoard::FromText(kRatioBoard);
};

}  // namespace

// Each case writes and then reads back: an accepted write must read back its index, a refused one
// the earlier value. Ranges follow count= (0..200 for count=201) and strings (VTT's one string
// plus three steps gives 0..3; LLC's three strings give 0..2). Only modes 1 and 2 are taken. The
// items without count= take 0x7FFF and -7 alike, and the unknown id is refused.
TEST_F(BoardValues, WritesInsideTheValueListAreTakenOthersRefused)
{
    struct Case {
        DWORD id;
        int index;
        int mode;
        bool accepted;
    } cases[] = {
        {0x03010011, 0, 2, true},      {0x03010011, 200, 1, true}, {0x03010011, 201, 2, false},
        {0x03010011, -1, 2, false},    {0x03010011, 5, 0, false},  {0x03010011, 5, 3, false},
        {0x03820019, 3, 2, true},      {0x03820019, 4, 2, false},  // "Auto" + 3 values
        {0x03080018, 2, 2, true},      {0x03080018, 3, 2, false},  {0x0B060001, 1, 1, true},
        {0x00060008, 0x7FFF, 2, true}, {0x00060008, -7, 1, true},  {0x03010099, 0, 2, false},
    };
    for (const Case& c : cases) {
        // With -99 as the failure value, an unknown id compares -99 with -99 and passes on the
        // refused branch.
        int before = ReadOr(c.id, -99);
        int result = AcpiSetItemValue(c.id, c.index, c.mode);
        // Only the low bit of the result is checked.
        EXPECT_EQ(result & 1, c.accepted ? 1 : 0) << std::hex << c.id << std::dec << " index " << c.index;
        EXPECT_EQ(ReadOr(c.id, -99), c.accepted ? c.index : before) << std::hex << c.id;
    }
}

// A failed read, for an unknown id or a null output pointer, returns 0 and leaves the caller's
// value. The Status item reads back 0x12 as written in the file.
TEST_F(BoardValues, FailedReadLeavesTheIndexAlone)
{
    int index = -5;
    EXPECT_EQ(AcpiGetItemValue(0x03010099, &index), 0);
    EXPECT_EQ(index, -5);
    EXPECT_EQ(AcpiGetItemValue(0x03010011, nullptr), 0);
    ASSERT_EQ(AcpiGetItemValue(0x03010011, &index), 1);
    EXPECT_EQ(index, 33);
    EXPECT_EQ(ReadOr(0x00060008, 0), 0x12);
}

// With the selector at 255 the ratio reads value=28. Selecting cores 0..3 in mode 1 reads
// 28,27,26,25 from cores=, that is 28 minus the core. Selections 4 and -1 are refused and the
// selector stays at 3. Per-core writes then store 30..33. A write at 255 stores 40 only in the
// commit slot, so reselecting each core shows its own value unchanged.
TEST_F(BoardValues, RatioFollowsTheSelectorAndTheCommitSlotKeepsCoresApart)
{
    // At 255 the ratio reads the commit slot.
    EXPECT_EQ(ReadOr(0x03060013, -1), 28);
    for (int core = 0; core < 4; core++) {
        ASSERT_EQ(AcpiSetItemValue(0x030600F0, core, 1), 1);
        EXPECT_EQ(ReadOr(0x03060013, -1), 28 - core);
    }
    EXPECT_EQ(AcpiSetItemValue(0x030600F0, 4, 1), 0);
    EXPECT_EQ(AcpiSetItemValue(0x030600F0, -1, 1), 0);
    EXPECT_EQ(ReadOr(0x030600F0, -1), 3);

    // Per-core writes, then 255 and the last value once more: the cores
    // keep their own values.
    const int ratios[4] = {30, 31, 32, 33};
    for (int core = 0; core < 4; core++) {
        ASSERT_EQ(AcpiSetItemValue(0x030600F0, core, 2), 1);
        ASSERT_EQ(AcpiSetItemValue(0x03060013, ratios[core], 2), 1);
    }
    ASSERT_EQ(AcpiSetItemValue(0x030600F0, 255, 1), 1);
    ASSERT_EQ(AcpiSetItemValue(0x03060013, 40, 2), 1);
    EXPECT_EQ(ReadOr(0x03060013, -1), 40);
    // 47 equals count=47, one past the last index 46, so it is refused.
    EXPECT_EQ(AcpiSetItemValue(0x03060013, 47, 2), 0);
    for (int core = 0; core < 4; core++) {
        ASSERT_EQ(AcpiSetItemValue(0x030600F0, core, 1), 1);
        EXPECT_EQ(ReadOr(0x03060013, -1), ratios[core]) << "core " << core;
    }
}

// at.0x12 and at.19 both give positions, 18 and 19. Position 0x11 has no key, so that call fails
// and leaves 7.
TEST_F(BoardValues, IndexedValuesComeFromAtKeys)
{
    int value = 7;
    ASSERT_EQ(AcpiGetItemValueAt(0x030600F1, 0x12, &value), 1);
    EXPECT_EQ(value, 0x00600000);
    ASSERT_EQ(AcpiGetItemValueAt(0x030600F1, 0x13, &value), 1);
    EXPECT_EQ(value, 0x00200000);
    value = 7;
    EXPECT_EQ(AcpiGetItemValueAt(0x030600F1, 0x11, &value), 0);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(AcpiGetItemValueAt(0x03010099, 0x12, &value), 0);
}

// data.0 holds four numbers, 16 bytes at four per number. A read fills only whole numbers that fit
// in the given size: 15 gives 12 and 3 gives 0. data.1 is empty, number 2 does not exist, and a
// negative size is refused; in both failed cases size comes back as given.
TEST_F(BoardValues, DataReadsNeverPassTheGivenSize)
{
    struct Case {
        int number;
        int size;
        int result;
        int bytes;
    } cases[] = {
        {0, 4096, 1, 16}, {0, 16, 1, 16},  {0, 15, 1, 12},     {0, 3, 1, 0},
        {0, 0, 1, 0},     {1, 4096, 1, 0}, {2, 4096, 0, 4096}, {0, -4, 0, -4},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> buffer(64, 0xCC);
        int size = c.size;
        EXPECT_EQ(AcpiReadItemData(0x05080002, c.number, buffer.data(), &size), c.result)
            << "number " << c.number << " size " << c.size;
        EXPECT_EQ(size, c.bytes) << "number " << c.number << " size " << c.size;
        // The byte just past the filled ones must still be 0xCC. For size 15, 12 bytes are filled
        // and buffer[12] must be untouched.
        int written = c.result ? c.bytes : 0;
        EXPECT_EQ(buffer[written], 0xCC) << "wrote past the filled bytes";
    }
    std::vector<DWORD> words(4);
    int size = 16;
    // The same 16 bytes read into DWORDs give back the four numbers in order, 0xFFFFFFFF included.
    ASSERT_EQ(AcpiReadItemData(0x05080002, 0, words.data(), &size), 1);
    EXPECT_EQ(words, (std::vector<DWORD>{1, 0x03010011, 40, 0xFFFFFFFF}));
}

// Each fail= list names the operations that must fail while the others work. A list may have a
// space after a comma, as in "read,write, at", and an empty list fails nothing. When the read
// fails, index stays -1.
TEST(BoardFailSwitches, EachSwitchFailsItsOperationOnly)
{
    struct Case {
        const char* switches;
        bool read, write, descriptor, data, at;
    } cases[] = {
        {"read", false, true, true, true, true},
        {"write", true, false, true, true, true},
        {"descriptor", true, true, false, true, true},
        {"data", true, true, true, false, true},
        {"at", true, true, true, true, false},
        {"read,write, at", false, false, true, true, false},
        {"", true, true, true, true, true},
    };
    for (const Case& c : cases) {
        zxtest::SimulatedBoard board = zxtest::SimulatedBoard::FromText(
            std::string("[0x03010011]\nname=FSB\ncount=10\nvalue=3\nat.1=0x55\ndata.0=1,2\nfail=") + c.switches + "\n");
        board.UseInThisProcess();
        SCOPED_TRACE(c.switches);
        int index = -1;
        EXPECT_EQ(AcpiGetItemValue(0x03010011, &index), c.read ? 1 : 0);
        EXPECT_EQ(index, c.read ? 3 : -1);
        EXPECT_EQ(AcpiSetItemValue(0x03010011, 4, 2), c.write ? 1 : 0);
        EXPECT_EQ(ReadDescriptor(0x03010011).result != 0, c.descriptor);
        std::vector<BYTE> buffer(64);
        int size = 64;
        EXPECT_EQ(AcpiReadItemData(0x03010011, 0, buffer.data(), &size), c.data ? 1 : 0);
        int value = 0;
        EXPECT_EQ(AcpiGetItemValueAt(0x03010011, 1, &value), c.at ? 1 : 0);
    }
}

// A per-core item fails for the selected core only; the other cores and
// the commit slot answer.
TEST(BoardFailSwitches, CoreSwitchFailsThatCoreOnly)
{
    // Three cores, where core 1 fails reads and core 2 fails writes. With selector count=3,
    // indices 0..2 and 255 are all selectable in mode 1.
    zxtest::SimulatedBoard board = zxtest::SimulatedBoard::FromText(
        "[0x03060013]\nname=Ratio\ncount=47\nvalue=28\ncores=30,31,32\nfail.core.1=read\nfail.core.2=write\n"
        "[0x030600F0]\nname=Select\ncount=3\nvalue=255\n");
    board.UseInThisProcess();
    const struct {
        int core;
        bool read, write;
    } cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {255, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.core);
        ASSERT_EQ(AcpiSetItemValue(0x030600F0, c.core, 1), 1);
        int index = -1;
        EXPECT_EQ(AcpiGetItemValue(0x03060013, &index), c.read ? 1 : 0);
        EXPECT_EQ(AcpiSetItemValue(0x03060013, 40, 2), c.write ? 1 : 0);
    }
    // 40 was taken for core 0, for core 1 (whose read fails but write works) and for the commit
    // slot. Core 2's write was refused, so cores= ends as 40,40,32 and value=40.
    EXPECT_NE(board.BoardText().find("cores=40,40,32"), std::string::npos) << board.BoardText();
    EXPECT_NE(board.BoardText().find("value=40"), std::string::npos) << board.BoardText();
}

// A [group.3] section with fail=1 makes group 3's list fail without touching the buffer. Group 5's
// list still returns its item, and the FSB item still reads, giving 0 with no value= line.
TEST(BoardFailSwitches, FailingGroupRefusesItsList)
{
    zxtest::SimulatedBoard board = zxtest::SimulatedBoard::FromText(
        "[0x03010011]\nname=FSB\ncount=10\n[0x05080002]\nname=P\nstrings=A\n[group.3]\nfail=1\n");
    board.UseInThisProcess();
    std::vector<BYTE> buffer(kAcpiPackageBufferSize, 0xCC);
    int size = kAcpiPackageBufferSize;
    EXPECT_EQ(AcpiReadGroupList(3, buffer.data(), &size), 0);
    EXPECT_EQ(buffer[0], 0xCC);
    EXPECT_EQ(GroupIds(5), (std::vector<DWORD>{0x05080002}));
    // The items themselves still answer.
    EXPECT_EQ(ReadOr(0x03010011, -1), 0);
}
