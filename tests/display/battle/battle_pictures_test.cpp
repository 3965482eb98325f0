// The pictures of the battle displays: drawn from their sources alone, and marks that leave the
// icon under them showing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "model/weapon_records.h"
#include "tools/art/battle_picture_kinds.h"
#include "tools/mapart/art_source.h"
#include "tools/mapart/battle_pictures.h"

namespace {

std::vector<uint8_t> BuiltFile(const std::string& file) {
    std::ifstream in(std::string(VELMORA_GAME_DIR) + "/" + file, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<MapPicture> Drawn() { return DrawBattlePictures(ArtSources(std::string(VELMORA_SOURCE_DIR) + "/data/art")); }

TEST(BattlePictures, AreWhatTheSourcesDraw) {
    for (const MapPicture& picture : Drawn()) {
        EXPECT_EQ(BuiltFile(picture.file), EncodeBmp8(picture.image, GamePalette())) << picture.file;
    }
}

const MapPicture* Find(const std::vector<MapPicture>& pictures, const std::string& file) {
    for (const MapPicture& picture : pictures)
        if (picture.file == file) return &picture;
    return nullptr;
}

std::string WeaponPictureFile(int number, char facing) {
    char name[32];
    std::snprintf(name, sizeof name, "real/real%03d%c.bmp", number, facing);
    return name;
}

// Every weapon of the built table names a picture the build draws, in both facings.
TEST(BattlePictures, EveryWeaponOfTheDataSetHasItsPictureInBothFacings) {
    const std::vector<uint8_t> table = BuiltFile("WEAPON.PRM");
    // The records follow the file's header.
    ASSERT_GE(table.size(), sizeof(WeaponRecord) * kWeaponCount);
    const size_t first = table.size() - sizeof(WeaponRecord) * kWeaponCount;
    const std::vector<MapPicture> pictures = Drawn();
    int weapons = 0;
    for (int w = 0; w < kWeaponCount; ++w) {
        WeaponRecord weapon;
        std::memcpy(&weapon, table.data() + first + sizeof(WeaponRecord) * w, sizeof weapon);
        if (weapon.name[0] == '\0') continue;
        ++weapons;
        const int picture = weapon.picture;
        ASSERT_LT(picture, kBattlePictureKindCount) << "weapon " << w;
        for (char facing : {'r', 'f'}) EXPECT_NE(Find(pictures, WeaponPictureFile(picture, facing)), nullptr) << w;
    }
    EXPECT_GT(weapons, 500);
}

// Each kind at its size, the key (black) around the machine, the two facings mirror images
// that differ in their details (the exhaust behind, the canopy or muzzle in front).
TEST(BattlePictures, WeaponPicturesStandOnTheKeyAndFaceBothWays) {
    const std::vector<MapPicture> pictures = Drawn();
    for (int k = 0; k < kBattlePictureKindCount; ++k) {
        const BattlePictureKind& kind = kBattlePictureKinds[static_cast<size_t>(k)];
        SCOPED_TRACE(std::string(kind.name));
        const MapPicture* rear = Find(pictures, WeaponPictureFile(k, 'r'));
        const MapPicture* front = Find(pictures, WeaponPictureFile(k, 'f'));
        ASSERT_TRUE(rear && front);
        ArtImage r = rear->image;
        ArtImage f = front->image;
        ASSERT_EQ(r.width, kind.width);
        ASSERT_EQ(r.height, kind.height);
        EXPECT_EQ(r.At(0, kind.height - 1), 0);
        size_t drawn = 0;
        size_t mirroredAlike = 0;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                drawn += r.At(x, y) != 0;
                mirroredAlike += r.At(x, y) == f.At(r.width - 1 - x, y);
            }
        EXPECT_GT(drawn, r.pixels.size() / 16) << "a machine, not a speck";
        EXPECT_LT(mirroredAlike, r.pixels.size()) << "the facings differ in their details";
        EXPECT_GT(mirroredAlike, r.pixels.size() * 3 / 4) << "and share their shape";
    }
}

// Backdrops: 320 x 176, no key pixel (they are drawn opaque), one for every terrain number on
// both sides, variant 2 for ground parties in the water, variant 1 (with the road) for every
// number a road can cross, the air and undersea numbers.
TEST(BattlePictures, BackdropsCoverEveryNumberAndAreOpaque) {
    const std::vector<MapPicture> pictures = Drawn();
    std::vector<std::string> names;
    const auto backdropFile = [](int n, int variant, const char* letter) {
        char text[40];
        std::snprintf(text, sizeof text, "realbg/back%02d%d%s.bmp", n, variant, letter);
        return std::string(text);
    };
    for (int n = 0; n <= 41; ++n)
        for (const char* letter : {"b", "f"}) {
            names.push_back(backdropFile(n, 0, letter));
            if (n >= 4 && n <= 7) names.push_back(backdropFile(n, 2, letter));
            // Lake, shoal, shallow sea and sea carry no road.
            const bool road = n != 3 && n != 4 && n != 5 && n != 8;
            const MapPicture* withRoad = Find(pictures, backdropFile(n, 1, letter));
            EXPECT_EQ(withRoad != nullptr, road) << backdropFile(n, 1, letter);
            if (withRoad == nullptr) continue;
            names.push_back(withRoad->file);
            const MapPicture* plain = Find(pictures, backdropFile(n, 0, letter));
            ASSERT_NE(plain, nullptr);
            size_t differ = 0;
            for (size_t i = 0; i < plain->image.pixels.size(); ++i) differ += plain->image.pixels[i] != withRoad->image.pixels[i];
            EXPECT_GT(differ, plain->image.pixels.size() / 50) << withRoad->file << ": the road shows";
        }
    for (const char* name : {"realbg/back420b.bmp", "realbg/back430b.bmp", "realbg/back440b.bmp", "realbg/back440f.bmp"})
        names.push_back(name);
    for (const std::string& name : names) {
        const MapPicture* backdrop = Find(pictures, name);
        ASSERT_NE(backdrop, nullptr) << name;
        EXPECT_EQ(backdrop->image.width, 320);
        EXPECT_EQ(backdrop->image.height, 176);
        EXPECT_EQ(std::count(backdrop->image.pixels.begin(), backdrop->image.pixels.end(), 0), 0) << name;
    }
}

TEST(BattlePictures, LossMarksAre16PixelsWithTheKeyAroundAMarkInTheMiddle) {
    for (const MapPicture& picture : Drawn()) {
        if (picture.file.find("BATTEN") == std::string::npos && picture.file.find("/142.") == std::string::npos) continue;
        SCOPED_TRACE(picture.file);
        ArtImage image = picture.image;
        ASSERT_EQ(image.width, 16);
        ASSERT_EQ(image.height, 16);
        EXPECT_EQ(image.At(0, 8), 0) << "the icon shows at the edge";
        EXPECT_EQ(image.At(8, 0), 0);
        EXPECT_NE(image.At(8, 8), 0) << "the mark covers the middle";
    }
}

// The scene's frame pictures and explosion strips at the sizes the scene cuts them by; each
// explosion frame is drawn on the key and differs from the one before.
TEST(BattlePictures, SceneFramesAndExplosionStripsHaveTheirSizes) {
    const std::vector<MapPicture> pictures = Drawn();
    for (const char* file : {"resources/bitmaps/145.bmp", "resources/bitmaps/146.bmp"}) {
        const MapPicture* frame = Find(pictures, file);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->image.width, 520);
        EXPECT_EQ(frame->image.height, 376);
    }
    EXPECT_NE(Find(pictures, "resources/bitmaps/145.bmp")->image.pixels, Find(pictures, "resources/bitmaps/146.bmp")->image.pixels);
    for (const auto& [file, width] : {std::pair{"resources/bitmaps/8804.bmp", 48}, std::pair{"resources/bitmaps/8803.bmp", 40}}) {
        const MapPicture* strip = Find(pictures, file);
        ASSERT_NE(strip, nullptr);
        ASSERT_EQ(strip->image.width, 7 * width);
        ASSERT_EQ(strip->image.height, 48);
        ArtImage image = strip->image;
        for (int f = 0; f < 7; ++f) {
            EXPECT_EQ(image.At(f * width, 0), 0) << file << " frame " << f;
            if (f > 0) {
                EXPECT_NE(image.At(f * width + width / 2, 26), 0) << file << " frame " << f;
            }
        }
    }
}

} // namespace
