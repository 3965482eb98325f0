// Committing a move: the party takes its place at the hex after the action, leaves the site or
// carrier it came from, and pays the fuel of the move.
#include "model/game_arenas.h"
#include "rules/cargo.h"
#include "rules/cell_party_index.h"
#include "rules/command_state.h"
#include "rules/current_hex.h"
#include "rules/detach_party.h"
#include "rules/move_acting.h"
#include "rules/move_state.h"
#include "rules/party_release.h"
#include "rules/party_sound.h"
#include "rules/window_refresh.h"

namespace {

// The party stops moving at the hex after the action: sound off, sight gained along the path,
// acted, no longer picked.
void SettleAt(PartyRecord& party, const CommandState& state) {
    PlayPartySound(0, party.weapon);
    UpdatePathSighting(party.weapon, party.loadout);
    party.status = static_cast<uint16_t>((party.status | kPartyActed) & ~kPartyPicked);
    party.x = state.afterX;
    party.y = state.afterY;
}

// A built-in party of a missile base or fortress hands its ammunition back to its site and goes.
void ReturnToSite(uint16_t u, const PartyRecord& party) {
    SiteRecord* sites = GetSiteTable();
    if (sites && party.targetOrSite < kSiteCount) {
        SiteRecord& site = sites[party.targetOrSite];
        site.usedThisTurn = 1;
        for (int j = 0; j < 4; ++j)
            site.builtInAmmo[j] = static_cast<uint8_t>(party.ammo[j] & 0xFF);
    }
    FreePartyRecord(u);
}

// Charges `value` (its low byte) for the move; an aircraft out of fuel crashes at the hex after.
void ChargeMove(uint16_t u, uint32_t value) {
    const PartyView party = ViewParty(u);
    if (!party)
        return;
    const uint8_t cost = MoveFuelCost(party.record->weapon, party.record->loadout, static_cast<uint8_t>(value & 0xFF));
    if (cost < party.record->fuel) {
        party.record->fuel = static_cast<uint16_t>(party.record->fuel - cost);
        return;
    }
    const CommandState& state = GetCommandState();
    if (CrashParty(u))
        ClearCellPartyIf(state.afterX, state.afterY, u);
}

void FinishWith(uint32_t chargedValue) {
    const CommandState& state = GetCommandState();
    const uint16_t u = state.actingParty;
    if (const PartyView party = ViewParty(u)) {
        if (party.record->status & kPartySiteBound) {
            ReturnToSite(u, *party.record);
        } else if (party.record->munitionFlags & 1) {
            SettleAt(*party.record, state);
            if (HasMunitionArrived(u))
                FreePartyRecord(u);
            RebuildCellPartyIndex();
        } else {
            SettleAt(*party.record, state);
            MoveCargoAlong(u, state.afterX, state.afterY);
            RebuildCellPartyIndex();
        }
    }
    ClearCellPartyIf(state.sourceX, state.sourceY, u);
    if (ViewParty(u))
        SetCellParty(state.afterX, state.afterY, u);
    DetachActingParty();
    SetFullRefresh();
    ChargeMove(u, chargedValue);
    SetCurrentHex(state.afterX, state.afterY, 1);
}

} // namespace

void FinishMove() {
    FinishWith(GetMoveProgress().endCost);
}

void FinishMoveBeforeAction() {
    FinishWith(GetMoveProgress().stepsWalked);
}

void CommitUnitMove() {
    CommandState& state = GetCommandState();
    const uint16_t u = state.actingParty;
    state.afterX = state.targetX;
    state.afterY = state.targetY;
    if (const PartyView party = ViewParty(u)) {
        SettleAt(*party.record, state);
        MoveCargoAlong(u, state.afterX, state.afterY);
    }
    DetachActingParty();
    RebuildCellPartyIndex();
    SetFullRefresh();
    SetCurrentHex(state.afterX, state.afterY, 1);
}
