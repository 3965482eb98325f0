// The map pictures follow the settings: the hex frame and the strength digits.
#include "display/drawing_options.h"

#include "shell/settings.h"

int IsHexFrameShown() { return GetOptionFlags().bytes[kOptHexFrame] != 0 ? 1 : 0; }
int IsStrengthDigitShown() { return GetOptionFlags().bytes[kOptCntSw] == 1 ? 1 : 0; }
