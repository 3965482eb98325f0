// The rules' refusals as message boxes over the main frame.
#include "platform/codec/cp932.h"
#include "platform/win_msgbox.h"
#include "rules/dialogs/main_frame_restore.h"
#include "rules/rule_message_box.h"

void ShowRuleMessage(const char* text, const char* caption) {
    MessageBox(GetMainFrame(), Utf8ToCp932(text).c_str(), Utf8ToCp932(caption).c_str(), MB_OK);
}
