/*
 * Frees party records in place, since a party's index is its identity. DeleteParty unlinks the
 * party, wipes its record and then follows its cargo; the other two functions are narrower ways
 * into it.
 */
#include "rules/party_release.h"

#include <cstring>

#include "model/game_arenas.h"
#include "rules/cargo.h"
#include "rules/party_removal.h"
#include "rules/turn_stats.h"

namespace {

// Takes the party out of every list and cell word that still names it.
void Unlink(uint16_t party, const PartyRecord& record) {
    if (record.status & kPartyCarried)
        DropFromCarrierList(party, 0);
    RemovePartyFromMap(record.x, record.y, party);
}

} // namespace

void DeleteParty(uint16_t party, int noCascade) {
    PartyRecord* parties = GetPartyTable();
    if (!parties || party >= kPartyCount)
        return;
    PartyRecord& record = parties[party];
    // Unlinking reads the status and hex, so it must come before both are wiped.
    Unlink(party, record);
    std::memset(record.name, '*', sizeof record.name);
    // This marks the record free before the cargo is followed, so a carried party that leads back
    // here is skipped.
    record.weapon = kNoIndex;
    record.strength = 0;
    record.x = kNoIndex;
    record.y = kNoIndex;
    record.fuel = 0;
    record.status = 0;
    record.experience = 0;
    record.morale = 0;
    record.cargoCount = 0;
    record.value = 0;
    record.munitionFlags = 0;
    record.carrier = 0;
    for (int i = 0; i < kMaxCargo; ++i) {
        const uint16_t carried = record.cargo[i];
        record.cargo[i] = kNoIndex;
        if (noCascade || carried >= kPartyCount || parties[carried].weapon == kNoIndex ||
            parties[carried].carrier != party)
            continue;
        DeleteParty(carried, 0);
        AddLostParties(GetPartyNation(party), 1);
    }
}

void FreePartyRecord(uint16_t party) {
    DeleteParty(party, 1);
}

void RemoveMunitionParty(uint16_t party) {
    const PartyRecord* parties = GetPartyTable();
    // The weapon test keeps a record that is already free from being unlinked and wiped again.
    if (parties && party < kPartyCount && parties[party].weapon != kNoIndex)
        FreePartyRecord(party);
}
