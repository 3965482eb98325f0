/*
 * Runs one network set-up dialog at a time, with its session on the stack of ShowConditionDialog
 * and gSession pointing at it, so the network handlers and the dialog procedure work on the same
 * state. Choices that arrive with event 7 or 8 go from the setting block into the nation table,
 * and the dialog is then reloaded. The start button first confirms a player's own choice and, once
 * allSet is on, sends the final settings. Host and joiner both end in BeginHere, the host after
 * sending those settings and a joiner after accepting them.
 */
#include "shell/condition_dialog.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "display/mini_maps.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "model/random_sources.h"
#include "net/condition_controls.h"
#include "net/condition_exchange.h"
#include "net/game_setting_block.h"
#include "net/lobby_dialogs.h"
#include "net/net_game.h"
#include "platform/codec/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/music.h"
#include "rules/victory.h"
#include "shell/chat_window.h"
#include "shell/dialog_helpers.h"
#include "shell/game_flow_parts.h"
#include "shell/main_frame.h"
#include "shell/private_messages.h"

namespace {

constexpr int kTemplate = 106;
constexpr int kColumns = kConditionColumns;

struct ConditionSession {
    HWND dialog = nullptr;
    bool host = false;
    // Turned on by TKWM_LOBBY_ALL_SET and not reset while the dialog lives; from then on the start
    // button sends the final settings instead of a choice.
    bool allSet = false;
    ConditionDialogState state;
};
ConditionSession* gSession = nullptr;
// A setting turn (event 7) that came while no dialog was open: applied when it opens.
bool gTurnWaiting = false;
// The raw event argument, meaningful while gTurnWaiting is true; 0xFFFF becomes kEveryoneHasChosen
// when it is used.
uint16_t gWaitingEditing = 0;

NetGame& Game() { return *GetNetGame(); }
bool IsSlot(int32_t slot) { return slot >= 0 && slot < kNetSlots; }

// The format is converted to CP932 before the slot's name goes in, so the name's bytes are
// inserted as they stand. A slot outside the table, such as -1, shows the text unformatted, so a
// text with %s needs a real slot. A line with a name is cut at 127 bytes.
void Status(HWND dialog, const char* utf8Format, int32_t slot) {
    std::string text = Utf8ToCp932(utf8Format);
    if (IsSlot(slot)) {
        const std::string name = FixedFieldToString(Game().Slot(slot).name.data(), kSlotNameBytes);
        char line[128];
        std::snprintf(line, sizeof line, text.c_str(), name.c_str());
        text = line;
    }
    SetDlgItemText(dialog, kConditionStatus, text.c_str());
}

bool ProductionAllowed() { return GetMapHeader()->productionChoice != 0; }
bool TakesPart(uint16_t kind) { return kind != kControllerNone && kind != kControllerAbsent; }

// The nation a player-setting record names, or 0.
int NamedNation(const PlayerSettingRecord& record) { return record.nation >= 1 && record.nation <= 4 ? record.nation : 0; }

void DisableAllAlliances(HWND dialog) {
    for (int c = 0; c < kColumns; ++c)
        for (int k = 0; k < kColumns; ++k) EnableWindow(GetDlgItem(dialog, ConditionControlId(c, kColumnAlliance + k)), FALSE);
}

// Every record of the block taken into the game; the dialog filled again.
void ApplyChoices(HWND dialog, const GameSettingBlock& block) {
    // Records without a nation from 1 to 4 are passed over, so a slot that has not chosen changes
    // nothing in the nation table.
    for (int slot = 0; slot < kNetSlots; ++slot)
        if (NamedNation(block.players[slot])) ApplyPlayerChoice(GetNationTable(), slot, block.players[slot]);
    // Sent, not posted: the reload is finished before the caller goes on to change the status line
    // and the controls.
    SendMessage(dialog, TKWM_LOBBY_RELOAD, 0, 0);
}

// Takes the nation choice and the start button from a joiner until its turn comes; OnHostSettings
// then opens the free nations and TKWM_LOBBY_HOST_SET the button. Does nothing on the host.
void LockJoinerControls(HWND dialog) {
    if (gSession->host) return;
    // Walks consecutive ids, so a new control numbered inside this range is locked too.
    for (int id = kConditionPreviewFirst + 4; id <= kConditionPartyLimit; ++id) EnableWindow(GetDlgItem(dialog, id), FALSE);
    for (int c = 0; c < kColumns; ++c) EnableConditionNation(dialog, c, false);
    EnableWindow(GetDlgItem(dialog, kConditionStart), FALSE);
}

// Joiner: the host's settings with the slot now editing (event 7).
void OnHostSettings(HWND dialog, int32_t editing) {
    const GameSettingBlock& block = Game().SettingBlock();
    ApplyChoices(dialog, block);
    ApplyHostGeneral(block.game, GetMapHeader(), &gSession->state.record);
    SetDlgItemText(dialog, kConditionStatus, "");
    for (int n = 0; n < kColumns; ++n) {
        // The low byte counts only if it fits the four nation bits, and the nation's own bit is
        // added: 0x05 for n = 1 becomes 0x07, while 0x15 is skipped and the old mask stays.
        const int32_t mask = block.game.allianceMask[n] & 0xFF;
        if ((mask & ~0x0F) == 0 && TakesPart(GetNationTable()[n].controller))
            GetNationTable()[n].allianceMask = static_cast<uint16_t>(mask | (1 << n));
    }
    // A second reload, because ApplyChoices reloaded before the general values and the alliances
    // were in. The lock follows it and so has the last word on the joiner's controls.
    SendMessage(dialog, TKWM_LOBBY_RELOAD, 0, 0);
    LockJoinerControls(dialog);
    if (editing != Game().GetOwnPlayerNo()) {
        if (editing == kEveryoneHasChosen) Status(dialog, "全員の設定が終了しました", -1);
        else Status(dialog, "%sさんが参加国を設定中です", editing);
        return;
    }
    Status(dialog, "%sさん参加国を選択してください", editing);
    // Opens the columns of the nations that take part and are in play, then closes those already
    // named in the block. The closing comes last, or the column pass could open a taken nation
    // again.
    for (int c = 0; c < kColumns; ++c)
        if (TakesPart(GetNationTable()[c].controller) && IsNationInPlay(c + 1))
            EnableConditionColumn(dialog, c, ProductionAllowed(), true, false, false, false);
    for (const PlayerSettingRecord& record : block.players)
        if (const int n = NamedNation(record)) EnableConditionNation(dialog, n - 1, false);
    SendMessage(dialog, TKWM_LOBBY_HOST_SET, 0, 0);
}

// Host: a joiner's choice came, with the next slot now editing (event 8).
void OnPlayerChoice(HWND dialog, int32_t editing) {
    const GameSettingBlock& block = Game().SettingBlock();
    ApplyChoices(dialog, block);
    if (editing != kEveryoneHasChosen) {
        Status(dialog, "%sさんが参加国を設定中です", editing);
        return;
    }
    // Sent at once so that allSet is on before this returns; OnStartPressed tests it after calling
    // here.
    SendMessage(dialog, TKWM_LOBBY_ALL_SET, 0, 0);
    Status(dialog, "全員の設定が終了しました", -1);
    // If the records name nations 2 and 4, chosen[1] and chosen[3] are set, and columns 0 and 2 go
    // through ReduceParticipation when they take part and are in play.
    bool chosen[kColumns] = {};
    for (const PlayerSettingRecord& record : block.players)
        if (const int n = NamedNation(record)) chosen[n - 1] = true;
    for (int c = 0; c < kColumns; ++c) {
        if (!TakesPart(GetNationTable()[c].controller) || !IsNationInPlay(c + 1)) continue;
        EnableConditionColumn(dialog, c, ProductionAllowed(), true, true, chosen[c], true);
        if (!chosen[c]) ReduceParticipation(dialog, &gSession->state, c);
    }
}

// The game begins on this machine.
void BeginHere(HWND dialog) {
    if (const auto single = GetGameFlowParts().setSingleGame) single(0);
    EndDialog(dialog, 1);
    // Posted, so the main frame takes it from the queue after this handler has returned, with the
    // dialog already told to end.
    PostMessage(GetMainFrame(), TKWM_NET_BEGIN_GAME, 0, 0);
    ResetFixedPercent();
}

// Joiner: the final settings (event 9). A block whose values are out of range is dropped.
void OnFinalSettings(HWND dialog) {
    GameSettingBlock& block = Game().SettingBlock();
    // A refused block leaves the dialog open and the joiner waiting, since BeginHere is not
    // reached.
    if (!ApplyFinalSettings(block.game, GetMapHeader(), GetNationTable())) {
        std::fprintf(stderr, "final settings dropped: a value out of range\n");
        return;
    }
    BeginHere(dialog);
}

// A failed read of the dialog stops here. With all choices in, the final settings go out and the
// game begins. Before that the host enters its own choice and the general settings, while a joiner
// sends its choice; the button is then off until a later message enables it.
void OnStartPressed(HWND dialog) {
    ConditionSession& s = *gSession;
    if (!ApplyConditionDialog(dialog, &s.state, s.host)) return;
    if (s.allSet) {
        // A copy that gets a fresh game record; the players' choices in it stay as the turns
        // collected them.
        GameSettingBlock block = Game().SettingBlock();
        CollectGameSetting(s.state.record, GetNationTable(), &block.game);
        Game().SendGameSettingNext(block, static_cast<uint32_t>(std::time(nullptr)));
        BeginHere(dialog);
        return;
    }
    if (s.host) {
        PlayerSettingRecord own{};
        GameSettingRecord game{};
        CollectPlayerSetting(GetNationTable(), Game().GetOwnPlayerNo(), &own);
        CollectGameSetting(s.state.record, GetNationTable(), &game);
        Game().SetGameSettings(reinterpret_cast<const uint8_t*>(&game), &own);
        // Read after SetGameSettings has taken the host's choice, so that it names the slot whose
        // turn comes next.
        const int32_t editing = Game().SettingBlock().slotNowEditing;
        if (editing == kEveryoneHasChosen) OnPlayerChoice(dialog, editing); // nobody else plays
        else Status(dialog, "%sさんが参加国を設定中です", editing);
    } else {
        PlayerSettingRecord own{};
        // A player who takes no nation watches: the turn passes on all the same.
        CollectPlayerSetting(GetNationTable(), Game().GetOwnPlayerNo(), &own);
        Game().SendGameSettingDone(own);
    }
    // OnPlayerChoice above may have turned this on. The host then goes on with the nations nobody
    // took, and locking the columns here would undo what it opened.
    if (s.allSet) return;
    for (int c = 0; c < kColumns; ++c) EnableConditionColumn(dialog, c, ProductionAllowed(), false, false, false, s.host);
    SetDlgItemText(dialog, kConditionStart, Utf8ToCp932("戦場へ").c_str());
    EnableWindow(GetDlgItem(dialog, kConditionStart), FALSE);
}

BOOL Open(HWND dialog, int mode) {
    ConditionSession& s = *gSession;
    s.dialog = dialog;
    SetCurrentNetDialog(dialog);
    BindChatToDialog(dialog);
    LayoutDialogFromTemplate(dialog, kTemplate);
    s.state.record.mode = mode;
    s.state.singleGame = false;
    s.state.ownSlot = Game().GetOwnPlayerNo();
    if (!ReloadConditionDialog(dialog, &s.state)) {
        EndDialog(dialog, 1);
        return TRUE;
    }
    GetMiniMapDib(s.state.record.previewKind);
    PrepareChatControls(dialog);
    EnableChat(dialog, 1, 0);
    s.state.reduced = 0;
    DisableAllAlliances(dialog);
    CenterDialog(dialog);
    const char* first = s.host ? "%sさん参加国を選択してください" : "%sさんが参加国を設定中です";
    // Slot 0 chooses first, so the host reads a request to choose and a joiner reads whom it is
    // waiting for.
    Status(dialog, first, 0);
    LockJoinerControls(dialog);
    // Applied last, because OnHostSettings replaces the first status line and may open nations
    // that the lock has just closed.
    if (!s.host && gTurnWaiting) {
        gTurnWaiting = false;
        OnHostSettings(dialog, gWaitingEditing == 0xFFFF ? kEveryoneHasChosen : gWaitingEditing);
    }
    return TRUE;
}

// The settings see the command first, then the chat, and one that handles it ends the search; an
// id they claim would not reach the start and leave branches.
void OnCommand(HWND dialog, int id, int code, HWND from) {
    if (HandleConditionCommand(dialog, &gSession->state, id, code)) return;
    if (HandleChatCommand(dialog, id, from)) return;
    if (id == kConditionStart) return OnStartPressed(dialog);
    if (id == kConditionLeave || id == IDCANCEL) {
        if (const auto leave = GetGameFlowParts().leaveNetGame) leave();
        EndDialog(dialog, 0);
    }
}

INT_PTR ConditionDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (gSession == nullptr) return FALSE;
    ConditionSession& s = *gSession;
    switch (msg) {
    case WM_INITDIALOG: return Open(dialog, static_cast<int>(lparam));
    case WM_COMMAND: OnCommand(dialog, LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam)); return TRUE;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        if (wparam == kConditionPreview) DrawConditionPreview(item, s.state.record.previewKind);
        if (wparam == kChatList) DrawChatLine(item, true);
        return TRUE;
    }
    case TKWM_LOBBY_RELOAD:
        if (!ReloadConditionDialog(dialog, &s.state)) EndDialog(dialog, 1);
        // Closed again after the refill, so that a reload leaves no alliance control open.
        DisableAllAlliances(dialog);
        return TRUE;
    case TKWM_LOBBY_ALL_SET:
        if (s.host) EnableWindow(GetDlgItem(dialog, kConditionStart), TRUE);
        s.allSet = true;
        return TRUE;
    case TKWM_LOBBY_HOST_SET:
        if (!s.host) EnableWindow(GetDlgItem(dialog, kConditionStart), TRUE);
        return TRUE;
    // Takes the same way out as the leave button, so closing the window also leaves the network
    // game.
    case WM_CLOSE: OnCommand(dialog, kConditionLeave, BN_CLICKED, nullptr); return TRUE;
    default: return FALSE;
    }
}

} // namespace

