#pragma once
// The game's own open and save dialogs answered from the platform's dialog script: the next one
// gets the path typed as its name (UTF-8 here, CP932 in the dialog) and its OK pressed, or is
// cancelled.
#include <string>

#include "platform/codec/cp932.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "shell/file_save_dialog.h"
#include "shell/file_select_dialog.h"

inline void ScriptTypedName(int edit, int ok, const std::string& utf8) {
    ScriptDialogStep([edit, ok, cp932 = Utf8ToCp932(utf8)](HWND dialog) {
        SetDlgItemText(dialog, edit, cp932.c_str());
        SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(ok), 0);
    });
}
inline void ScriptOpenFileAnswer(const std::string& utf8) { ScriptTypedName(kFileNameEdit, kFileSelectOk, utf8); }
inline void ScriptSaveFileAnswer(const std::string& utf8) { ScriptTypedName(kSaveNameEdit, kFileSaveOk, utf8); }
inline void ScriptOpenFileCancel() { ScriptDialogPress(kFileSelectCancel); }
inline void ScriptSaveFileCancel() { ScriptDialogPress(kFileSaveCancel); }
