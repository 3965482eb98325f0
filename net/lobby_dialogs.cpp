// The lobby dialogs of a network game and the handlers of the lobby's events.
#include "net/lobby_dialogs.h"

#include "display/text_helpers.h"
#include "net/game_setting_block.h"
#include "net/lobby_link.h"
#include "net/net_game.h"
#include "platform/codec/cp932.h"
#include "platform/gdi.h"
#include "platform/windows.h"
#include "rules/flow_flags.h"
#include "shell/dialog_helpers.h"
#include "shell/main_frame.h"
#include "shell/message_boxes.h"
#include "shell/private_messages.h"
#include "think/window/think_progress_window.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kRoleDialog = 10005;
constexpr int kSessionNameDialog = 503;
constexpr int kHostSelectDialog = 104;
constexpr int kWaitDialog = 105;
// A string rather than a number: the template is looked up by the name "107", so
// MAKEINTRESOURCE(107) would search for a different resource.
constexpr char kPopupDialog[] = "107";
constexpr int kProviderList = 3560;
constexpr int kSessionNameEdit = 3610;
constexpr int kSearchButton = 3;
constexpr int kStatusLine = 3060;
constexpr int kSlotList = 3061;
constexpr int kChatFirst = 3062;
constexpr int kChatLast = 3069;
constexpr int kAddressEdit = 3070;
constexpr int kAbortCommand = 20002;
constexpr int kSessionNameLimit = 15;
constexpr size_t kSessionNameRead = 14;
constexpr int kListFontHeight = 18;
constexpr int kPopupFontHeight = 16;
constexpr UINT kPopupMs = 3000;
constexpr UINT kPressOkMs = 100;
constexpr UINT_PTR kPopupTimer = 1;
constexpr uint32_t kSlotTaken = 1; // a NetSlot state: occupied

// The dialog that lobby events act on, or null when none is open. Events can arrive at such
// moments, so every use tests it first.
HWND g_current = nullptr;
HFONT g_list_font = nullptr; // the list font of the lobby dialog open (one at a time)
// Set when a departure ends the setup. Only RunNetSetup clears it, at its start.
int g_abort = 0;
char g_session_name[16] = {};
// Last known player name of each slot. An entry is not cleared when its slot empties, so the popup
// can still name the player who has just left.
std::array<std::array<char, 18>, 4> g_names{};
int g_search = 0;
UINT_PTR g_press_timer = 0;
int g_press_ticks = 0;
NetSetupSteps g_steps;

// The source text is UTF-8 while the dialogs take CP932. The temporary string lives to the end of
// the full expression, so its c_str() may be passed directly to a call but must not be stored.
std::string Sj(const char* utf8) { return Utf8ToCp932(utf8); }

HWND MainFrameOf(HWND owner) { return owner != nullptr ? owner : GetMainFrame(); }

// A dialog that cannot be created gives 0 or -1, which callers treat like a cancel because they go
// on only with a positive result.
int RunDialog(HWND owner, int id, DLGPROC proc, LPARAM param) {
    return static_cast<int>(DialogBoxParam(nullptr, MAKEINTRESOURCE(id), owner, proc, param));
}

// The common opening of 104 and 105: current dialog, the template's layout, the chat disabled
// and the list in an 18-pixel font (freed with the dialog).
void OpenLobbyDialog(HWND dialog, int template_id) {
    g_current = dialog;
    LayoutDialogFromTemplate(dialog, template_id);
    for (int id = kChatFirst; id <= kChatLast; ++id) EnableWindow(GetDlgItem(dialog, id), FALSE);
    // A font can be left over when the previous dialog was no longer current as it closed, since
    // CloseLobbyDialog then returns early.
    if (g_list_font != nullptr) DeleteObject(g_list_font);
    g_list_font = CreateDispFont(kListFontHeight, 1);
    SendMessage(GetDlgItem(dialog, kSlotList), WM_SETFONT, reinterpret_cast<WPARAM>(g_list_font), FALSE);
    CenterDialog(dialog);
    ShowWindow(dialog, SW_SHOW);
}

void CloseLobbyDialog(HWND dialog) {
    // Another dialog may have become current in the meantime; its handle and the shared font must
    // then be left alone.
    if (g_current != dialog) return;
    g_current = nullptr;
    if (g_list_font != nullptr) DeleteObject(g_list_font);
    g_list_font = nullptr;
}

