// The battle command: the attack with the chosen armament and the end of the order after it.
#include "rules/action_steps.h"
#include "rules/action_targets.h"
#include "rules/battle.h"
#include "rules/cell_info.h"
#include "rules/command_state.h"
#include "rules/flow_flags.h"
#include "rules/map_redraw.h"
#include "rules/move_state.h"
#include "rules/order_relay.h"
#include "rules/party_release.h"
#include "rules/party_sound.h"
#include "rules/rule_dialogs.h"
#include "rules/site_event_display.h"
#include "rules/target_marks.h"
#include "rules/think_armament.h"

namespace {
constexpr uint16_t kLaunchedMunition = 0x0001; // munition word
constexpr int kBattleMode = 0;
} // namespace

int AttackWithChosenArmament() {
    const CommandState& command = GetCommandState();
    const PartyView attacker = ViewParty(command.actingParty);
    const PartyView defender = ViewParty(command.targetParty);
    if (!attacker || !defender || command.actingNation == command.targetNation ||
        !GetCellPtr(command.targetX, command.targetY) || !GetCellPtr(command.targetPartyX, command.targetPartyY))
        return 0;
    uint16_t slot = 0;
    if (attacker.record->munitionFlags & kLaunchedMunition)
        slot = 0;
    else if (IsComputerActing())
        slot = GetThinkArmament();
    else
        slot = SelectAttackWeapon(command.actingParty, command.targetParty, kBattleMode);
    // The person's choice travels with the order.
    SetThinkArmament(slot);
    if (slot > 3)
        return 0;
    // The two fight from where the command put them, and go back to their records' hexes after.
    const PlacedParties placed = PlaceCommandParties(attacker, defender);
    const int result = ResolveAttack(command.actingParty, command.targetParty, 1, slot);
    RestoreCommandParties(placed);
    return result;
}

int ExecAttackStep() {
    CommandState& command = GetCommandState();
    const int result = AttackWithChosenArmament();
    if (result == 0) {
        command.pending = kBattleCommand;
        if (const PartyView attacker = ViewParty(command.actingParty))
            PlayPartySound(1, attacker.record->weapon);
        return 0;
    }
    command.afterX = command.targetX;
    command.afterY = command.targetY;
    PutBomberPattern(result);
    FinishMoveBeforeAction();
    RelayOrder();
    if (IsMunitionPhase())
        RemoveMunitionParty(command.actingParty);
    ResetMoveState(1);
    ClearTargetMarks();
    RedrawViewMap();
    return 1;
}
