// Answers of the shell and network calls the think-progress window makes.
#include <gtest/gtest.h>

#include "model/startup_message.h"
#include "rules/net_mode.h"
#include "tests/think/window/think_window_seams.h"
#include "think/window/think_window_host.h"

ThinkWindowSeams& WindowSeams() {
    static ThinkWindowSeams seams;
    return seams;
}

HWND GetMainFrame() {
    return nullptr;
}
int IsMainFrameIconic() {
    return WindowSeams().iconic;
}
HWND GetChildWindow(int index) {
    // Only the map view exists here, and any other index is answered with no window.
    return index == kMapViewWindowIndex ? WindowSeams().mapView : nullptr;
}
int IsSingleGame() {
    return WindowSeams().singleGame;
}

// No start-up message is expected in these tests, so one that arrives fails the running test and
// shows its text.
void ShowStartupMessage(const char* text, const char*) {
    ADD_FAILURE() << "start-up message: " << text;
}