// ---- role dialog 10005 ----

INT_PTR RoleProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    LobbySession* lobby = GetLobby();
    switch (message) {
    case WM_INITDIALOG:
        // lparam is the host flag passed by StartNet; it only selects the title.
        SetWindowText(dialog, Sj(lparam != 0 ? "ネットワークゲーム送信側" : "ネットワークゲーム受信側").c_str());
        if (lobby != nullptr) {
            lobby->ListConnections(GetDlgItem(dialog, kProviderList));
            lobby->SetPlayerName(GetLocalComputerName());
        }
        CenterDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK) {
            int result = 0;
            // Only result 2 accepts the chosen connection. Otherwise the dialog stays open for
            // another choice.
            if (lobby != nullptr && lobby->SelectConnection(&result) && result == 2) EndDialog(dialog, 1);
            return TRUE;
        }
        if (LOWORD(wparam) == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        // The connections listed are not needed once the choice is made.
        if (lobby != nullptr) lobby->FreeConnectionList();
        return FALSE;
    default:
        return FALSE;
    }
}

// ---- session name 503 ----

INT_PTR SessionNameProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        std::string preset = GetLocalComputerName();
        CutDbcsSafe(&preset, kSessionNameLimit);
        SendDlgItemMessage(dialog, kSessionNameEdit, EM_LIMITTEXT, kSessionNameLimit, 0);
        SetDlgItemText(dialog, kSessionNameEdit, preset.c_str());
        CenterDialog(dialog);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK) {
            char typed[64] = {};
            GetDlgItemText(dialog, kSessionNameEdit, typed, sizeof typed);
            std::string name = typed;
            // The cut also bounds the copy below: 14 bytes and the terminator make 15, which fits
            // the 16 of g_session_name.
            CutDbcsSafe(&name, kSessionNameRead);
            // A name of nothing but spaces is refused and the dialog stays open. The spaces are
            // stripped for this test only; an accepted name is stored as typed.
            if (StripSpaces(name.c_str())[0] == '\0') {
                MessageBox(dialog, Sj("対戦場名称が認識できません").c_str(), Sj("ネットワークゲーム送信側").c_str(), MB_OK);
                return TRUE;
            }
            std::memcpy(g_session_name, name.c_str(), name.size() + 1);
            EndDialog(dialog, 1);
            return TRUE;
        }
        if (LOWORD(wparam) == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// ---- host select 104 ----

void StopHostSearch() {
    LobbySession* lobby = GetLobby();
    // ToggleSearch would start a search if none were running, so it is called only while g_search
    // is set. That makes this function harmless to repeat, as happens when OK or cancel is
    // followed by WM_DESTROY.
    if (g_search && lobby != nullptr) lobby->ToggleSearch(&g_search);
    g_search = 0;
}

INT_PTR HostSelectProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    LobbySession* lobby = GetLobby();
    switch (message) {
    case WM_INITDIALOG: {
        OpenLobbyDialog(dialog, kHostSelectDialog);
        HWND ok = GetDlgItem(dialog, IDOK);
        HWND search = GetDlgItem(dialog, kSearchButton);
        // OK starts disabled; the lobby receives both buttons below and can change their state as
        // sessions are found.
        EnableWindow(ok, FALSE);
        if (lobby != nullptr) {
            lobby->SetNotifyTarget(dialog, TKWM_SESSION_NOTIFY);
            lobby->SetButtons(search, ok);
            lobby->ResetSessionList(GetDlgItem(dialog, kSlotList), search, ok);
        }
        g_search = 0;
        return TRUE;
    }
    case TKWM_SESSION_NOTIFY:
        if (lobby != nullptr) lobby->DispatchNotify(static_cast<int>(wparam), reinterpret_cast<const char*>(lparam));
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case kSearchButton:
            if (lobby != nullptr) {
                // The address is read only when a search is about to start; the press that stops
                // one leaves the connection address as it was.
                if (!g_search) {
                    char address[128] = {};
                    GetDlgItemText(dialog, kAddressEdit, address, sizeof address);
                    lobby->SetConnectionAddress(TrimCp932(address));
                }
                lobby->ToggleSearch(&g_search);
            }
            return TRUE;
        case IDOK: {
            int result = 0;
            // Only result 1 counts as joined. A failed join shows the message and leaves the
            // dialog and any search running, so another session can be tried.
            if (lobby != nullptr && JoinNetSession(&result) && result == 1) {
                StopHostSearch();
                EndDialog(dialog, 1);
            } else {
                MessageBox(dialog, Sj("ゲームが進行中です。参加できません。").c_str(), GetTitleString(),
                           MB_OK | MB_SYSTEMMODAL);
            }
            return TRUE;
        }
        case IDCANCEL:
            StopHostSearch();
            SendNetDisconnect();
            LeaveNetGame();
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_DESTROY:
        StopHostSearch();
        // The window is going away, so the lobby must stop sending notifications to its handle.
        if (lobby != nullptr) lobby->SetNotifyTarget(nullptr, 0);
        CloseLobbyDialog(dialog);
        return FALSE;
    default:
        return FALSE;
    }
}

