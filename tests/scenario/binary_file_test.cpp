/*
 * Drives BinaryFile against real files in temporary folders, opening it through the constructor or
 * Open and then reading, writing and seeking. Blocks end each writer's lifetime before the file is
 * opened again or read back with ReadBytes. The return values matter as much as the bytes:
 * refusals, short reads and failed seeks each have their own answer.
 */
#include "scenario/binary_file.h"

#include <gtest/gtest.h>

#include "tests/scenario/image_fixture.h"

namespace {

TEST(BinaryFile, MissingFileWithReadModeStaysClosed) {
    TempFolder folder;
    BinaryFile file(folder.Path("missing").c_str(), kModeReadExisting);
    EXPECT_FALSE(file.IsOpen());
    int error = 0;
    EXPECT_EQ(file.Open(folder.Path("missing").c_str(), kModeReadExisting, &error), 0);
    EXPECT_EQ(error, ENOENT);
    char byte;
    EXPECT_EQ(file.Read(&byte, 1), -1);
    EXPECT_EQ(file.Seek(0, kSeekBegin), kSeekFailed);
    // A file that did not open can be closed, and closed twice, without changing its state.
    file.Close();
    file.Close();
    EXPECT_FALSE(file.IsOpen());
}

TEST(BinaryFile, WriteKeepModeCreatesAndKeepsTheTail) {
    TempFolder folder;
    const std::string path = folder.Path("f");
    {
        BinaryFile file(path.c_str(), kModeWriteKeep);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(file.Write("abcdef", 6), 6);
    }
    {
        BinaryFile file(path.c_str(), kModeWriteKeep);
        // Opening again starts at offset 0, so two bytes replace "ab" and the other four survive.
        EXPECT_EQ(file.Write("XY", 2), 2);
    }
    const std::vector<uint8_t> bytes = ReadBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "XYcdef");
    {
        BinaryFile file(path.c_str(), kFileWrite | kFileCreate);  // create without 0x2000 truncates
        EXPECT_EQ(file.Write("Q", 1), 1);
    }
    EXPECT_EQ(ReadBytes(path).size(), 1u);
}

TEST(BinaryFile, ZeroCountsAndSeeking) {
    TempFolder folder;
    const std::string path = folder.Path("f");
    WriteBytes(path, "0123456789", 10);
    BinaryFile file(path.c_str(), kFileReadWrite);
    ASSERT_TRUE(file.IsOpen());
    char buffer[4] = {};
    EXPECT_EQ(file.Read(buffer, 0), 0);
    // A zero count is an error for writing, but a plain 0 for reading.
    EXPECT_EQ(file.Write(buffer, 0), -1);
    EXPECT_EQ(file.Seek(0, kSeekCurrent), 0u);  // neither moved the file
    EXPECT_EQ(file.Seek(0, kSeekEnd), 10u);
    EXPECT_EQ(file.Seek(3, kSeekBegin), 3u);
    EXPECT_EQ(file.Read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "3456");
    // The read of four bytes from 3 ended at 7, so two back is 5.
    EXPECT_EQ(file.Seek(-2, kSeekCurrent), 5u);
    // The refused seek leaves the position at 5. The next read takes bytes 5 to 8, and one byte
    // remains for the last.
    EXPECT_EQ(file.Seek(-20, kSeekBegin), kSeekFailed);
    EXPECT_EQ(file.Read(buffer, 4), 4);  // a short read at the end answers what it got
    EXPECT_EQ(file.Read(buffer, 4), 1);
}

TEST(BinaryFile, UnusedModeValuesAreRefused) {
    TempFolder folder;
    WriteBytes(folder.Path("f"), "x", 1);
    BinaryFile file(folder.Path("f").c_str(), 3);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Open(folder.Path("f").c_str(), kFileRead | 0x50), 0);
    EXPECT_EQ(file.Open(folder.Path("f").c_str(), kFileRead | kFileShareBoth | kFileTextFlag), 1);
}

} // namespace
