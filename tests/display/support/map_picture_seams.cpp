// What the map pictures ask of the program, answered by the tests: the two settings and the main
// frame's forced quit (counted).
#include "support/map_picture_seams.h"

#include "display/drawing_options.h"
#include "display/program_frame.h"
#include "model/startup_message.h"
#include "scenario/file_error_box.h"

namespace {
int gHexFrame = 0;
int gStrengthDigits = 1;
int gForcedQuits = 0;
} // namespace

void SetTestHexFrame(int on) { gHexFrame = on; }
void SetTestStrengthDigits(int on) { gStrengthDigits = on; }
int TakeForcedQuits() {
    const int n = gForcedQuits;
    gForcedQuits = 0;
    return n;
}

int IsHexFrameShown() { return gHexFrame; }
int IsStrengthDigitShown() { return gStrengthDigits; }
HWND GetMainFrame() { return nullptr; }
int SendForceQuit() {
    ++gForcedQuits;
    return 1;
}

// The map and game readers' messages go nowhere here.
void ShowStartupMessage(const char*, const char*) {}
void ShowFileErrorBox(int, const char*) {}
