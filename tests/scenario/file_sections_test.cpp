/*
 * Checks how single sections of a map file are located, read and written. Each test starts from a
 * complete map image on disk and the same image in memory, so results can be compared byte for
 * byte. The routines take either an open file or a null pointer with a path. Failures are observed
 * through the shared message recorder, which has to be emptied before each test.
 */
#include "scenario/file_sections.h"

#include <cstring>

#include <gtest/gtest.h>

#include "scenario/binary_file.h"
#include "scenario/file_error_box.h"
#include "tests/scenario/file_message_recorder.h"
#include "tests/scenario/image_fixture.h"

namespace {

class FileSectionsTest : public ::testing::Test {
protected:
    // The recorder's list is static and would carry messages over from earlier tests.
    void SetUp() override {
        RecordedFileMessages().clear();
        map_ = MakeSmallMap();
        path_ = folder_.Path("m.vez");
        WriteBytes(path_, map_.get(), sizeof *map_);
    }
    TempFolder folder_;
    std::unique_ptr<MapImage> map_;
    std::string path_;
};

TEST_F(FileSectionsTest, SectionPlacesOfTheMapFile) {
    struct Case {
        int layout, section;
        int answer;
        uint32_t offset, size;
    };
    // The sections lie end to end after the 16 header bytes: 16 + 2560 = 2576, then 2576 + 1668 =
    // 4244, and so on up to 131316 + 4096 = 135412. A change to one size moves each later offset.
    const Case cases[] = {
        {0, 0, 1, 16, 2560},      {0, 1, 1, 2576, 1668},   {0, 2, 1, 4244, 36480},
        {0, 3, 1, 40724, 480},    {0, 4, 1, 41204, 90112}, {0, 5, 1, 131316, 4096},
        {0, 256 + 3, 1, 40724, 480},  // the section number is taken as a byte
        {0, 6, 0, 7, 7},          {1, 0, 0, 7, 7},         {2, 0, 0, 7, 7},
    };
    for (const Case& c : cases) {
        // The 7s are markers: a refused lookup must leave both outputs as they were.
        uint32_t offset = 7;
        uint32_t size = 7;
        EXPECT_EQ(GetSectionPlace(c.layout, c.section, &offset, &size), c.answer) << c.layout << "/" << c.section;
        EXPECT_EQ(offset, c.offset) << c.layout << "/" << c.section;
        EXPECT_EQ(size, c.size) << c.layout << "/" << c.section;
    }
}

TEST_F(FileSectionsTest, ReadsHeaderAndSections) {
    char magic[8];
    uint8_t rest[8];
    // With a null file the routine opens the path itself.
    ASSERT_EQ(ReadFileHeader(nullptr, path_.c_str(), magic, rest), 1);
    EXPECT_STREQ(magic, "TQMAP20");
    NationRecord nations[kNationCount];
    ASSERT_EQ(ReadFileSection(0, nullptr, path_.c_str(), 3, nations), 1);
    EXPECT_EQ(std::memcmp(nations, map_->nations, sizeof nations), 0);
    EXPECT_EQ(ReadFileSection(0, nullptr, path_.c_str(), 6, nations), 0);
    EXPECT_TRUE(RecordedFileMessages().empty());  // an unknown section is refused silently
}

TEST_F(FileSectionsTest, FailuresWarnWithThePath) {
    const std::string missing = folder_.Path("none.vez");
    char magic[8];
    uint8_t rest[8];
    char buffer[2560];
    // Two bytes are too few for the header, and section 0 begins at offset 16, beyond the end, so
    // both reads fail after a successful open.
    WriteBytes(folder_.Path("tiny"), "TQ", 2);
    EXPECT_EQ(ReadFileHeader(nullptr, missing.c_str(), magic, rest), 0);
    EXPECT_EQ(ReadFileHeader(nullptr, folder_.Path("tiny").c_str(), magic, rest), 0);
    EXPECT_EQ(ReadFileSection(0, nullptr, folder_.Path("tiny").c_str(), 0, buffer), 0);
    // Writing an unknown section gives a warning, whereas reading one is refused silently.
    EXPECT_EQ(WriteFileSection(0, nullptr, path_.c_str(), 9, buffer), 0);
    // Writing a section does not create a missing file.
    EXPECT_EQ(WriteFileSection(0, nullptr, missing.c_str(), 0, buffer), 0);
    const std::vector<FileMessageRecord> expected = {
        {kMsgCannotOpen, missing, true},
        {kMsgCannotRead, folder_.Path("tiny"), true},
        {kMsgCannotRead, folder_.Path("tiny"), true},
        {kMsgSeekSize, path_, true},
        {kMsgCannotOpen, missing, true},
    };
    // Stops here on a wrong count, since the loop indexes the recorded list by the expected size.
    ASSERT_EQ(RecordedFileMessages().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(RecordedFileMessages()[i].stringId, expected[i].stringId) << i;
        EXPECT_EQ(RecordedFileMessages()[i].caption, expected[i].caption) << i;
    }
}

TEST_F(FileSectionsTest, WritesOneSectionAndKeepsTheRest) {
    MapHeader header;
    std::memcpy(&header, &map_->mapHeader, sizeof header);
    header.turn = 12;
    ASSERT_EQ(WriteFileSection(0, nullptr, path_.c_str(), 1, &header), 1);
    std::vector<uint8_t> bytes = ReadBytes(path_);
    ASSERT_EQ(bytes.size(), kMapImageSize);
    // The image in memory gets the same change, so comparing the whole file shows that the turn
    // was stored and nothing else moved.
    map_->mapHeader.turn = 12;
    EXPECT_EQ(std::memcmp(bytes.data(), map_.get(), kMapImageSize), 0);

    BinaryFile file(path_.c_str(), kFileReadWrite);
    // Must hold the full 4096 bytes of section 5, because the routine takes the length from the
    // section and not from the caller.
    uint8_t extra[4096];
    std::memset(extra, 3, sizeof extra);
    ASSERT_EQ(WriteFileSection(0, &file, path_.c_str(), 5, extra), 1);
    // The caller closes the file it passed in before the bytes are read back through the path.
    file.Close();
    bytes = ReadBytes(path_);
    EXPECT_EQ(bytes[offsetof(MapImage, cellExtra)], 3);
    EXPECT_EQ(bytes.size(), kMapImageSize);
}

} // namespace
