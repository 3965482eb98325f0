#pragma once
// What the shell and the network layer answer the think-progress window in its tests.
#include "platform/win_types.h"

struct ThinkWindowSeams {
    int singleGame = 1;
    int iconic = 0;
    HWND mapView = nullptr;
};
ThinkWindowSeams& WindowSeams();
