#pragma once
// The opening: the logo movie "zrlogo.avi", then nine pictures with the opening theme, in a
// 640 x 400 dialog (10001) over the main frame. A click skips the movie; once the pictures run,
// a click or a key ends the opening, and a key ends it at once even during the movie. It plays
// only when the logo movie stands in the opening folder "tv2open/" of the program folder, and
// once a run. The main frame seeds the generators and loads the game palettes around it.
#include "platform/win_types.h"

// What a step of the picture machine does besides counting.
enum class OpeningCopy {
    kNone,
    kSlideToA, // the title picture onto screen image A
    kSlideToB, // picture `slide` onto screen image B
};
struct OpeningAction {
    OpeningCopy copy = OpeningCopy::kNone;
    int slide = 0; // 1 to 8 for "open_00.bmp" to "open_07.bmp", 9 for the title
};
// One 50 ms tick of the picture machine: steps 0 and 1 hold 3 ticks, steps 3k hold 82, steps
// 3k + 1 hold 62 (each from tick 0, so a picture shows 145 ticks with its copy), steps 5, 8 ... 26 copy picture 1 to 8 onto B, steps 2 and 29 the title onto A;
// past step 30 the step stays at 31.
OpeningAction OpeningStep(int* step, int* tick);
// 1 while image B (the pictures) shows: steps 5 to 28; image A (the title) before and after.
int OpeningShowsPictures(int step);

// The whole opening over the main frame; 1.
int PlayOpening(HWND frame);

// The movie-only opening ("OpeningDialogBox"): move movie 21 with the theme in a frame of
// 320 x 240 inside, centred on the screen; a click into it ends it with 1. The theme starts
// when the movie ends, or at once when the movie cannot be opened.
INT_PTR ShowOpeningMovie(HWND window);
