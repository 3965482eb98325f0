#include "tools/mapart/battle_pictures.h"

#include "tools/mapart/tile_pixels.h"

namespace {

ArtImage LossMark(const ArtSources& art, const char* name) {
    return ToTile(art.Render(name, 16), TileShape::kSquare, false);
}

} // namespace

std::vector<MapPicture> DrawBattlePictures(const ArtSources& art) {
    return {
        {"resources/bitmaps/BATTEN.bmp", LossMark(art, "battle/loss_forecast")},
        {"resources/bitmaps/BATTEN1.bmp", LossMark(art, "battle/loss_result")},
        {"resources/bitmaps/142.bmp", LossMark(art, "battle/loss_scene")},
    };
}