int ShowConditionDialog(HWND owner, int host) {
    if (GetNetGame() == nullptr) return 0;
    ConditionSession session;
    session.host = host != 0;
    gSession = &session;
    // Modal: the call comes back when the dialog has ended, so the session on this stack stands as
    // long as the dialog runs.
    const INT_PTR result = DialogBoxParam(nullptr, "106", owner, ConditionDlgProc, 0);
    StopConditionAnthem(&session.state);
    FreeMiniMapDib();
    BindChatToDialog(nullptr);
    // Another dialog may have registered itself meanwhile; its registration is kept.
    if (GetCurrentNetDialog() == session.dialog) SetCurrentNetDialog(nullptr);
    gSession = nullptr;
    gTurnWaiting = false; // a turn of this set-up never reaches the next one
    SwitchToThemeMusic();
    // A result of -1, when the dialog could not be made, comes out as 0 just like leaving.
    return result == 1 ? 1 : 0;
}

void InstallConditionHandlers(NetGame& game) {
    game.SetEventHandler(TKCMSG_GAMESETTING_GAME, [](const NetEvent& e) {
        if (gSession == nullptr) {
            // A later turn overwrites one still waiting, so the dialog opens with the newest.
            gTurnWaiting = true;
            gWaitingEditing = e.argument;
            return;
        }
        if (!gSession->host) OnHostSettings(gSession->dialog, e.argument == 0xFFFF ? kEveryoneHasChosen : e.argument);
    });
    game.SetEventHandler(TKCMSG_GAMESETTING_DONE, [](const NetEvent& e) {
        if (gSession != nullptr && gSession->host)
            OnPlayerChoice(gSession->dialog, e.argument == 0xFFFF ? kEveryoneHasChosen : e.argument);
    });
    // Unlike event 7, this one is not kept for later: without an open joiner dialog it is ignored.
    game.SetEventHandler(TKCMSG_GAMESETTING_NEXT, [](const NetEvent&) {
        if (gSession != nullptr && !gSession->host) OnFinalSettings(gSession->dialog);
    });
}
