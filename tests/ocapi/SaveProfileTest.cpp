// ZxOcSaveCurrentDovrel: the profile file the library writes, byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "BoardFixture.h"
#include "LibraryCaller.h"
#include "TestFiles.h"
#include "TestPaths.h"

using ocapitest::RunCalls;
using zxtest::BoardFixture;
using zxtest::ProfileBytes;

namespace {

// Every visible group-3 item of the default board in BIOS order, with one
// ratio record per core.
const std::vector<std::pair<unsigned, int>> kDefaultBoardProfile = {
    {0x03010011, 33}, {0x03020012, 56}, {0x03020032, 15}, {0x03020015, 4}, {0x03060013, 36},
    {0x03060013, 34}, {0x03060013, 30}, {0x03060013, 28}, {0x03020016, 4}, {0x03020017, 5},
    {0x03820019, 0},  {0x03080018, 0},  {0x030800B4, 1},  {0x03010060, 8}, {0x03010061, 4},
};

// The default board's profile without the records of `ids`.
std::vector<std::pair<unsigned, int>> DefaultProfileWithout(const std::vector<unsigned>& ids)
{
    auto profile = kDefaultBoardProfile;
    profile.erase(std::remove_if(profile.begin(), profile.end(),
                                 [&ids](const std::pair<unsigned, int>& record) {
                                     return std::find(ids.begin(), ids.end(), record.first) != ids.end();
                                 }),
                  profile.end());
    return profile;
}

}  // namespace

TEST(ZxOcLibSave, WritesEveryVisibleItemInBiosOrderReplacingAnOlderFile)
{
    BoardFixture board;
    std::string path = board.File("Current.oc");
    ASSERT_TRUE(zxtest::WriteWholeFile(path, std::string(500, 'x')));
    auto run = RunCalls({"ZxOcSaveCurrentDovrel " + path}, board.Environment());
    EXPECT_EQ(run.Line("ZxOcSaveCurrentDovrel"), "ZxOcSaveCurrentDovrel result=1");
    EXPECT_EQ(zxtest::ReadWholeFile(path), ProfileBytes(kDefaultBoardProfile));
    // Saving reads the BIOS; the only writes are the core selector's.
    for (const auto& write : board.Writes())
        EXPECT_EQ(write.rfind("id=0x030600F0 ", 0), 0u) << write;
    EXPECT_EQ(run.Broadcasts(), 0);
}

TEST(ZxOcLibSave, FailuresReturnZeroAndKeepAnExistingFile)
{
    BoardFixture board;
    std::string existing = board.File("Kept.oc");
    std::string old = ProfileBytes({{0x03010011, 40}});
    ASSERT_TRUE(zxtest::WriteWholeFile(existing, old));
    board.SetKey("group.3", "fail", "1");
    auto run = RunCalls({"ZxOcSaveCurrentDovrel null", "ZxOcSaveCurrentDovrel " + board.File("no\\such\\x.oc"),
                         "ZxOcSaveCurrentDovrel " + existing},
                        board.Environment());
    EXPECT_EQ(run.Line("ZxOcSaveCurrentDovrel", 0), "ZxOcSaveCurrentDovrel result=0");
    EXPECT_EQ(run.Line("ZxOcSaveCurrentDovrel", 1), "ZxOcSaveCurrentDovrel result=0");
    // Group 3 cannot be read: the profile already there is not lost.
    EXPECT_EQ(run.Line("ZxOcSaveCurrentDovrel", 2), "ZxOcSaveCurrentDovrel result=0");
    EXPECT_EQ(zxtest::ReadWholeFile(existing), old);
    EXPECT_FALSE(zxtest::FileExists(board.File("no\\such\\x.oc")));
}

