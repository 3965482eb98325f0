/*
 * Draws single steps of the picture transitions and computes single steps of a colour fade. No
 * state is kept between calls: the caller counts the steps, and each result follows from the step,
 * the speed and the pictures passed in. The drawing effects first put back the backdrop where the
 * partial picture goes, because the picture is copied with a transparent key and the previous step
 * would otherwise show through.
 */
#include "shell/opening_transitions.h"

#include <algorithm>

#include "display/blitters.h"
#include "display/reveal_effects.h"

namespace {

constexpr int kKey = 255;
// 240 - 136 = 104, the distance by which the top picture starts above the destination.
constexpr int kCurtainTopHeight = kCurtainBottomRest - kCurtainTopRest;
constexpr int kCurtainBottomStart = 480;
constexpr int kFadeSteps = 8;
constexpr int kBlindSteps = 9;
constexpr int kBlindCount = 10;
constexpr int kBlindRowsPerStep = 5;

// The backdrop's rectangle restored in the destination at the same place.
void Restore(DibImage* dest, DibImage* backdrop, int x, int y, int w, int h) {
    CopyDIBRect(dest, x, y, w, h, backdrop, x, y);
}

void Whole(DibImage* dest, DibImage* backdrop) {
    Restore(dest, backdrop, 0, 0, dest->GetWidth(), dest->GetHeight());
}

// With fromTop, y is the lower edge of the band: y 100 and band 24 draw rows 76 to 99. From the
// bottom, the source starts at picture height - band, so a band taller than the picture would give
// a negative row. At the limit nothing is drawn and the drawn rectangle keeps its old value.
int Band(DibImage* dest, DibImage* backdrop, DibImage* picture, int x, int y, int band, int limit, bool fromTop,
         RECT* drawn) {
    if (band >= limit) return 0;
    const int w = picture->GetWidth();
    const int top = fromTop ? y - band : y;
    Restore(dest, backdrop, x, top, w, band);
    RnDIBitBlt(dest, x, top, w, band, picture, 0, fromTop ? 0 : picture->GetHeight() - band, kKey);
    if (drawn != nullptr) *drawn = RECT{x, top, x + w, top + band};
    return 1;
}

// Going from 200 to 10, step 3 moves by -190 * 3 / 8 = -71 (the division cuts towards zero) and
// gives 129; step 8 lands exactly on the target.
uint8_t StepComponent(int from, int to, int step) {
    const int moved = from + (to - from) * step / kFadeSteps;
    return static_cast<uint8_t>(to >= from ? std::min(moved, to) : std::max(moved, to));
}

} // namespace

int BandFromTop(DibImage* dest, DibImage* backdrop, DibImage* picture, int x, int y, int step, int speed, int limit,
                RECT* drawn) {
    return Band(dest, backdrop, picture, x, y, step * speed, limit, true, drawn);
}

int BandFromBottom(DibImage* dest, DibImage* backdrop, DibImage* picture, int x, int y, int step, int speed,
                   int limit, RECT* drawn) {
    return Band(dest, backdrop, picture, x, y, step * speed, limit, false, drawn);
}

// At band 80 the top picture stands at -24 and the bottom one at 400. At band 240 both have
// reached 136 and 240, yet the answer is still 1; the next larger band gives 0.
int Curtain(DibImage* dest, DibImage* backdrop, DibImage* top, DibImage* bottom, int step, int speed) {
    const int a = step * speed;
    const bool resting = a > kCurtainBottomRest;
    const int topY = resting ? kCurtainTopRest : a - kCurtainTopHeight;
    const int bottomY = resting ? kCurtainBottomRest : kCurtainBottomStart - a;
    Whole(dest, backdrop);
    RnDIBitBlt(dest, 0, topY, top->GetWidth(), top->GetHeight(), top, 0, 0, kKey);
    RnDIBitBlt(dest, 0, bottomY, bottom->GetWidth(), bottom->GetHeight(), bottom, 0, 0, kKey);
    return resting ? 0 : 1;
}

int RevealFromRight(DibImage* dest, DibImage* backdrop, DibImage* picture, int step, int speed) {
    const int band = step * speed;
    const int w = picture->GetWidth();
    const int h = picture->GetHeight();
    if (band >= w) {
        RnDIBitBlt(dest, 0, 0, w, h, picture, 0, 0, kKey);
        return 0;
    }
    Restore(dest, backdrop, 0, 0, band, h);
    // The right columns come first, so the picture slides in over the left edge: width 640 and
    // band 40 put columns 600 to 639 at x 0.
    RnDIBitBlt(dest, 0, 0, band, h, picture, w - band, 0, kKey);
    return 1;
}

int RevealFromLeft(DibImage* dest, DibImage* backdrop, DibImage* picture, int step, int speed) {
    const int band = step * speed;
    const int w = picture->GetWidth();
    const int h = picture->GetHeight();
    const int right = dest->GetWidth();
    if (band >= w) {
        RnDIBitBlt(dest, right - w, 0, w, h, picture, 0, 0, kKey);
        return 0;
    }
    Restore(dest, backdrop, right - band, 0, band, h);
    RnDIBitBlt(dest, right - band, 0, band, h, picture, 0, 0, kKey);
    return 1;
}

RGBQUAD ColourStep(RGBQUAD from, RGBQUAD to, int step) {
    if (step < 1 || step > kFadeSteps) return to;
    // Starting from the target also takes over its rgbReserved, which is not faded.
    RGBQUAD out = to;
    out.rgbRed = StepComponent(from.rgbRed, to.rgbRed, step);
    out.rgbGreen = StepComponent(from.rgbGreen, to.rgbGreen, step);
    out.rgbBlue = StepComponent(from.rgbBlue, to.rgbBlue, step);
    return out;
}

// Passing the same array as from and out works entry by entry, but the next step would then start
// from the faded colours.
void ColourStepTable(const RGBQUAD* from, const RGBQUAD* to, RGBQUAD* out, int count, int step) {
    for (int i = 0; i < count; ++i) out[i] = ColourStep(from[i], to[i], step);
}

int Blinds(DibImage* dest, DibImage* backdrop, DibImage* picture, int step) {
    const int w = picture->GetWidth();
    const int h = picture->GetHeight();
    Whole(dest, backdrop);
    if (step < 1 || step > kBlindSteps) {
        RnDIBitBlt(dest, 0, 0, w, h, picture, 0, 0, kKey);
        return 0;
    }
    // At height 400 the strips are 40 rows apart and the cap is 41, so step 9 draws 41 rows
    // instead of 45 and the strips meet.
    const int rows = std::min(kBlindRowsPerStep * step, h / kBlindCount + 1);
    const int columns = (w / kBlindCount + 1) * step / kBlindSteps;
    CopySourceStrips(dest, picture, false, 0, h / kBlindCount, rows, 0, 0, kKey);
    CopySourceStrips(dest, picture, true, 0, w / kBlindCount, columns, 0, 0, kKey);
    return 1;
}
