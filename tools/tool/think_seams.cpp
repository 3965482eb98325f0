// The think-progress window of a headless run: nobody watches the computer think.
#include "rules/think_progress.h"

void OpenThinkProgressWindow() {}