TEST(ZxOcLibSave, BoardWithoutVisibleTuningItemsGivesTheTwelveByteFile)
{
    BoardFixture board;
    for (const char* id : {"0x03010011", "0x03020012", "0x03020032", "0x03020015", "0x03060013", "0x030600F0",
                           "0x030600F1", "0x030600F9", "0x03020016", "0x03020017", "0x03820019", "0x03080018",
                           "0x030800B4", "0x03010060", "0x03010061"})
        board.RemoveSection(id);  // only the hidden 0x0302001A is left
    std::string path = board.File("Empty.oc");
    auto run = RunCalls({"ZxOcSaveCurrentDovrel " + path}, board.Environment());
    EXPECT_EQ(run.Line("ZxOcSaveCurrentDovrel"), "ZxOcSaveCurrentDovrel result=1");
    EXPECT_EQ(zxtest::ReadWholeFile(path), ProfileBytes({}));
}

TEST(ZxOcLibSave, AnUnreadCoreRatioKeepsItsPlaceWithAnIndexNoLoadWrites)
{
    BoardFixture board;
    board.SetKey("0x03060013", "fail", "read");
    std::string path = board.File("Unread.oc");
    auto run = RunCalls({"ZxOcSaveCurrentDovrel " + path}, board.Environment());
    EXPECT_EQ(run.Line("ZxOcSaveCurrentDovrel"), "ZxOcSaveCurrentDovrel result=1");
    auto expected = kDefaultBoardProfile;
    for (auto& record : expected)
        if (record.first == 0x03060013)
            record.second = -1;
    EXPECT_EQ(zxtest::ReadWholeFile(path), ProfileBytes(expected));
}

// Items whose descriptors list no values (a string item without strings, a
// number item with a value count of -1 or 0) have nothing a profile could
// hold: they are left out, the rest is saved as always.
TEST(ZxOcLibSave, ItemsWithoutValuesAreLeftOut)
{
    BoardFixture board("fault-values");
    std::string path = board.File("Values.oc");
    auto run = RunCalls({"ZxOcSaveCurrentDovrel " + path}, board.Environment());
    EXPECT_EQ(run.Line("ZxOcSaveCurrentDovrel"), "ZxOcSaveCurrentDovrel result=1");
    auto expected = DefaultProfileWithout({0x03080018, 0x03020015, 0x03020016});
    // The board's DRAM item, before the graphics items.
    expected.insert(expected.end() - 2, {0x03020033, 3});
    EXPECT_EQ(zxtest::ReadWholeFile(path), ProfileBytes(expected));
}

