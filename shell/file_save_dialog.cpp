/*
 * Runs the save dialog over one FileSaveState that lives on the stack of ShowFileSaveDialog and is
 * reached by the handlers through gState. Listing a folder sets the folder that a typed name is
 * joined to; accepting a name completes it, asks before replacing a file and leaves the full path
 * in the state. Everything inside the dialog is CP932, and the path turns into UTF-8 for the file
 * check and once more when the choice is stored. The current path and game folder change only
 * after an accepted name.
 */
#include "shell/file_save_dialog.h"

#include <string>
#include <sys/stat.h>

#include "platform/codec/cp932.h"
#include "platform/windows.h"
#include "rules/dialogs/rule_dialog_frame.h"
#include "shell/dialog_helpers.h"
#include "shell/file_paths.h"
#include "shell/folder_lists.h"
#include "shell/game_start_flow.h"
#include "shell/message_boxes.h"
#include "shell/save_name.h"
#include "shell/startup_checks.h"

namespace {

constexpr UINT kBadNameString = 22005;
constexpr UINT kReplaceString = 22107;

struct FileSaveState {
    std::string folder;  // CP932, the listed folder with its '/'
    std::string pattern; // CP932
    std::string chosen;  // CP932 full path
};

// Null except while ShowFileSaveDialog runs; a second dialog opened inside the first would take
// over the pointer.
FileSaveState* gState = nullptr;

bool List(HWND dialog, const std::string& folder) {
    const std::string listed = ListFolderOrDataRoot(dialog, folder, gState->pattern, kChooserLists);
    // A failed listing keeps the old folder, so typed names still join to the last one listed.
    if (listed.empty()) return false;
    gState->folder = listed;
    return true;
}

// The running game's own name as a game file: a new game started from a map is offered the
// map's name with ".zoz", so it is never saved over or beside its map under the map's extension.
std::string OfferedName() {
    const std::string name = SplitPath(GetSelectedFileName()).name;
    // "east.vez" is offered as "east.zoz", but in campaign mode as plain "east".
    if (name.empty() || GetGameMode() == kCampaignMode) return name;
    return name + ".zoz";
}

bool FileExists(const std::string& cp932) {
    struct stat st {};
    return stat(Cp932ToUtf8(cp932).c_str(), &st) == 0;
}

void Accept(HWND dialog) {
    char typed[kSaveNameMaxBytes + 2] = "";
    GetDlgItemText(dialog, kSaveNameEdit, typed, sizeof typed);
    std::string name = typed;
    if (!NormalizeSaveName(name)) {
        ShowWarningBox(dialog, kBadNameString, nullptr, typed);
        return;
    }
    // Added before the path is built, so the replace question is about the final file. SplitPath
    // can cut CP932 here because neither '/' nor '.' occurs as a second byte.
    if (GetGameMode() != kCampaignMode && SplitPath(name).extension.empty()) name += ".zoz";
    // A name starting with '/' is a full path and ignores the listed folder.
    const std::string path = name.front() == '/' ? name : gState->folder + name;
    // The whole question: AskOkCancel's 40 bytes would cut it.
    if (FileExists(path) && MessageBox(dialog, LoadStringShared(kReplaceString), nullptr, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    gState->chosen = path;
    EndDialog(dialog, kSaveNameAccepted);
}

BOOL OnCommand(HWND dialog, int id, int code) {
    if (id == kFileSaveOk) {
        Accept(dialog);
    } else if (id == IDCANCEL || id == kFileSaveCancel) {
        EndDialog(dialog, kSaveDialogCancelled);
    } else if (id == kFileSaveOther) {
        EndDialog(dialog, kSaveOtherButton);
    } else if (id == kSaveNameEdit && code == EN_MAXTEXT) {
        MessageBeep(0);
    } else if (id == kFileList && code == LBN_SELCHANGE) {
        const std::string name = SelectedFileName(dialog);
        if (!name.empty()) SetDlgItemText(dialog, kSaveNameEdit, name.c_str());
    } else if ((id == kFolderList && code == LBN_DBLCLK) || (id == kDriveCombo && code == CBN_SELCHANGE)) {
        const std::string folder = ChosenSubFolder(dialog, gState->folder, id, id == kDriveCombo);
        if (!folder.empty()) List(dialog, folder);
    } else {
        return FALSE;
    }
    return TRUE;
}

INT_PTR FileSaveDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        // List reads the pattern, so it has to be set first.
        gState->pattern = GetGameMode() == kCampaignMode ? "*.vqc" : "*.zoz";
        if (!List(dialog, Utf8ToCp932(GetGameFolder()))) {
            EndDialog(dialog, kSaveDialogCancelled);
            return TRUE;
        }
        SendDlgItemMessage(dialog, kSaveNameEdit, EM_LIMITTEXT, kSaveNameMaxBytes, 0);
        SetDlgItemText(dialog, kSaveNameEdit, Utf8ToCp932(OfferedName()).c_str());
        CenterDialog(dialog);
        return TRUE;
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wparam), HIWORD(wparam));
    default: return FALSE;
    }
}

} // namespace

int ShowFileSaveDialog(HWND owner) {
    FileSaveState state;
    gState = &state;
    const INT_PTR answer = RunRuleDialog("FileSaveDialogBox", FileSaveDlgProc, 0, owner);
    gState = nullptr;
    if (answer == kSaveOtherButton) return kSaveOtherButton;
    // Any other answer, a dialog that failed to run included, counts as a cancel.
    if (answer != kSaveNameAccepted) return kSaveDialogCancelled;
    SetCurrentFilePathFromCp932(state.chosen.c_str());
    // Taken from the stored path, which is already UTF-8 and also right when a full path was
    // typed; state.folder is neither.
    SetGameFolder(SplitPath(GetCurrentFilePath()).folder);
    return kSaveNameAccepted;
}
