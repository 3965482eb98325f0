/*
 * Wraps a modal dialog run in disabling and re-enabling calls, and gives dialog procedures shared
 * helpers for centring, item texts and fixed-size name fields.
 */
#include "rules/dialogs/rule_dialog_frame.h"

#include <cstdarg>
#include <cstdio>

#include "display/text_helpers.h"
#include "platform/codec/cp932.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"
#include "rules/command_window_display.h"
#include "rules/dialogs/main_frame_restore.h"

INT_PTR RunRuleDialog(const char* templateName, DLGPROC proc, LPARAM param, HWND owner) {
    EnableToolAndCommand(0, 1);
    const INT_PTR result = DialogBoxParam(nullptr, templateName, owner ? owner : GetMainFrame(), proc, param);
    // Reached even when the dialog could not be created, so the tools do not stay disabled.
    EnableToolAndCommand(1, 1);
    return result;
}

void CenterRuleDialog(HWND dialog) {
    RECT r{};
    GetWindowRect(dialog, &r);
    CenterWindowOnScreen(dialog, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
}

void SetItemTextUtf8(HWND dialog, int id, const char* utf8) {
    SetDlgItemText(dialog, id, Utf8ToCp932(utf8).c_str());
}

void SetItemFormat(HWND dialog, int id, const char* utf8Format, ...) {
    // Only the format is converted; string arguments must already be CP932. The finished text is
    // cut at 127 bytes.
    const std::string format = Utf8ToCp932(utf8Format);
    char text[128];
    va_list args;
    va_start(args, utf8Format);
    std::vsnprintf(text, sizeof text, format.c_str(), args);
    va_end(args);
    SetDlgItemText(dialog, id, text);
}

std::string RecordName(const char (&field)[16]) {
    return FixedFieldToString(field, sizeof field);
}
