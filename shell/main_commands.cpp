#include "shell/main_commands.h"

#include "platform/win_mdi.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/flow_flags.h"
#include "scenario/production_type_editor.h"
#include "shell/child_windows.h"
#include "shell/config_dialog.h"
#include "shell/dialog_helpers.h"
#include "shell/main_command_ids.h"
#include "shell/main_frame.h"
#include "shell/settings.h"
#include "shell/private_messages.h"

namespace {

void RedrawMapView() {
    if (HWND view = GetChildWindow(WIN_VIEW)) InvalidateRect(view, nullptr, FALSE);
}

void FlipOptionAndRedraw(int option) {
    GetOptionFlags()[option] = static_cast<uint8_t>(GetOptionFlags()[option] ? 0 : 1);
    RedrawMapView();
}

void CloseGameCommand(HWND frame, LPARAM lparam) {
    if (lparam == 0 && !ConfirmGameClose(frame, IDM_CLOSE_GAME)) return;
    CloseGame(); // the map view, the state words and the computer's play
}

void MdiCommand(UINT msg, WPARAM wparam) {
    if (HWND client = GetMdiClient()) SendMessage(client, msg, wparam, 0);
}

} // namespace

int ToggledWindowOfCommand(int id) {
    switch (id) {
    case IDM_WEAPON_WINDOW: return WIN_WEAPON;
    case IDM_TERRAIN_WINDOW: return WIN_TERRAIN;
    case IDM_NATION_WINDOW: return WIN_NATION;
    case IDM_TOOL_WINDOW: return WIN_TOOL;
    case IDM_HQ_WINDOW: return WIN_HQ;
    case IDM_PARTY_TABLE: return WIN_PARTYTBL;
    case IDM_STATUS_TABLE: return WIN_PROGRESS;
    case IDM_PARTY_INFO: return WIN_PARTYINFO;
    case IDM_TERRAIN_INFO: return WIN_TERRAININFO;
    case IDM_LABEL_WINDOW: return WIN_LABEL;
    case IDM_CHAT: return WIN_CHAT;
    default: return -1;
    }
}

void OnMainCommand(HWND frame, int id, LPARAM lparam) {
    if (const int index = ToggledWindowOfCommand(id); index >= 0) {
        ToggleChildWindow(index);
        return;
    }
    switch (id) {
    case IDM_EXIT:
        SendMessage(frame, WM_CLOSE, 0, 0);
        break;
    case IDM_CLOSE_GAME:
        CloseGameCommand(frame, lparam);
        break;
    case IDM_CASCADE:
        MdiCommand(WM_MDICASCADE, 0);
        break;
    case IDM_TILE:
        MdiCommand(WM_MDITILE, MDITILE_HORIZONTAL);
        break;
    case IDM_ARRANGE_ICONS:
        MdiCommand(WM_MDIICONARRANGE, 0);
        break;
    case IDM_HELP_CONTENTS:
    case IDM_HELP_RULES:
    case IDM_HELP_COMMANDS:
        ShowHelp(frame);
        break;
    case IDM_SETTINGS:
        SetConfig(frame);
        break;
    case IDM_PRODUCT_EDITOR:
    case IDM_PRODUCT_EDITOR2:
        ShowProductionEdit(frame);
        break;
    case IDM_ABOUT:
        ShowAbout(frame);
        break;
    case IDM_GAME_OVER:
        PostMessage(frame, TKWM_GAME_OVER, 0, 0);
        break;
    case IDM_HEX_FRAME:
        ToggleHexFrame(frame);
        break;
    case IDM_AUTO_PLAY:
        ToggleAutoPlay();
        break;
    case IDM_PARTY_LABELS:
        FlipOptionAndRedraw(kOptPartySw);
        break;
    case IDM_SITE_LABELS:
        FlipOptionAndRedraw(kOptBuildSw);
        break;
    case IDM_VICTORY_LABELS:
        FlipOptionAndRedraw(kOptWinSw);
        break;
    default:
        // The game's start, saving, the editors, the search, zoom, briefing and phase end, the
        // home page and network play come with their windows.
        break;
    }
}
