// One side's part of a battle: machines, experience, morale, ammunition and the losses of the
// parties it carries.
#include <algorithm>

#include "rules/battle.h"
#include "rules/cell_info.h"
#include "rules/party_release.h"

namespace {

constexpr uint16_t kMaxExperience = 250;
constexpr int kMoraleLossPerBattle = 6;

// Experience a party earns from its part of a battle.
int ExperienceGain(int role, uint16_t ownLosses, int ownRow, int opponentRow, int opponentSurvives) {
    const int m = std::max(0, opponentRow - ownRow) + 1;
    switch (role) {
    case kRoleBattleSide:
        return ownLosses * m + (opponentSurvives ? 5 : 10);
    case kRoleBlastSource:
        return ownLosses * m + (opponentSurvives ? 0 : 5);
    default:
        return 1;
    }
}

// Deletes `party` and, below it, every party it carries, without statistics. A cargo place is
// emptied before its party is followed, so a damaged list that loops ends.
void DeleteCargoTree(uint16_t party) {
    PartyView view = ViewParty(party);
    if (!view)
        return;
    uint16_t carried[kMaxCargo];
    for (int i = 0; i < kMaxCargo; ++i)
        carried[i] = view.record->cargo[i];
    DeleteParty(party, 1);
    for (uint16_t c : carried) {
        PartyView child = ViewParty(c);
        if (child && child.record->carrier == party && (child.record->status & kPartyCarried))
            DeleteCargoTree(c);
    }
}

// Deletes the party in cargo place `slot` of `carrier` with its own cargo; the place is freed
// without moving the others, the count and flag 0x04 follow.
void DeleteCargoAt(PartyRecord& carrier, int slot) {
    const uint16_t party = carrier.cargo[slot];
    DeleteCargoTree(party);
    // The deletion frees the place when the party named this carrier; a list that named a party
    // carried elsewhere is mended here.
    if (carrier.cargo[slot] == party) {
        carrier.cargo[slot] = kNoIndex;
        if (carrier.cargoCount > 0)
            --carrier.cargoCount;
        if (carrier.cargoCount == 0)
            carrier.status = static_cast<uint16_t>(carrier.status & ~kPartyCarrying);
    }
}

// The carried party in place `slot` of `carrier`, when the place names a used party other than
// the carrier itself.
PartyView CargoAt(const PartyRecord& carrier, uint16_t carrierIndex, int slot) {
    const uint16_t party = carrier.cargo[slot];
    return party == carrierIndex ? PartyView{} : ViewParty(party);
}

int CargoPlaces(const PartyView& carrier) {
    return std::min<int>(carrier.weapon->capacity, kMaxCargo);
}

// The share of a carrier's losses that a carried party of strength `strength` takes.
uint16_t CargoShare(uint16_t strength, uint16_t losses, uint16_t carrierStrengthBefore) {
    return static_cast<uint16_t>(strength * losses / carrierStrengthBefore);
}

void ApplyCargoLosses(uint16_t carrierIndex, const PartyView& carrier, uint16_t losses, uint16_t before) {
    for (int i = 0; i < CargoPlaces(carrier); ++i) {
        PartyView q = CargoAt(*carrier.record, carrierIndex, i);
        if (!q)
            continue;
        const uint16_t qIndex = carrier.record->cargo[i];
        const uint16_t loss = CargoShare(q.record->strength, losses, before);
        if (loss >= q.record->strength) {
            DeleteCargoAt(*carrier.record, i);
            continue;
        }
        q.record->strength = static_cast<uint16_t>(q.record->strength - loss);
        BattleDamageHook(qIndex, loss);
        if (!(q.record->status & kPartyCarrying))
            continue;
        for (int j = 0; j < CargoPlaces(q); ++j) {
            PartyView r = CargoAt(*q.record, qIndex, j);
            if (!r || r.record == carrier.record)
                continue;
            const uint16_t rLoss = CargoShare(r.record->strength, losses, before);
            if (rLoss >= r.record->strength)
                DeleteCargoAt(*q.record, j);
            else
                r.record->strength = static_cast<uint16_t>(r.record->strength - rLoss);
        }
    }
}

} // namespace

int BattleDamageHook(uint16_t, uint16_t) {
    return 0;
}

void ApplyBattleDamage(uint16_t party, int ownRow, int opponentRow, const CombatResult& own,
                       const CombatResult& opponent, int opponentSurvives, int role, int spendAmmunition,
                       uint16_t opponentIndex) {
    PartyView view = ViewParty(party);
    if (!view)
        return;
    PartyRecord& p = *view.record;
    const uint16_t before = p.strength;
    p.strength = opponent.losses >= before ? 0 : static_cast<uint16_t>(before - opponent.losses);
    if (p.strength == 0)
        return;
    if (opponentIndex != kNoIndex) {
        const int gain = ExperienceGain(role, own.losses, ownRow, opponentRow, opponentSurvives);
        p.experience = static_cast<uint16_t>(std::min<int>(kMaxExperience, p.experience + gain));
    }
    if (role == kRoleBattleSide || role == kRoleBlastVictim) {
        const int loss = opponent.losses + kMoraleLossPerBattle;
        p.morale = static_cast<uint16_t>(p.morale > loss ? p.morale - loss : 0);
    }
    if (!BattleDamageHook(party, opponent.losses) && spendAmmunition && own.slot < 4 && p.ammo[own.slot] > 0)
        p.ammo[own.slot] = static_cast<uint16_t>(p.ammo[own.slot] - 1);
    if (p.status & kPartyCarrying)
        ApplyCargoLosses(party, view, opponent.losses, before);
}
