#include "shell/game_save.h"

#include <string>

#include "model/game_arenas.h"
#include "platform/codec/cp932.h"
#include "platform/win_dialog.h"
#include "platform/win_msgbox.h"
#include "platform/win_window.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "scenario/file_error_box.h"
#include "scenario/map_files.h"
#include "shell/child_windows.h"
#include "shell/dialog_helpers.h"
#include "shell/file_dialogs.h"
#include "shell/file_paths.h"
#include "shell/game_state_words.h"
#include "shell/main_command_ids.h"
#include "shell/message_boxes.h"
#include "shell/startup_checks.h"

namespace {

constexpr UINT kGameTitleString = 2;
constexpr UINT kNewGameString = 3;
constexpr int kSaveNameStatic = 21055;
constexpr int kSaveButton = 20001;
constexpr int kCancelButton = 20002;
constexpr int kDoNotSaveButton = 20004;

// The name the question shows: "新規ゲーム" for a game without a file, else its file's name.
std::string SaveDisplayName() {
    return IsUntitledGame() ? std::string(LoadStringShared(kNewGameString)) : Utf8ToCp932(GetSelectedFileName());
}

INT_PTR SaveConfDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowText(dialog, LoadStringShared(kGameTitleString));
        if (HWND name = GetDlgItem(dialog, kSaveNameStatic)) SetWindowText(name, SaveDisplayName().c_str());
        CenterDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case kSaveButton: EndDialog(dialog, kQuitAfterSaving); return TRUE;
        case kDoNotSaveButton: EndDialog(dialog, kQuitWithoutSaving); return TRUE;
        case kCancelButton:
        case IDCANCEL: EndDialog(dialog, kQuitCancelled); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

int RunQuestionDialog(HWND window, const char* name) {
    EnableToolAndCommand(0, 1);
    const INT_PTR answer = DialogBox(GetAppInstance(), name, window, SaveConfDlgProc);
    EnableToolAndCommand(1, 1);
    return answer == kQuitAfterSaving || answer == kQuitWithoutSaving ? static_cast<int>(answer) : kQuitCancelled;
}

// The save dialog, then the save to the chosen file, which the game keeps as its file.
int SaveAs(HWND window) {
    if (!SaveGameDialog(window)) return 0;
    SetSelectedFilePath(GetCurrentFilePath());
    return SaveGame(GetSelectedFilePath().c_str());
}

} // namespace

int AskSaveBeforeQuit(HWND window) {
    if (!IsSingleGame()) return RunQuestionDialog(window, "ENDCONFDIALOGBOX") == kQuitWithoutSaving ? kQuitWithoutSaving
                                                                                                   : kQuitCancelled;
    const MapHeader* header = GetMapHeader();
    const NationRecord* onMove = header != nullptr ? GetNationRecord(header->nationOnMove) : nullptr;
    if (onMove == nullptr || onMove->controller != kControllerPerson) {
        const std::string text = Utf8ToCp932("保存せずにゲームを終了しますか？");
        const int answer = MessageBox(window, text.c_str(), LoadStringShared(kGameTitleString), MB_YESNO | MB_ICONQUESTION);
        return answer == IDYES ? kQuitWithoutSaving : kQuitCancelled;
    }
    return RunQuestionDialog(window, "SaveConfDialogBox");
}

int SaveGame(const char* path) {
    SetWaitCursor(1);
    const int saved = WriteGameFile(path);
    SetWaitCursor(0);
    if (!saved) ShowFileErrorBox(kMsgCannotWrite, " ");
    return saved;
}

int SaveGameWithConfirm(HWND window, int command) {
    if (command == IDM_EXIT) command = IDM_CLOSE_GAME;
    const bool asks = command != IDM_SAVE_GAME && command != IDM_SAVE_GAME_AS;
    if (asks) {
        const int answer = AskSaveBeforeQuit(window);
        if (answer != kQuitAfterSaving) return answer == kQuitWithoutSaving ? 1 : 0;
    }
    if (IsUntitledGame() || command == IDM_SAVE_GAME_AS) return SaveAs(window);
    return SaveGame(GetSelectedFilePath().c_str());
}
