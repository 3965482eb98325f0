// The fire command: the launch with the chosen armament and the end of the order after it.
#include "rules/action_predicates.h"
#include "rules/action_steps.h"
#include "rules/action_targets.h"
#include "rules/cell_info.h"
#include "rules/command_state.h"
#include "rules/flow_flags.h"
#include "rules/map_redraw.h"
#include "rules/move_state.h"
#include "rules/order_relay.h"
#include "rules/orders.h"
#include "rules/rule_dialogs.h"
#include "rules/target_marks.h"
#include "rules/think_armament.h"

namespace {
constexpr int kFireMode = 1;

// The person fires at the building under the target party instead when asked and answering so;
// the command's target party is then cleared, so the order carries the choice.
void AskForBuilding(CommandState& command) {
    const CellRecord* cell = GetCellPtr(command.targetPartyX, command.targetPartyY);
    if (command.targetParty == kNoIndex || !cell || cell->site >= kSiteCount || cell->siteOwner == command.actingNation ||
        !CanLaunchAtSite(command.actingParty, cell->site))
        return;
    if (SelectTargetKind() == 1)
        command.targetParty = kNoIndex;
}
} // namespace

int LaunchWithChosenArmament() {
    CommandState& command = GetCommandState();
    const PartyView launcher = ViewParty(command.actingParty);
    if (!launcher || command.actingNation == command.targetNation || !GetCellPtr(command.targetX, command.targetY))
        return 0;
    uint16_t slot = 0;
    if (IsComputerActing()) {
        // A replayed person's fire keeps that person's choice of the building.
        if (ReplayFiresAtBuilding()) command.targetParty = kNoIndex;
        slot = GetThinkArmament();
    } else {
        AskForBuilding(command);
        slot = SelectAttackWeapon(command.actingParty, command.targetParty, kFireMode);
        SetThinkArmament(slot);
    }
    if (slot > 3)
        return 0;
    // The munition starts beside the hex the launcher stands on now.
    const PlacedParties placed = PlaceCommandParties(launcher, PartyView{});
    const int launched =
        LaunchMunition(command.actingParty, command.targetPartyX, command.targetPartyY, command.targetParty, slot);
    RestoreCommandParties(placed);
    return launched;
}

int ExecFireStep() {
    CommandState& command = GetCommandState();
    if (!LaunchWithChosenArmament()) {
        command.pending = kFireCommand;
        return 0;
    }
    command.afterX = command.targetX;
    command.afterY = command.targetY;
    FinishMoveBeforeAction();
    RelayOrder();
    ResetMoveState(1);
    ClearTargetMarks();
    RedrawViewMap();
    return 1;
}
