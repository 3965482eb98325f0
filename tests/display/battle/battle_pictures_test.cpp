// The pictures of the battle displays: drawn from their sources alone, and marks that leave the
// icon under them showing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/mapart/art_source.h"
#include "tools/mapart/battle_pictures.h"

namespace {

std::vector<MapPicture> Drawn() { return DrawBattlePictures(ArtSources(std::string(VELMORA_SOURCE_DIR) + "/data/art")); }

TEST(BattlePictures, AreWhatTheSourcesDraw) {
    for (const MapPicture& picture : Drawn()) {
        std::ifstream in(std::string(VELMORA_GAME_DIR) + "/" + picture.file, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, EncodeBmp8(picture.image, GamePalette())) << picture.file;
    }
}

TEST(BattlePictures, LossMarksAre16PixelsWithTheKeyAroundAMarkInTheMiddle) {
    for (const MapPicture& picture : Drawn()) {
        SCOPED_TRACE(picture.file);
        ArtImage image = picture.image;
        ASSERT_EQ(image.width, 16);
        ASSERT_EQ(image.height, 16);
        EXPECT_EQ(image.At(0, 8), 0) << "the icon shows at the edge";
        EXPECT_EQ(image.At(8, 0), 0);
        EXPECT_NE(image.At(8, 8), 0) << "the mark covers the middle";
    }
}

} // namespace
