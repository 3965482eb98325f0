/*
 * Moves the battle record in and out of the work buffer by copying bytes, so a change to a
 * caller's copy needs another SetBattleRecord.
 */
#include "rules/battle_record.h"

#include <cstring>

#include "model/game_arenas.h"

static_assert(kBattleRecordOffset + sizeof(BattleRecord) <= arena::kWorkBufferSize);

BattleRecord GetBattleRecord() {
    BattleRecord record{};
    if (const uint8_t* buffer = GetWorkBuffer())
        std::memcpy(&record, buffer + kBattleRecordOffset, sizeof record);
    return record;
}

void SetBattleRecord(const BattleRecord& record) {
    if (uint8_t* buffer = GetWorkBuffer())
        std::memcpy(buffer + kBattleRecordOffset, &record, sizeof record);
}
