#pragma once
// A small game for driving the rule dialogs offscreen: the tiny map, the program's own dialog
// templates, and answers from the platform's dialog script only.
#include <string>

#include "platform/codec/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_input.h"
#include "platform/win_queue.h"
#include "platform/win_resources.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "tests/rules/rule_seams.h"
#include "tests/rules/tiny_map.h"

class RuleDialogTest : public TinyMapTest {
  public:
    void SetUp() override {
        TinyMapTest::SetUp();
        SetResourceFolder(VELMORA_SOURCE_DIR "/resources");
        SetScriptedAnswersOnly(TRUE);
        ClearDialogScript();
    }
    void TearDown() override {
        ClearDialogScript();
        SetScriptedAnswersOnly(FALSE);
        TinyMapTest::TearDown();
    }
};

// The item's text as UTF-8.
inline std::string ItemText(HWND dialog, int id) {
    char text[256] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return Cp932ToUtf8(text);
}
inline bool ItemEnabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}
// The close box of the dialog's caption.
inline void PressCloseBox(HWND dialog) {
    SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}
