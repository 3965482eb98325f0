#pragma once
// What the rule dialogs ask of the main frame. Defined by the shell.
#include "platform/win_types.h"

// The main frame, owner of the dialogs that are given none.
HWND GetMainFrame();
// Brings the main frame back when it is minimised, so that a question the person must answer
// is seen.
void RestoreMainFrame();
