// Bitmap resources: the 8-bit form LoadDibResource insists on, and resources found before files.
#include "display/bmp_reader.h"
#include "display/dib_image.h"
#include "platform/win_resources.h"
#include "support/display_fixtures.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Checks which stored bitmaps the resource loader accepts and where a picture is looked up first.
// Each test writes its own files into a scratch folder, part of which is set as the resource
// folder, then loads them by bare name. The resource folder and the recorded message boxes are
// shared state: setup saves the old folder and empties the boxes, and teardown puts the folder
// back so that later tests are not affected.
class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = GetResourceFolder();
        std::filesystem::create_directories(folder.Path("res/bitmaps"));
        SetResourceFolder(folder.Path("res"));
        TakeShownBoxes();
    }
    void TearDown() override { SetResourceFolder(previous); }
    void Resource(const std::string& name, const std::vector<uint8_t>& bytes) { folder.Write("res/bitmaps/" + name, bytes); }
    ScratchFolder folder;
    std::string previous;
};

// A 4-bit picture of 16 colours.
std::vector<uint8_t> SixteenColours() {
    std::vector<uint8_t> b = CountingBmp(8, 2);
    // Offsets count from the start of the file, so the 14-byte file header comes first: 28 is 14
    // into the info header, and 46 is 32 into it.
    SetField16(b, 28, 4);   // bit count
    SetField32(b, 46, 16);  // colours used
    // The pixels start after both headers and 16 colours of 4 bytes, at 14 + 40 + 64 = 118.
    SetField32(b, 10, 14 + 40 + 64);
    // Eight pixels of 4 bits make 4 bytes a row, already a multiple of four, so two rows need 8
    // bytes.
    b.resize(14 + 40 + 64 + 8);
    return b;
}

TEST_F(ResourceTest, LoadDibResourceTakesOnlyFullEightBitTables) {
    Resource("good.bmp", CountingBmp(4, 4));
    std::vector<uint8_t> partial = CountingBmp(4, 4);
    SetField32(partial, 46, 100); // 100 colours: the pixels would start elsewhere
    Resource("partial.bmp", partial);
    Resource("sixteen.bmp", SixteenColours());
    struct Case {
        const char* name;
        bool loads;
        size_t boxes;
    };
    // An absent resource fails silently, while one that exists in the wrong form also shows a
    // message box. The box count tells the two failures apart.
    for (const Case& c : {Case{"good.bmp", true, 0}, Case{"partial.bmp", false, 1}, Case{"sixteen.bmp", false, 1},
                          Case{"absent.bmp", false, 0}}) {
        const PackedDibPtr dib = LoadDibResource(c.name);
        EXPECT_EQ(dib != nullptr, c.loads) << c.name;
        // Taking the boxes in every pass also clears them, so one case's message is not counted
        // for the next.
        const auto boxes = TakeShownBoxes();
        EXPECT_EQ(boxes.size(), c.boxes) << c.name;
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0], "FATAL ERROR|Unknown DIB format");
        }
        if (dib) {
            EXPECT_EQ(dib->Header()->biClrUsed, 256u);
        }
    }
    EXPECT_TRUE(ReadDibFromMemory(SixteenColours().data(), SixteenColours().size()) != nullptr); // 4 bits read elsewhere
}

TEST_F(ResourceTest, OpenDibLooksForAResourceBeforeTheProgramFolder) {
    // The two pictures differ in their fill alone, so a single pixel tells which source was read.
    ArtImage fromResource(2, 2, 11), fromFile(2, 2, 22);
    Resource("pic.bmp", EncodeBmp8(fromResource, GamePalette()));
    folder.Write("pic.bmp", EncodeBmp8(fromFile, GamePalette()));
    folder.Write("only.bmp", EncodeBmp8(fromFile, GamePalette()));
    DibImage a("pic.bmp"), b("only.bmp");
    ASSERT_NE(a.GetPixelPtr(0, 0), nullptr);
    ASSERT_NE(b.GetPixelPtr(0, 0), nullptr);
    EXPECT_EQ(*a.GetPixelPtr(0, 0), 11);
    EXPECT_EQ(*b.GetPixelPtr(0, 0), 22);
}

} // namespace
