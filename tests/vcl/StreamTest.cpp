// File and memory streams.

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "TestPaths.h"
#include "platform/vcl/Streams.h"

// Opening a missing file for reading must throw EFOpenError, and the message must name the file;
// reaching FAIL means the constructor returned normally.
TEST(VclFileStream, MissingFileRaisesFileOpenError)
{
    zxtest::TempFolder folder;
    try {
        TFileStream stream(folder.File("absent.png"), fmOpenRead);
        FAIL() << "opened a missing file";
    } catch (const EFOpenError& error) {
        EXPECT_NE(error.Message().find("absent.png"), std::string::npos);
    }
}

TEST(VclFileStream, WritesReadsSeeksAndReportsShortReads)
{
    zxtest::TempFolder folder;
    std::string path = folder.File("data.bin");
    {
        // The inner scope closes the writer before the reader opens, so the six bytes are on disk
        // and the reader's fmShareDenyWrite does not meet an open writer.
        TFileStream out(path, fmCreate);
        out.WriteBuffer("KYOC\x01\x00", 6);
    }
    TFileStream in(path, fmOpenRead | fmShareDenyWrite);
    EXPECT_EQ(in.Size(), 6);
    char magic[4];
    in.ReadBuffer(magic, 4);
    EXPECT_EQ(std::string(magic, 4), "KYOC");
    EXPECT_EQ(in.Position(), 4);
    char rest[8];
    // Only two bytes remain after position 4, so ReadBuffer asking for 8 throws EReadError,
    // whereas Read below returns the short count 2 instead of throwing.
    EXPECT_THROW(in.ReadBuffer(rest, 8), EReadError);
    // Rewinding to 4 lets the Read below start from a known place, whatever the failed ReadBuffer
    // left the position at.
    in.SetPosition(4);
    EXPECT_EQ(in.Read(rest, 8), 2);
}

TEST(VclMemoryStream, CopiesAFileAndReadsBack)
{
    zxtest::TempFolder folder;
    ASSERT_TRUE(zxtest::WriteWholeFile(folder.File("in.txt"), "hello"));
    TMemoryStream memory;
    memory.LoadFromFile(folder.File("in.txt"));
    EXPECT_EQ(memory.Size(), 5);
    char buffer[5];
    memory.ReadBuffer(buffer, 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    memory.SaveToFile(folder.File("out.txt"));
    EXPECT_EQ(zxtest::ReadWholeFile(folder.File("out.txt")), "hello");
}

TEST(VclStrings, SavesAndLoadsItsLinesThroughAFile)
{
    zxtest::TempFolder folder;
    TStringList list;
    list.Add("first");
    list.Add("");
    list.Add("third");
    list.SaveToFile(folder.File("lines.txt"));
    // Every line ends with CR LF, the empty one and the last one included.
    EXPECT_EQ(zxtest::ReadWholeFile(folder.File("lines.txt")), "first\r\n\r\nthird\r\n");

    TStringList loaded;
    // The file mixes LF and CR LF line ends and has no final line end, yet the load gives three
    // lines, the last being "c".
    ASSERT_TRUE(zxtest::WriteWholeFile(folder.File("mixed.txt"), "a\nb\r\nc"));
    loaded.LoadFromFile(folder.File("mixed.txt"));
    ASSERT_EQ(loaded.Count(), 3);
    EXPECT_EQ(loaded[2], "c");
    ASSERT_TRUE(zxtest::WriteWholeFile(folder.File("empty.txt"), ""));
    // Loading replaces the lines already held: an empty file leaves zero lines, not the three
    // loaded before.
    loaded.LoadFromFile(folder.File("empty.txt"));
    EXPECT_EQ(loaded.Count(), 0);
    EXPECT_THROW(loaded.LoadFromFile(folder.File("absent.txt")), EFOpenError);
}
