// The rules' calls to the think-progress window. They stand alone in their file so that a test
// program answering the rules' calls itself can still link the window library.
#include "rules/think_progress.h"
#include "rules/think_window_close.h"
#include "think/window/think_progress_window.h"
#include "think/window/think_window_host.h"

void OpenThinkProgressWindow() {
    CreateThinkMemoryDialog(GetMainFrame());
}

void CloseThinkProgressWindow() {
    if (GetThinkMemoryDialog())
        SetThinkProgress(-1);
}
