/*
 * Plays a network game without a person, from the lobby to the game's end. A timer looks at the
 * present state on each tick and does what fits it: confirm the connection dialog, answer the
 * condition dialog, or take one step of a turn. Progress goes to stderr with a digest of the
 * shared tables, so the output of several machines can be compared. The reporting and choice flags
 * are never reset, so they serve one game per process.
 */
#include "shell/lobby_autopilot.h"

#include <cstdint>
#include <cstdio>

#include "model/byte_digest.h"
#include "model/game_arenas.h"
#include "net/condition_controls.h"
#include "net/game_setting_block.h"
#include "net/lobby_dialogs.h"
#include "net/net_game.h"
#include "rules/net_mode.h"
#include "rules/turn_flow.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "shell/autopilot_turn.h"
#include "shell/condition_dialog.h"
#include "shell/game_state_words.h"
#include "shell/net_transfer.h"

namespace {

constexpr UINT kTickMs = 100;
constexpr int kSlotList = 3061; // the connection dialog's slot rows

LobbyAutopilot gSettings;
bool gActing = false;
bool gReportedBegin = false;
bool gReportedEnd = false;
bool gReportedClosed = false;
bool gChose = false; // this machine's nation is chosen

// A missing control counts as disabled, so callers need no separate test for it.
bool Enabled(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr && IsWindowEnabled(control) != FALSE;
}

// FNV-1a 64 of what every machine of the game holds alike: the sites, nations and parties.
uint64_t SharedGameDigest() {
    // Each call carries on from the digest before it, so the order of the tables is part of the
    // result and must be alike on every machine compared.
    uint64_t digest = DigestBytes(GetSiteTable(), sizeof(SiteRecord) * kSiteCount);
    digest = DigestBytes(GetNationTable(), sizeof(NationRecord) * kNationCount, digest);
    return DigestBytes(GetPartyTable(), sizeof(PartyRecord) * kPartyCount, digest);
}

void Report(const char* what, int turn) {
    std::fprintf(stderr, "velmora: the network game %s turn %d, game %016llx\n", what, turn,
                 static_cast<unsigned long long>(SharedGameDigest()));
}

// SendMessage returns only after the dialog has handled the press, including any modal box it
// opens meanwhile.
void Click(HWND dialog, int id) { SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id))); }

// Only the low four bits of the state are compared: 0x11 counts, 0x12 does not.
int MachinesIn(const NetGame& game) {
    int count = 0;
    for (int slot = 0; slot < kNetSlots; ++slot) count += (game.Slot(slot).state & 0x0F) == 1 ? 1 : 0;
    return count;
}

// The condition dialog on this machine's turn: its first press takes the first nation still free
// (a watching machine leaves every free nation to the computer); the host's press sets the turn
// limit asked for.
void AnswerConditions(HWND dialog) {
    // A disabled start button ends the step before gChose is touched, so a later tick tries again.
    if (!Enabled(dialog, kConditionStart)) return;
    if (gSettings.turnLimit > 0 && Enabled(dialog, kConditionTurnLimit))
        SetDlgItemInt(dialog, kConditionTurnLimit, static_cast<UINT>(gSettings.turnLimit), FALSE);
    if (!gChose) {
        // Set even if no participation box is enabled; later presses then only confirm.
        gChose = true;
        for (int c = 0; c < 4; ++c) {
            const int id = ConditionControlId(c, kColumnParticipation);
            if (!Enabled(dialog, id)) continue;
            SendDlgItemMessage(dialog, id, CB_SETCURSEL, gSettings.watch ? kTakesPartAsComputer : kTakesPartAsPerson, 0);
            // CB_SETCURSEL sends no CBN_SELCHANGE by itself, so the dialog is told of the choice
            // by hand.
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
            if (!gSettings.watch) break;
        }
    }
    Click(dialog, kConditionStart);
}

void Act() {
    const NetGame* game = GetNetGame();
    HWND dialog = GetCurrentNetDialog();
    if (game == nullptr) return;
    // With no network dialog up, the game is running, over or closed. A close is reported only
    // after a reported beginning and without a reported end.
    if (dialog == nullptr) {
        const MapHeader* header = GetMapHeader();
        if (gReportedBegin && !gReportedEnd && !gReportedClosed && !IsGameOpen()) {
            gReportedClosed = true;
            std::fprintf(stderr, "velmora: the network game was closed before its end\n");
        }
        if (!IsGameOpen() || IsSingleGame() || header->turn < 1) return;
        if (!gReportedBegin && header->phase == kPhaseAction) {
            gReportedBegin = true;
            Report("began with", header->turn);
        }
        if (!gReportedEnd && header->phase == kPhaseGameOver) {
            gReportedEnd = true;
            Report("ended in", header->turn);
            std::fprintf(stderr, "velmora: this machine's person moved %d parties\n", CountAutopilotMoves());
        }
        // One step per tick, in every phase but the last; the end is reported above before the
        // steps stop.
        if (header->phase != kPhaseGameOver) PlayAutopilotTurnStep();
        return;
    }
    // The dialogs are told apart by the controls they hold. Only the host confirms the connection
    // dialog, once enough slots count: with players at 3, two matching slots leave it waiting.
    if (GetDlgItem(dialog, kConditionStart) != nullptr) return AnswerConditions(dialog);
    if (game->IsHost() && GetDlgItem(dialog, kSlotList) != nullptr && Enabled(dialog, IDOK) &&
        MachinesIn(*game) >= gSettings.players)
        Click(dialog, IDOK);
}

void Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (gActing) return; // a box or dialog this step opened runs the timer too
    gActing = true;
    Act();
    gActing = false;
}

} // namespace

// Reads the stored settings, so StartLobbyAutopilot must have run first.
int ChooseAutopilotMap(HWND owner) { return SendNamedNetMap(owner, gSettings.mapPath); }

void StartLobbyAutopilot(const LobbyAutopilot& settings) {
    gSettings = settings;
    // A timer without a window belongs to the thread, so whichever message loop is running, a
    // modal dialog's included, dispatches Tick. The settings are stored even when no timer starts.
    if (settings.on) SetTimer(nullptr, 0, kTickMs, &Tick);
}
