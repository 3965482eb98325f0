#include "rules/command_buttons.h"

#include "model/game_arenas.h"
#include "rules/action_predicates.h"
#include "rules/action_steps.h"
#include "rules/cargo.h"
#include "rules/cell_info.h"
#include "rules/cell_party_index.h"
#include "rules/command_window_display.h"
#include "rules/current_hex.h"
#include "rules/flow_flags.h"
#include "rules/map_redraw.h"
#include "rules/move_range.h"
#include "rules/move_state.h"
#include "rules/order_relay.h"
#include "rules/party_sound.h"
#include "rules/rule_dialogs.h"
#include "rules/target_marks.h"
#include "rules/victory.h"
#include "rules/window_refresh.h"

namespace {

constexpr uint16_t kAbilityRepair = 0x0800;
constexpr uint16_t kAbilityDestroyInPlace = 0x2000;

CommandButtonRecord buttons[kCommandButtonCount] = {
    {7, 5, 22, 22, kButtonEnabled},   {31, 5, 22, 22, kButtonEnabled},  {7, 29, 22, 22, kButtonEnabled},
    {31, 29, 22, 22, kButtonEnabled}, {7, 53, 22, 22, kButtonEnabled},  {31, 53, 22, 22, kButtonEnabled},
    {7, 77, 22, 22, kButtonEnabled},  {31, 77, 22, 22, kButtonEnabled}, {7, 101, 22, 22, kButtonEnabled},
    {31, 101, 22, 22, kButtonEnabled}, {31, 125, 22, 22, kButtonEnabled},
};

int ButtonOf(int controlId) { return controlId - IDC_CMD_BATTLE; }

void Enable(int controlId, int on) { SetButtonState(ButtonOf(controlId), on ? kButtonEnabled : kButtonDisabled); }

// Every command but cancel needs a used party of the nation on move that has been picked: a stale
// state or an order whose party dropped out (acting party 0xFFFF) does nothing.
PartyView ActingParty() {
    const CommandState& cs = GetCommandState();
    const MapHeader* header = GetMapHeader();
    if (header == nullptr || cs.selection == kSelectNothing) return {};
    const PartyView view = ViewParty(cs.actingParty);
    if (!view || GetPartyNation(cs.actingParty) != header->nationOnMove) return {};
    return view;
}

int HasMergeCandidates(uint16_t party) {
    uint16_t candidates[6];
    return CanMerge(party, candidates);
}

void ClearReach() { ClearReachGrid(GetReachGrid()); }

// Gives the cell at (x, y) back the occupant `saved` had, without `party` itself: the party has
// gone into a site or carrier, or back into one. Only the party word is restored; the cell's
// sighting words may have changed since the copy was taken.
void RestoreOccupant(int x, int y, const CellRecord& saved, uint16_t party) {
    CellRecord* cell = GetCellPtr(x, y);
    if (cell == nullptr) return;
    const uint16_t occupant = saved.party;
    cell->party = occupant == party ? kNoIndex : occupant;
}

// The party's own word in the cell of the target hex, where a pending command waits for its
// target while the party stands there.
void WriteActingPartyAtTarget() {
    const CommandState& cs = GetCommandState();
    if (cs.targetX == cs.sourceX && cs.targetY == cs.sourceY) return;
    if (CellRecord* cell = GetCellPtr(cs.targetX, cs.targetY)) cell->party = cs.actingParty;
}

// The end of a command that acted: the order goes to the peers, the marks go, the state resets
// and every view shows the result.
void EndCommand() {
    RelayOrder();
    ClearTargetMarks();
    ResetMoveState(1);
    RedrawViewMap();
    RefreshChildren();
}

void AfterAttackOrFireChosen(const PartyView& party) {
    const CommandState& cs = GetCommandState();
    const uint16_t status = party.record->status;
    if (status & kPartySiteBound) RestoreOccupant(cs.sourceX, cs.sourceY, GetSavedStartCell(), cs.actingParty);
    ClearReach();
    RedrawViewMap();
}

// A command that waits for a click on one of its targets: the old marks go and the predicate
// marks the new ones (fire shows none while the computer acts).
void BeginTargetChoice(uint32_t pending, bool markWhileComputerActs) {
    GetCommandState().pending = pending;
    ClearTargetMarks();
    const bool person = !IsComputerActing();
    if (person || markWhileComputerActs) SetTargetMarking(1);
    if (person) RepaintCommandWindow();
}

int ChooseBattle(const PartyView& party) {
    BeginTargetChoice(kBattleCommand, true);
    CanBattle(GetCommandState().actingParty);
    WriteActingPartyAtTarget();
    AfterAttackOrFireChosen(party);
    return 1;
}

int ChooseFire(const PartyView& party) {
    BeginTargetChoice(kFireCommand, false);
    MarkLaunchTargets(GetCommandState().actingParty);
    WriteActingPartyAtTarget();
    AfterAttackOrFireChosen(party);
    return 1;
}

int ChooseMerge() {
    BeginTargetChoice(kMergeCommand, true);
    HasMergeCandidates(GetCommandState().actingParty);
    WriteActingPartyAtTarget();
    ClearReach();
    RedrawViewMap();
    return 1;
}

// Occupy, transform, repair and destruction in place: the party acts where it stands.
int ActInPlace(uint32_t pending, void (*step)()) {
    CommandState& cs = GetCommandState();
    ClearReach();
    cs.pending = pending;
    cs.afterX = cs.targetX;
    cs.afterY = cs.targetY;
    if (pending == kDestroyCommand) {
        cs.targetPartyX = cs.targetX;
        cs.targetPartyY = cs.targetY;
    }
    ShowCommandWindow(0);
    CommitUnitMove();
    step();
    const uint16_t acting = cs.actingParty;
    if (const PartyView after = ViewParty(acting)) {
        const uint16_t weapon = after.record->weapon;
        const uint16_t loadout = after.record->loadout;
        UpdatePathSighting(weapon, loadout);
        ConsumeMoveFuel(acting);
    }
    EndCommand();
    return 1;
}

int ChooseDestroy(const PartyView& party) {
    if (party.weapon->ability & (kAbilityRepair | kAbilityDestroyInPlace))
        return ActInPlace(kDestroyCommand, ExecSiteAttack);
    // A bomber waits for a click on one of the sites its predicate marked.
    CommandState& cs = GetCommandState();
    SetTargetMarking(1);
    cs.pending = kDestroyCommand;
    ClearReach();
    RedrawViewMap();
    return 1;
}

// The cell the party stood in before it came to the command hex, taken before the move is
// committed.
CellRecord CellBeforeArrival() {
    int x = 0;
    int y = 0;
    return GetMoveStartCell(&x, &y);
}

int Store() {
    CommandState& cs = GetCommandState();
    const uint16_t acting = cs.actingParty;
    const CellRecord before = CellBeforeArrival();
    ClearReach();
    cs.pending = kStoreCommand;
    ShowCommandWindow(0);
    CommitUnitMove();
    StoreInSite(acting, cs.targetX, cs.targetY);
    ConsumeMoveFuel(acting);
    RestoreOccupant(cs.targetX, cs.targetY, before, acting);
    CheckVictory();
    EndCommand();
    return 1;
}

int Load() {
    CommandState& cs = GetCommandState();
    const uint16_t acting = cs.actingParty;
    uint16_t carrier = cs.targetParty;
    // The computer player, and every machine that replays an order, names the carrier in the
    // command state; only a person here chooses it.
    if (!IsComputerActing()) {
        ShowCommandWindow(0);
        carrier = ChooseCarrier();
        if (carrier == kDialogCancelled) {
            RedrawViewMap();
            RefreshChildren();
            ShowCommandWindow(1);
            return 0;
        }
    }
    if (!ViewParty(carrier) || !CanBoardCarrier(acting, carrier)) {
        if (!IsComputerActing()) ShowCommandWindow(1);
        return 0;
    }
    const CellRecord before = CellBeforeArrival();
    const bool moved = cs.targetX != cs.sourceX || cs.targetY != cs.sourceY;
    cs.pending = kLoadCommand;
    cs.targetParty = carrier;
    cs.targetNation = GetPartyNation(carrier);
    ShowCommandWindow(0);
    CommitUnitMove();
    LoadIntoCarrier(acting, carrier);
    if (moved) ConsumeMoveFuel(acting);
    RestoreOccupant(cs.targetX, cs.targetY, before, acting);
    ClearReach();
    CheckVictory();
    EndCommand();
    return 1;
}

int ChangeArmament() {
    if (!ChangeLoadout()) return 0;
    CommandState& cs = GetCommandState();
    const uint16_t acting = cs.actingParty;
    ClearReach();
    cs.pending = kLoadoutCommand;
    ShowCommandWindow(0);
    const PartyView party = ViewParty(acting);
    if (!party) return 0;
    party.record->status = static_cast<uint16_t>((party.record->status | kPartyActed) & ~kPartyPicked);
    SetFullRefresh();
    // The party has not left its place: it stands at the target hex, which is its source.
    SetCurrentHex(cs.targetX, cs.targetY, 0);
    RestoreOccupant(cs.targetX, cs.targetY, GetSavedStartCell(), acting);
    PlayPartySound(0, party.record->weapon);
    RelayOrder();
    RebuildCellPartyIndex();
    ClearTargetMarks();
    ResetMoveState(1);
    RedrawViewMap();
    RefreshChildren();
    return 1;
}

} // namespace

