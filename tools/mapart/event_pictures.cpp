/*
 * Builds the two bitmaps of the site event dialog as palette indices. The face is plain fills laid
 * over one another, where a later fill covers an earlier one. The site pictures are a column of
 * equal cells: each gets a dithered landscape first and then a rendered drawing pasted over it.
 * Cell positions follow from the constants below, which the dialog's layout in the header repeats.
 */
#include "tools/mapart/event_pictures.h"

#include "tools/mapart/tile_pixels.h"

namespace {

constexpr int kFaceWidth = 224;
constexpr int kFaceHeight = 176;
constexpr int kStripWidth = 208;
constexpr int kStripHeight = 40;
constexpr int kBarRow = 296;
constexpr int kPictureWidth = 208;
constexpr int kPictureHeight = 112;
constexpr int kSiteTypes = 16;
constexpr int kFirstSiteType = 27;

// The fixed position 0, 0 gives a flat fill one single index, where the landscape passes its real
// x and y to be dithered.
uint8_t Colour(uint8_t r, uint8_t g, uint8_t b) { return MatchColor(RgbaPixel{r, g, b, 255}, 0, 0); }

// A band of `fill` with a two-pixel line of `edge` along its top.
void Band(ArtImage& image, int y, uint8_t fill, uint8_t edge) {
    image.Fill(0, y, kStripWidth, kStripHeight, fill);
    image.Fill(0, y, kStripWidth, 2, edge);
}

// Sky over open ground, the horizon at two thirds of the height, dithered so the steps blend.
void OpenGround(ArtImage& image, int top) {
    for (int y = 0; y < kPictureHeight; ++y) {
        const bool sky = y < kPictureHeight * 2 / 3;
        for (int x = 0; x < kPictureWidth; ++x) {
            // The sky covers rows 0 to 73, where t climbs from 0 to 39, so red goes from 120 to
            // 159. On the ground t climbs from 0 to 29, so red falls from 96 to 67. All channels
            // stay within a byte.
            const int t = sky ? y * 60 / kPictureHeight : (y - kPictureHeight * 2 / 3) * 90 / kPictureHeight;
            const RgbaPixel p = sky ? RgbaPixel{static_cast<uint8_t>(120 + t), static_cast<uint8_t>(160 + t), 220, 255}
                                    : RgbaPixel{static_cast<uint8_t>(96 - t), static_cast<uint8_t>(136 - t), 64, 255};
            image.At(x, top + y) = MatchColor(p, x, y);
        }
    }
}

// The rendered picture over the image, centred in the picture at `top`, its clear pixels left.
void PasteCentred(ArtImage& image, const RgbaTile& picture, int top) {
    const ArtImage tile = ToTile(picture, TileShape::kSquare, false);
    const int left = (kPictureWidth - tile.width) / 2;
    // Centred across only; the foot stands four pixels above the cell's lower edge. A 96-pixel
    // tile lands at left 56, rows 12 to 107. A tile higher than 108 would reach into the cell
    // above.
    const int down = top + kPictureHeight - tile.height - 4;
    for (int y = 0; y < tile.height; ++y)
        for (int x = 0; x < tile.width; ++x) {
            const uint8_t v = tile.pixels[static_cast<size_t>(y * tile.width + x)];
            // Index 0 counts as clear, so the ground has to be painted before the paste.
            if (v != 0) image.At(left + x, down + y) = v;
        }
}

} // namespace

ArtImage DrawEventFace() {
    ArtImage image(kFaceWidth, kBarRow + 13, Colour(20, 24, 40));
    const uint8_t frame = static_cast<uint8_t>(kArtGrey);
    const uint8_t light = static_cast<uint8_t>(kArtGameWhite);
    image.Fill(0, 0, kFaceWidth, kFaceHeight, frame);
    image.Fill(0, 0, kFaceWidth, 1, light);
    image.Fill(0, 0, 1, kFaceHeight, light);
    // The dark right and lower edges come after the light ones and so take the top right and
    // bottom left corners.
    image.Fill(kFaceWidth - 1, 0, 1, kFaceHeight, Colour(64, 64, 64));
    image.Fill(0, kFaceHeight - 1, kFaceWidth, 1, Colour(64, 64, 64));
    // One pixel larger on each side than the site picture, which leaves a dark rim around it.
    image.Fill(7, 7, kPictureWidth + 2, kPictureHeight + 2, Colour(40, 40, 40));
    image.Fill(8, 128, kStripWidth, kStripHeight, Colour(20, 24, 40));
    Band(image, kFaceHeight, Colour(16, 36, 88), static_cast<uint8_t>(kArtBlue));
    Band(image, kFaceHeight + kStripHeight, Colour(88, 20, 16), static_cast<uint8_t>(kArtRed));
    image.Fill(0, kBarRow, 1, 13, Colour(96, 232, 96));
    image.Fill(1, kBarRow, 1, 13, Colour(24, 112, 32));
    return image;
}

ArtImage DrawSitePictures(const ArtSources& art) {
    ArtImage image(kPictureWidth, kPictureHeight * (kSiteTypes + 1), 0);
    const SvgFields neutral = OwnerFields(0);
    for (int i = 0; i < kSiteTypes; ++i) {
        OpenGround(image, kPictureHeight * i);
        // The cell number is the site type less 27: type 30 is cell 3, at y 336. A missing or
        // ambiguous source throws and ends the whole drawing.
        PasteCentred(image, art.Render(art.Numbered("sites", kFirstSiteType + i), 96, neutral), kPictureHeight * i);
    }
    OpenGround(image, kPictureHeight * kSiteTypes);
    PasteCentred(image, art.Render("marks/ruin", 96), kPictureHeight * kSiteTypes);
    return image;
}