// An odd board reports a current value that is none of its item's values:
// it is never saved. The item is left out as an unread one is; an odd core
// ratio keeps its place with the index no load writes.
TEST(ZxOcLibSave, AValueOutsideItsItemsListIsLeftOutAsAnUnreadOneIs)
{
    struct Case {
        const char* what;
        const char* section;
        const char* key;
        const char* value;
        unsigned leftOut;  // the item whose record goes; 0: a core's
        int core;          // the core whose ratio goes, -1: none
    };
    const Case cases[] = {
        {"FSB 500 of 201 values", "0x03010011", "value", "500", 0x03010011, -1},
        {"core voltage -5", "0x03020012", "value", "-5", 0x03020012, -1},
        {"DRAM voltage one past its last", "0x03020032", "value", "41", 0x03020032, -1},
        {"a choice past the item's texts", "0x03080018", "value", "5", 0x03080018, -1},
        {"core 1 at ratio 999", "0x03060013", "cores", "36,999,30,28", 0, 1},
        {"core 3 one past the last ratio", "0x03060013", "cores", "36,34,30,47", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture board;
        board.SetKey(c.section, c.key, c.value);
        std::string path = board.File("Odd.oc");
        auto run = RunCalls({"ZxOcSaveCurrentDovrel " + path}, board.Environment());
        EXPECT_EQ(run.Line("ZxOcSaveCurrentDovrel"), "ZxOcSaveCurrentDovrel result=1");
        auto expected = DefaultProfileWithout({c.leftOut});
        int core = 0;
        for (auto& record : expected)
            if (record.first == 0x03060013 && core++ == c.core)
                record.second = -1;
        EXPECT_EQ(zxtest::ReadWholeFile(path), ProfileBytes(expected));
    }
}

// One ratio for all cores: an odd ratio gives no record at all.
TEST(ZxOcLibSave, AnOddSingleRatioIsLeftOut)
{
    BoardFixture board("ratio-6core-single");
    std::string usual = board.File("Usual.oc");
    auto run = RunCalls({"ZxOcSaveCurrentDovrel " + usual}, board.Environment());
    ASSERT_EQ(run.Line("ZxOcSaveCurrentDovrel"), "ZxOcSaveCurrentDovrel result=1");
    std::string expected = zxtest::ReadWholeFile(usual);
    const std::string ratioRecord = ProfileBytes({{0x03060013, 28}}).substr(12);
    const size_t at = expected.find(ratioRecord);
    ASSERT_NE(at, std::string::npos) << "the board's ratio is not saved as 28";
    expected.erase(at, ratioRecord.size());
    expected[8] = static_cast<char>(expected[8] - 1);  // the record count

    BoardFixture odd("ratio-6core-single");
    odd.SetKey("0x03060013", "cores", "36,34,32,30,28,999");
    std::string path = odd.File("Odd.oc");
    run = RunCalls({"ZxOcSaveCurrentDovrel " + path}, odd.Environment());
    EXPECT_EQ(run.Line("ZxOcSaveCurrentDovrel"), "ZxOcSaveCurrentDovrel result=1");
    EXPECT_EQ(zxtest::ReadWholeFile(path), expected);
}

// A device name is no file: the save opens nothing and says it failed.
TEST(ZxOcLibSave, ADeviceNameIsNeitherOpenedNorWritten)
{
    BoardFixture board;
    const char* const names[] = {"COM1.oc", "nul.OC", "CONOUT$.oc", "Lpt1.oc", "aux"};
    std::vector<std::string> calls;
    for (const char* name : names)
        calls.push_back("ZxOcSaveCurrentDovrel " + board.File(name));
    auto run = RunCalls(calls, board.Environment());
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(run.Line("ZxOcSaveCurrentDovrel", i), "ZxOcSaveCurrentDovrel result=0");
        const std::wstring name(names[i], names[i] + std::strlen(names[i]));
        EXPECT_FALSE(zxtest::FileExists(zxtest::LiteralPath(board.File(""), name)));
        EXPECT_FALSE(zxtest::FileExists(zxtest::LiteralPath(board.File(""), name + L".tmp")));
    }
}

// A save killed while writing left "<name>.oc.tmp": the next save of that
// file replaces it. Nothing else in the caller's folder is the save's to
// delete, whatever its name and age: another program's files stay.
TEST(ZxOcLibSave, ASaveClearsOnlyItsOwnStaleTemporary)
{
    BoardFixture board;
    const char* const others[] = {"other.oc.tmp", "notes.txt.oc.tmp", "Killed.oc.tmp", "x.OC.TMP"};
    for (const char* name : {"New.oc.tmp", "other.oc.tmp", "notes.txt.oc.tmp", "Killed.oc.tmp", "x.OC.TMP"}) {
        ASSERT_TRUE(zxtest::WriteWholeFile(board.File(name), "KYOC\x01"));
        ASSERT_TRUE(zxtest::SetLastWriteFromNow(zxtest::LiteralPath(board.File(name)), -60));
    }
    auto run = RunCalls({"ZxOcSaveCurrentDovrel " + board.File("New.oc")}, board.Environment());
    EXPECT_EQ(run.Line("ZxOcSaveCurrentDovrel"), "ZxOcSaveCurrentDovrel result=1");
    EXPECT_EQ(zxtest::ReadWholeFile(board.File("New.oc")), ProfileBytes(kDefaultBoardProfile));
    EXPECT_FALSE(zxtest::FileExists(board.File("New.oc.tmp")));
    for (const char* name : others)
        EXPECT_EQ(zxtest::ReadWholeFile(board.File(name)), "KYOC\x01") << name;
}
