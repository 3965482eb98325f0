/*
 * Builds a playable game state from the test map and works dialog controls by sending them
 * messages. SendMessage returns after the dialog has handled the message, so a test can check the
 * result straight after a helper call.
 */
#include "tests/shell/support/setting_dialog_support.h"

#include <filesystem>

#include "model/game_arenas.h"
#include "model/game_data.h"
#include "platform/codec/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/game_setup.h"
#include "rules/load_normalise.h"
#include "scenario/map_files.h"

bool LoadNewTestGame() {
    // The arenas come first because the game data is loaded into the state they hold. A false
    // return frees nothing, so the caller still has to release them.
    if (AllocGameArenas() != 1 || LoadGameData() != 1) return false;
    const std::filesystem::path map = std::filesystem::path(VELMORA_GAME_DIR) / "map" / "test64.vez";
    if (ReadMapFile(map.c_str(), nullptr) != 1) return false;
    RebuildAfterLoad();
    InitSitesFromTypes();
    InitNations();
    GetMapHeader()->productionChoice = 1;
    return true;
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

void Click(HWND dialog, int id) { SendMessage(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

void Choose(HWND dialog, int id, int entry) {
    // CB_SETCURSEL sends no notification to the parent, so the selection change is sent by hand
    // after it.
    SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void Type(HWND dialog, int id, const char* text) {
    SetDlgItemText(dialog, id, text);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    // Leaving the edit comes last, so a dialog that checks a value on losing focus sees the
    // finished text.
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::string Text(HWND dialog, int id) {
    // Room for 127 bytes of CP932 text and the closing zero; longer text is cut.
    char text[128] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return Cp932ToUtf8(text);
}
