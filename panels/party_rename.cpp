/*
 * Lets the user edit a party's name in a modal dialog and writes it back only on OK. RenameParty
 * copies the field into a NameBlock on its stack, the dialog procedure edits that copy through a
 * pointer in the window's user data, and StorePartyName writes the result. Cancelling leaves the
 * record untouched.
 */
#include "panels/party_rename.h"

#include <cstring>

#include "model/game_arenas.h"
#include "platform/codec/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_msgbox.h"
#include "platform/win_window.h"
#include "shell/child_windows.h"
#include "shell/dialog_helpers.h"
#include "shell/startup_checks.h"

namespace {

constexpr int kNameEdit = 23000;
constexpr int kOk = 20001;
constexpr int kCancel = 20002;
constexpr int kNameBytes = 16;

// The name block: the party's 16 bytes and a terminator.
struct NameBlock {
    char name[kNameBytes + 1] = {};
};

INT_PTR PartyNameConvDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* block = reinterpret_cast<NameBlock*>(GetWindowLong(dialog, GWL_USERDATA));
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLong(dialog, GWL_USERDATA, lparam);
        CenterDialog(dialog);
        SendDlgItemMessage(dialog, kNameEdit, EM_LIMITTEXT, kNameBytes, 0);
        SetDlgItemText(dialog, kNameEdit, reinterpret_cast<NameBlock*>(lparam)->name);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == kOk && block) {
            std::memset(block->name, 0, sizeof(block->name));
            // The size includes the terminator, so at most 16 bytes of text arrive.
            GetDlgItemText(dialog, kNameEdit, block->name, sizeof(block->name));
            EndDialog(dialog, 1);
            return TRUE;
        }
        // The dialog's own button sends kCancel, while Esc and the close box send IDCANCEL.
        if (LOWORD(wparam) == kCancel || LOWORD(wparam) == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

void StorePartyName(PartyRecord& party, const char* typed) {
    StringToFixedField(typed ? typed : "", party.name, sizeof(party.name));
}

int RenameParty(HWND owner, uint16_t party) {
    PartyRecord* parties = GetPartyTable();
    if (parties == nullptr || party >= kPartyCount) return 0;
    NameBlock block;
    // The 17th byte stays zero, so the string_view below finds an end even when the name fills its
    // field.
    std::memcpy(block.name, parties[party].name, kNameBytes);
    block.name[Cp932CutLength(std::string_view(block.name), kNameBytes)] = '\0';
    EnableToolAndCommand(0, 1);
    const INT_PTR result = DialogBoxParam(GetAppInstance(), "PartyNameConvDialogBox", owner, PartyNameConvDlgProc,
                                          reinterpret_cast<LPARAM>(&block));
    EnableToolAndCommand(1, 1);
    // DialogBoxParam answers 0 or -1 when it fails, so only an exact 1 counts as OK.
    if (result != 1) return 0;
    StorePartyName(parties[party], block.name);
    return 1;
}
