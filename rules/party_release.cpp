#include "rules/party_release.h"

#include <cstring>

#include "model/game_arenas.h"

void FreePartyRecord(uint16_t party) {
    PartyRecord* parties = GetPartyTable();
    if (!parties || party >= kPartyCount)
        return;
    PartyRecord& record = parties[party];
    std::memset(record.name, '*', sizeof record.name);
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
    for (int i = 0; i < kMaxCargo; ++i)
        record.cargo[i] = kNoIndex;
    record.carrier = 0;
}