const CommandButtonMapping* FindCommandButton(int controlId) {
    for (const CommandButtonMapping& m : kCommandButtonMap)
        if (m.controlId == controlId) return &m;
    return nullptr;
}

int CommandButtonIdForPending(uint32_t pending) {
    for (const CommandButtonMapping& m : kCommandButtonMap)
        if (m.pending == pending && pending != kNoCommand) return m.controlId;
    return 0;
}

const CommandButtonRecord& GetCommandButton(int n) {
    return buttons[n >= 0 && n < kCommandButtonCount ? n : kCommandButtonCount - 1];
}

uint16_t GetButtonState(int n) {
    return n >= 0 && n < kCommandButtonCount ? buttons[n].state : uint16_t{kButtonDisabled};
}

void SetButtonState(int n, uint16_t state) {
    if (n >= 0 && n < kCommandButtonCount) buttons[n].state = state;
}

void UpdateCommandButtons() {
    const CommandState& cs = GetCommandState();
    const uint16_t a = cs.actingParty;
    int gate = cs.pending == kNoCommand ? 1 : 0;
    Enable(IDC_CMD_LOADOUT, cs.selection == kSelectParty && CanChangeLoadout(a));
    const int store = gate && CanStore(a);
    const int load = gate && CanLoad(a);
    Enable(IDC_CMD_STORE, store);
    Enable(IDC_CMD_LOAD, load);
    CellInfoRecord hex{};
    GetActingCellInfo(&hex);
    // Where the party could also go into a site or carrier, the other commands need the command
    // hex to itself.
    if (store || load) gate = hex.party == kNoIndex || hex.party == a ? 1 : 0;
    Enable(IDC_CMD_BATTLE, gate && CanBattle(a));
    Enable(IDC_CMD_MERGE, gate && HasMergeCandidates(a));
    Enable(IDC_CMD_TRANSFORM, gate && CanTransform(a));
    Enable(IDC_CMD_OCCUPY, gate && CanOccupy(a));
    Enable(IDC_CMD_REPAIR, gate && CanRepair(a, hex.site));
    Enable(IDC_CMD_DESTROY, gate && CanDestroy(a, hex.site, hex.x, hex.y));
    Enable(IDC_CMD_FIRE, gate && CanFire(a));
}

