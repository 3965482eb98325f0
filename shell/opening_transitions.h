#pragma once
// The opening's transition effects: a picture brought over a backdrop into a destination
// picture step by step. The band of a step is step x speed pixels. Each call draws one step
// (copies with key 255 for the picture, opaque for the backdrop) and answers 1 while the effect
// goes on, 0 once it is complete.
#include "display/dib_image.h"
#include "platform/win_types.h"

// While band < limit: the backdrop's rectangle (x, y - band, picture width, band) restored, and
// the picture's top `band` rows drawn there; the rectangle goes to `drawn`. 0 from the limit on.
int BandFromTop(DibImage* dest, DibImage* backdrop, DibImage* picture, int x, int y, int step, int speed, int limit,
                RECT* drawn);
// The same at (x, y) with the picture's bottom `band` rows.
int BandFromBottom(DibImage* dest, DibImage* backdrop, DibImage* picture, int x, int y, int step, int speed,
                   int limit, RECT* drawn);

// The curtain's resting places: the top picture above y 240, the bottom one from y 240.
inline constexpr int kCurtainTopRest = 136;
inline constexpr int kCurtainBottomRest = 240;
// The backdrop whole, then the top picture coming down from above (at band - 104) and the bottom
// picture rising from y 480 - band; past a band of 240 both rest and the effect answers 0.
int Curtain(DibImage* dest, DibImage* backdrop, DibImage* top, DibImage* bottom, int step, int speed);

// While band < picture width: the backdrop's columns 0 to band restored and the picture's right
// `band` columns drawn from x 0; then the whole picture at x 0 and 0.
int RevealFromRight(DibImage* dest, DibImage* backdrop, DibImage* picture, int step, int speed);
// The picture slides in from the destination's right edge: while band < picture width its left
// `band` columns at dest width - band over the restored backdrop; then the whole picture at
// dest width - picture width and 0.
int RevealFromLeft(DibImage* dest, DibImage* backdrop, DibImage* picture, int step, int speed);

// One colour of a fade: for steps 1 to 8 each component moves from its value towards the
// target by step eighths of their difference; step 0 or 9 and above is the target.
RGBQUAD ColourStep(RGBQUAD from, RGBQUAD to, int step);
// The same over `count` colour-table entries.
void ColourStepTable(const RGBQUAD* from, const RGBQUAD* to, RGBQUAD* out, int count, int step);

// The backdrop whole, then for steps 1 to 9 the picture through widening blinds: ten horizontal
// strips at tenths of the height, 5 x step rows high, and ten vertical strips at tenths of the
// width, (width / 10 + 1) x step / 9 columns wide (so step 9 shows it whole). Step 0 or 10 and
// above: the whole picture, and 0.
int Blinds(DibImage* dest, DibImage* backdrop, DibImage* picture, int step);
