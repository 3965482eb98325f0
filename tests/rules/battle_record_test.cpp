// The battle record's place and byte layout in the work buffer.
#include "tests/rules/battle_fixture.h"

// Stores a battle record with telling values and reads it back byte by byte, which pins the field
// offsets and the low-byte-first order.
TEST_F(BattleTest, RecordLivesAtByte100OfTheWorkBuffer) {
    BattleRecord record{};
    record.attacker = 0x0102;
    record.defender = 0xFFFF;
    record.distance = 3;
    record.strayShot = 1;
    record.orderedAttack = 1;
    record.attackerResult.losses = 7;
    record.defenderResult.slot = 2;
    SetBattleRecord(record);
    const uint8_t* bytes = GetWorkBuffer() + 100;
    EXPECT_EQ(bytes[0], 0x02);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(bytes[4], 0xFF);
    EXPECT_EQ(bytes[8], 3);
    EXPECT_EQ(bytes[10], 1);
    EXPECT_EQ(bytes[12], 1);
    EXPECT_EQ(bytes[16 + 8], 7) << "attacker losses";
    // Each side's result takes 21 bytes without padding: the attacker's starts at 16, the
    // defender's at 16 + 21 = 37, and the record ends at 37 + 21 = 58.
    EXPECT_EQ(bytes[37 + 17], 2) << "defender slot";
    EXPECT_EQ(GetWorkBuffer()[99], 0);
    EXPECT_EQ(GetWorkBuffer()[158], 0) << "nothing written past the 58 bytes";
    EXPECT_EQ(GetBattleRecord().defenderResult.slot, 2);
}