int DoUnitCommand(int controlId) {
    const CommandButtonMapping* button = FindCommandButton(controlId);
    if (button == nullptr) return 0;
    if (GetButtonState(button->button) == kButtonDisabled) {
        // The computer's battle and destroy orders run even where the buttons were not enabled.
        const bool forced = (controlId == IDC_CMD_BATTLE || controlId == IDC_CMD_DESTROY) && IsComputerActing();
        if (!forced) return 0;
    }
    if (controlId == IDC_CMD_CANCEL) return CancelMoveStep();
    const PartyView party = ActingParty();
    if (!party) return 0;
    switch (controlId) {
    case IDC_CMD_BATTLE: return ChooseBattle(party);
    case IDC_CMD_FIRE: return ChooseFire(party);
    case IDC_CMD_OCCUPY: return ActInPlace(kOccupyCommand, Occupy);
    case IDC_CMD_TRANSFORM: return ActInPlace(kTransformCommand, TransformParty);
    case IDC_CMD_DESTROY: return ChooseDestroy(party);
    case IDC_CMD_REPAIR: return ActInPlace(kRepairCommand, RepairSite);
    case IDC_CMD_MERGE: return ChooseMerge();
    case IDC_CMD_STORE: return Store();
    case IDC_CMD_LOAD: return Load();
    case IDC_CMD_LOADOUT: return ChangeArmament();
    default: return 0;
    }
}

int PressCommandButton(int orderButton) {
    const int controlId = IDC_CMD_BATTLE - 1 + orderButton;
    if (FindCommandButton(controlId) == nullptr) return 0;
    UpdateCommandButtons();
    return DoUnitCommand(controlId);
}
