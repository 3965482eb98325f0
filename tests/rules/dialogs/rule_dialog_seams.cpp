// Test definitions of what the rule dialogs ask of the shell, logged in Seams().calls.
#include <string>

#include "rules/dialogs/blank_hex.h"
#include "rules/dialogs/main_frame_restore.h"
#include "tests/rules/rule_seams.h"

// The dialogs run without an owner in the tests.
HWND GetMainFrame() {
    return nullptr;
}
void RestoreMainFrame() {
    Seams().calls.push_back("restore main frame");
}
void DrawBlankHex(HDC, int x, int y) {
    Seams().calls.push_back("blank hex " + std::to_string(x) + "," + std::to_string(y));
}