// ---- wait 105 ----

bool AnySlotTaken(const NetGame& game) {
    // The occupancy state is in the low four bits, so the higher bits are masked off before
    // comparing: 0x21 still counts as taken.
    for (int slot = 0; slot < kNetSlots; ++slot)
        if ((game.Slot(slot).state & 0x0F) == kSlotTaken) return true;
    return false;
}

INT_PTR WaitProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        OpenLobbyDialog(dialog, kWaitDialog);
        HWND list = GetDlgItem(dialog, kSlotList);
        // Placeholder rows for the four slots, the last with a corner sign. ShowSlotRows clears
        // them when it fills in the real table.
        for (int n = 1; n <= 4; ++n) {
            char row[64];
            std::snprintf(row, sizeof row, Sj(n < 4 ? "┠ Ｎｏ．%d：space" : "┗ Ｎｏ．%d：space").c_str(), n);
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
        }
        // On the host, ShowSlotRows enables OK once a joiner is present. On a joiner it stays
        // disabled, and PressOkSoon sends the command directly instead.
        EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
        // A slot table that came before the dialog opened.
        if (NetGame* game = GetNetGame(); game != nullptr && game->HasSession() && AnySlotTaken(*game)) ShowSlotRows(*game);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK) {
            EndDialog(dialog, 1);
            return TRUE;
        }
        if (LOWORD(wparam) == IDCANCEL) {
            // The state of OK decides what cancel does: while it is disabled the session is left
            // at once, otherwise the dialog just ends with 0.
            if (!IsWindowEnabled(GetDlgItem(dialog, IDOK))) LeaveNetGame();
            EndDialog(dialog, 0);
            return TRUE;
        }
        // Sent by OnPeerLeft after its cancel; it ends the dialog without touching the session.
        if (LOWORD(wparam) == kAbortCommand) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        CloseLobbyDialog(dialog);
        return FALSE;
    default:
        return FALSE;
    }
}

// ---- the timed popup 107 ----

struct Popup {
    // What one popup needs while it is open. It is allocated by ShowTimedPopup, kept in the
    // dialog's DWLP_USER slot and deleted in WM_DESTROY. The text is a copy, so the caller's
    // buffer may go out of scope.
    std::string text;
    void (*callback)(unsigned);
    unsigned value;
    UINT ms;
    HFONT font;
};

INT_PTR PopupProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    // Null until WM_INITDIALOG stores the pointer; a dialog receives some messages before that.
    auto* p = reinterpret_cast<Popup*>(GetWindowLong(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLong(dialog, DWLP_USER, lparam);
        p = reinterpret_cast<Popup*>(lparam);
        p->font = CreateDispFont(kPopupFontHeight, 1);
        // With 0 milliseconds no timer runs and the popup stays until OK is pressed or its window
        // is destroyed.
        if (p->ms != 0) SetTimer(dialog, kPopupTimer, p->ms, nullptr);
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(dialog, &ps);
        RECT r;
        GetClientRect(dialog, &r);
        r.bottom -= 16;
        HGDIOBJ old = SelectObject(dc, p->font);
        SetBkMode(dc, TRANSPARENT);
        DrawText(dc, p->text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old);
        EndPaint(dialog, &ps);
        return TRUE;
    }
    case WM_TIMER:
        if (wparam != kPopupTimer || p == nullptr) return FALSE;
        // A window timer repeats, so it is stopped before the callback; one that pumps messages
        // could otherwise be entered again.
        KillTimer(dialog, kPopupTimer);
        if (p->callback != nullptr) p->callback(p->value);
        // The popup is modeless, so it is ended with DestroyWindow, not EndDialog. Pressing OK
        // takes the same way out but skips the callback.
        DestroyWindow(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK) DestroyWindow(dialog);
        return TRUE;
    case WM_DESTROY:
        if (p != nullptr) {
            KillTimer(dialog, kPopupTimer);
            DeleteObject(p->font);
            delete p;
            // Clearing the slot keeps any later message from reaching the freed record.
            SetWindowLong(dialog, DWLP_USER, 0);
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// The popup's end: closes the session it was raised for, and only that one.
void CloseSessionOf(unsigned serial) {
    // The serial was taken when the popup was raised. If the player has begun another session
    // within the three seconds, the numbers differ and the new session stays open.
    if (serial == NetSessionSerial()) CloseNetSession();
}

void PressOkTick(HWND, UINT, UINT_PTR, DWORD) {
    // The first tick only counts and the second acts, so the press comes about 200 ms after
    // PressOkSoon.
    if (++g_press_ticks < 2) return;
    KillTimer(nullptr, g_press_timer);
    g_press_timer = 0;
    // The current dialog is looked up now, not when the timer was set, so the press goes to
    // whichever is open at this moment. The command works even where the OK button is disabled.
    if (g_current != nullptr) SendMessage(g_current, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

} // namespace

// ---- starting ----

static int StartNet(HWND owner, int host) {
    // Common start of host and joiner. An older session is closed first, and each later failure
    // goes through LeaveNetGame, so 0 means that no session is left open. For a joiner, 1 means
    // only that a connection was chosen; the session itself is joined later in dialog 104.
    CloseNetSession();
    // The handlers are in place before hosting or joining, so the first slot events already find
    // them.
    if (NetGame* game = GetNetGame()) InstallLobbyEventHandlers(*game);
    PrepareNetSession(MainFrameOf(owner), TKWM_NET_EVENT);
    SendMessage(MainFrameOf(owner), TKWM_NET_REBIND, 0, 0);
    if (RunDialog(owner, kRoleDialog, &RoleProc, host) != 1) {
        LeaveNetGame();
        return 0;
    }
    if (!host) return 1;
    // The order matters: the name dialog fills g_session_name, which HostNetSession then reads.
    // The short circuit skips hosting when the name was cancelled.
    if (AskSessionName(owner) != 1 || !HostNetSession(kNetSlots, g_session_name)) {
        LeaveNetGame();
        return 0;
    }
    return 1;
}

int StartNetHost(HWND owner) { return StartNet(owner, 1); }
int StartNetJoin(HWND owner) { return StartNet(owner, 0); }

int AskSessionName(HWND owner) { return RunDialog(owner, kSessionNameDialog, &SessionNameProc, 0); }
const char* GetSessionName() { return g_session_name; }

void SetNetSetupSteps(const NetSetupSteps& steps) { g_steps = steps; }

int RunNetSetup(HWND owner, int host) {
    g_abort = 0;
    int result = 0;
    // Records a stage's result and tells whether to go on. Events run inside the modal dialogs, so
    // g_abort can be set during a stage that itself returned 1; that success is then discarded. A
    // stage returning -1 without an abort makes RunNetSetup return -1.
    auto step = [&](int r) {
        result = r;
        return r > 0 && !g_abort;
    };
    if (host) {
        if (!step(RunDialog(owner, kWaitDialog, &WaitProc, 1))) return g_abort ? 0 : result;
        // Admission ends as the map choice begins: nobody joins into a transfer.
        if (NetGame* game = GetNetGame()) game->SendNextMapSelect();
        // A map step that was not set counts as 0 and ends the setup like a cancel.
        if (!step(g_steps.chooseMap != nullptr ? g_steps.chooseMap(owner) : 0)) return g_abort ? 0 : result;
    } else {
        // A machine launched into its session has no host to choose.
        NetGame* game = GetNetGame();
        const bool joined = game != nullptr && game->HasSession();
        if (!joined && !step(RunDialog(owner, kHostSelectDialog, &HostSelectProc, 0))) return g_abort ? 0 : result;
        if (!step(RunDialog(owner, kWaitDialog, &WaitProc, 0))) return g_abort ? 0 : result;
    }
    // The last stage's result is returned as it is, unless an abort turns it into 0.
    step(g_steps.conditions != nullptr ? g_steps.conditions(owner, host) : 0);
    return g_abort ? 0 : result;
}

void SendNetDisconnect() {
    NetGame* game = GetNetGame();
    if (game != nullptr && game->HasSession()) game->SendDisconnect();
}

void LeaveNetGame() {
    // The disconnect must go out first, because it is sent only while the session still exists.
    SendNetDisconnect();
    CloseNetSession();
}

// ---- lobby events ----

HWND GetCurrentNetDialog() { return g_current; }
void SetCurrentNetDialog(HWND dialog) { g_current = dialog; }
int IsNetSetupAborted() { return g_abort; }

// Any slot outside the table, such as the -1 of a lost host, gives an empty name rather than
// reading past the array.
const char* CachedSlotName(int slot) { return slot >= 0 && slot < kNetSlots ? g_names[slot].data() : ""; }

void ShowSlotRows(const NetGame& game) {
    // Without a dialog or list the rows are not shown, but the names are still cached by the loop
    // below.
    HWND list = g_current != nullptr ? GetDlgItem(g_current, kSlotList) : nullptr;
    if (list != nullptr) SendMessage(list, LB_RESETCONTENT, 0, 0);
    bool joiner_in = false;
    for (int slot = 0; slot < kNetSlots; ++slot) {
        // State 0 gives an empty row, 1 a player row, and anything else no row at all, so the list
        // can be shorter than the table and a row's position is not its slot number.
        const NetSlot& s = game.Slot(slot);
        const uint32_t state = s.state & 0x0F;
        char row[128];
        if (state == 0) {
            std::snprintf(row, sizeof row, Sj("｜－Ｎｏ．%d：空き").c_str(), slot + 1);
        } else if (state == kSlotTaken) {
            const std::string name = FixedFieldToString(s.name.data(), s.name.size() - 1);
            const std::string version = FixedFieldToString(s.version.data(), s.version.size() - 1);
            std::snprintf(row, sizeof row, Sj(slot == 0 ? "ホ－Ｎｏ．%d：%s(%s)" : "｜－Ｎｏ．%d：%s(%s)").c_str(), slot + 1,
                          name.c_str(), version.c_str());
            CopyCp932ToBuffer(name, g_names[slot].data(), g_names[slot].size());
            if (slot != 0) joiner_in = true;
        } else {
            continue;
        }
        if (list != nullptr) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    }
    // Only the host can go on by hand, and only with a player besides itself: slot 0 taken alone
    // leaves OK disabled.
    if (g_current != nullptr && game.IsHost()) EnableWindow(GetDlgItem(g_current, IDOK), joiner_in ? TRUE : FALSE);
}

void PressOkSoon() {
    // A repeated call replaces the pending timer and starts the count again, so one press follows
    // instead of two.
    if (g_press_timer != 0) KillTimer(nullptr, g_press_timer);
    g_press_ticks = 0;
    // A timer without a window is delivered through the thread's message loop, so it also fires
    // while a modal dialog is running.
    g_press_timer = SetTimer(nullptr, 0, kPressOkMs, &PressOkTick);
}

PeerLeftDecision DecidePeerLeft(int phase, int host_lost, int slot, int is_host) {
    // Decides what a departure leads to without touching windows or the session; OnPeerLeft
    // carries it out. For example, slot 2 leaving in the lobby gives a popup naming slot 2 that
    // closes the session, an abort and a cancelled dialog. In a running game the host instead
    // releases slot 2, and the session stays open.
    PeerLeftDecision d;
    d.popup = true;
    d.popupSlot = host_lost ? -1 : slot;
    if (phase == kNetPhaseLobby || phase == kNetPhaseMapChoice) {
        d.popupCloses = true;
        d.abort = true;
        d.cancelDialog = true;
        return d;
    }
    // After the game is over there is nothing left to stop or close, so only the popup remains.
    if (phase == kNetPhaseGameOver) return d;
    d.stopComputer = true;
    d.closeGame = true;
    if (host_lost) {
        d.popupCloses = true;
    } else if (slot >= 1 && slot < kNetSlots) {
        // Only the host frees the slot. The range excludes slot 0, the host's own.
        d.releaseSlot = is_host != 0;
    } else {
        // Slot 0 or a number outside the table, without the host being reported lost, ends the
        // session and the setup.
        d.popupCloses = true;
        d.abort = true;
    }
    return d;
}

void OnPeerLeft(int slot, int host_lost) {
    NetGame* game = GetNetGame();
    if (game == nullptr) return;
    const PeerLeftDecision d = DecidePeerLeft(game->GetPhase(), host_lost, slot, game->IsHost());
    if (d.stopComputer) {
        SetComputerActing(0);
        SetThinkProgress(-1);
    }
    if (d.releaseSlot) {
        // The index is in range because releaseSlot is set only for slots 1 to 3. Nation 0 marks
        // the slot as having no nation.
        game->SettingBlock().players[slot].nation = 0;
        game->RaiseEvent(TKCMSG_REQUEST_SEND_ORDER, 0xFFFE, 0);
    }
    // The popup comes before the cancel below, because it records the serial of the session still
    // open and the cancel may close that session.
    if (d.popup) ShowPeerLostPopup(d.popupSlot, d.popupCloses ? 1 : 0);
    // Set before the dialog is cancelled, so RunNetSetup sees the abort as soon as the dialog
    // returns.
    if (d.abort) g_abort = 1;
    if (d.cancelDialog && g_current != nullptr) {
        // The handle is copied because g_current can change while the cancel is handled.
        HWND dialog = g_current;
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        // EndDialog only marks a modal dialog to close, so the window can still exist here. In the
        // wait dialog the second command then ends it with the same 0.
        if (IsWindow(dialog)) SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kAbortCommand, BN_CLICKED), 0);
    }
    if (d.closeGame) SendMessage(GetMainFrame(), TKWM_NET_CLOSE_GAME, 0, 0);
}

void InstallLobbyEventHandlers(NetGame& game) {
    game.SetEventHandler(TKCMSG_SETSLOTID, [](const NetEvent&) {
        if (g_current != nullptr) SetDlgItemText(g_current, kStatusLine, Sj("ようこそ！接続確認できました。").c_str());
    });
    game.SetEventHandler(TKCMSG_SETSLOTDATA, [](const NetEvent&) {
        // The game is fetched again when the event arrives, because the handler captures nothing
        // and the table must be read from the current one.
        if (NetGame* g = GetNetGame()) ShowSlotRows(*g);
    });
    game.SetEventHandler(TKCMSG_NEXTMAPSELECT, [](const NetEvent&) {
        if (g_current != nullptr) SetDlgItemText(g_current, kStatusLine, Sj("ホストがマップを選択中です。").c_str());
    });
    // The host moving on to the settings ends the joiner's wait dialog as if OK had been pressed.
    game.SetEventHandler(TKCMSG_NEXTGAMESETTING, [](const NetEvent&) { PressOkSoon(); });
    // The event's argument is the slot that left; any value other than 0 means the host was lost.
    game.SetEventHandler(TKCMSG_DISCCONECT, [](const NetEvent& e) { OnPeerLeft(e.argument, e.value != 0 ? 1 : 0); });
}

// ---- the departure popup ----

void ShowPeerLostPopup(int slot, int close) {
    char text[128];
    if (slot < 0) {
        std::snprintf(text, sizeof text, "%s", Sj("ネットワークから切断されました。終了します。").c_str());
    } else {
        std::snprintf(text, sizeof text, Sj("%sさんが終了または切断しました。").c_str(), CachedSlotName(slot));
    }
    // The popup belongs to the main frame, not the current dialog, so it outlives a dialog that
    // the same departure cancels. Without close there is no callback and the session is left
    // alone.
    ShowTimedPopup(GetMainFrame(), text, GetTitleString(), close ? &CloseSessionOf : nullptr, NetSessionSerial(), kPopupMs);
}

HWND ShowTimedPopup(HWND owner, const char* text, const char* caption, void (*callback)(unsigned), unsigned value,
                    UINT milliseconds) {
    // From here the record belongs to the dialog, which frees it in WM_DESTROY. It is freed below
    // only when no window was created.
    auto* p = new Popup{text != nullptr ? text : "", callback, value, milliseconds, nullptr};
    HWND popup = CreateDialogParam(nullptr, kPopupDialog, owner, &PopupProc, reinterpret_cast<LPARAM>(p));
    if (popup == nullptr) {
        delete p;
        return nullptr;
    }
    if (caption != nullptr) SetWindowText(popup, caption);
    CenterDialog(popup);
    SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(popup, SW_SHOW);
    return popup;
}
