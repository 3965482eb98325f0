/*
 * Checks the Japanese sentences made from a weapon's class, bit masks and capacity, mostly through
 * tables of cases. A case writes its fields into a weapon slot, calls the text function with a
 * buffer and compares the result as UTF-8. The buffer usually starts with old text, so a case that
 * expects an empty string also proves that the function clears it. Supply and ability texts work
 * from the record passed in and the boardable text from a weapon index, while the carry text
 * depends on which weapons in the table can board.
 */
#include "panels/weapon_texts.h"

#include "support/panels_fixture.h"

namespace {

class WeaponTextsTest : public PanelsFixture {};

struct SupplyCase {
    uint16_t targetClass, classCode, carriableBy, supply;
    const char* text;
};

TEST_F(WeaponTextsTest, SupplyTextJoinsItsClausesInOrder) {
    // Who supplies depends on targetClass. For 0, bit 0x08 names the tanker aircraft and 0x10 adds
    // the supply truck, so 0x19 names both and 0x09 only the aircraft. For 2, bit 0x08 names the
    // truck, and for 3 and 4 the supply ship. A non-zero carriableBy adds the clause for being
    // carried.
    const SupplyCase cases[] = {
        {0, 1, 0x3, 0x18, "補給不可能"},                          // 0x01 clear: nothing else
        {0, 1, 0, 0x19, "収納中時･補給車か空中給油機の回りで補給可能"},
        {0, 1, 0, 0x09, "収納中時･空中給油機の回りで補給可能"},
        {3, 40, 0, 0x09, "収納中時･補給艦の回りで補給可能"},
        {4, 40, 0, 0x19, "収納中時･補給艦の回りで補給可能"},
        {2, 20, 0x1, 0x09, "収納中時･搭載/着艦時･補給車の回りで補給可能"},
        {2, 49, 0, 0x01, "補給可能"},                             // headquarters: never stowed
        {2, 49, 0x2, 0x01, "搭載/着艦時補給可能"},
    };
    for (const SupplyCase& c : cases) {
        // PutWeapon clears the record first, so no field of the previous case is left over.
        WeaponRecord& weapon = PutWeapon(1, "w", c.classCode);
        weapon.targetClass = c.targetClass;
        weapon.carriableBy = c.carriableBy;
        char buffer[kWeaponTextSize] = "old text";
        EXPECT_EQ(Utf8(GetSupplyText(weapon, c.supply, buffer)), c.text) << c.classCode << " " << c.supply;
    }
}

struct AbilityCase {
    uint16_t moveType, supply, ability;
    const char* text;
};

TEST_F(WeaponTextsTest, AbilityTextListsTheAbilitiesTheMoverHas) {
    // Bits 0x10 to 0x80 name the four crossings in ascending order, so 0xF1 gives occupation
    // followed by all four. They count for moveType 2 and are ignored for 0 and 1.
    const AbilityCase cases[] = {
        {2, 0, 0x0000, ""},
        {2, 0, 0x0001, "占領が可能"},
        {2, 0, 0x00F1, "占領･渡河･渡河(深)･渡浅海･渡浅瀬が可能"},
        {0, 0, 0x00F0, ""},                       // crossings only for ground movers
        {1, 0, 0x0080, ""},
        {2, 0, 0x0100, "空挺が可能"},
        {2, 0, 0x2800, "建物の破壊･修復が可能"},  // 0x2000 left out beside 0x0800
        {2, 0, 0x3000, "建物の破壊･建物を爆撃が可能"},
        {0, 0x10, 0x0000, "ＶＴＯＬが可能"},
        {3, 0x10, 0x0000, ""},
    };
    for (const AbilityCase& c : cases) {
        WeaponRecord& weapon = PutWeapon(1, "w", 5);
        weapon.moveType = c.moveType;
        // VTOL comes from bit 0x10 of this field and not from the ability mask. It appears for
        // moveType 0 but not for 3.
        weapon.handling = c.supply;
        char buffer[kWeaponTextSize] = "old text";
        // The mask is passed as an argument; the ability field of the record stays zero.
        EXPECT_EQ(Utf8(GetAbilityText(c.ability, buffer, weapon)), c.text) << c.ability;
    }
}

struct BoardableCase {
    uint16_t classCode, carriableBy;
    const char* text;
};

TEST_F(WeaponTextsTest, BoardableTextNamesEveryCarrierBitInOrder) {
    // Names follow the bits from low to high. 0x7E0 has six bits but gives seven names, because
    // 0x080 names two carriers for class 34; for class 35 it names only one.
    const BoardableCase cases[] = {
        {34, 0x000, ""},
        {34, 0x001, "空母に搭乗可能です"},
        {34, 0x01F, "空母･輸送艦･輸送機･揚陸艦･軽空母に搭乗可能です"},
        {34, 0x7E0, "要塞･輸送ヘリ･歩兵戦闘車･兵員輸送車･LCAC･強襲揚陸艦･特殊潜航艇に搭乗可能です"},
        {35, 0x080, "兵員輸送車に搭乗可能です"},
    };
    for (const BoardableCase& c : cases) {
        PutWeapon(7, "w", c.classCode).carriableBy = c.carriableBy;
        char buffer[kWeaponTextSize] = "old text";
        EXPECT_EQ(Utf8(GetBoardableText(7, buffer)), c.text) << c.carriableBy;
    }
    // 0xFFFF is no weapon: the function must empty the buffer and not read a record.
    char buffer[kWeaponTextSize] = "old text";
    EXPECT_EQ(Utf8(GetBoardableText(0xFFFF, buffer)), "");
}

struct CarryCase {
    uint16_t carrierClass, capacity;
    const char* text;
};

TEST_F(WeaponTextsTest, CarryTextCountsTheGroupsThatBoardTheCarrier) {
    // Every group boards by helicopter (0x040) and by infantry carrier (0x080); only infantry by
    // transport aircraft (0x004); class 31 and 40 board too but count in no group.
    PutWeapon(1, "heli", 11).carriableBy = 0x0C0;
    PutWeapon(2, "vtol", 2).carriableBy = 0x0C0;
    // This bit makes weapon 2 count as VTOL; weapon 3 has the same boarding bits without it and
    // counts as an ordinary aircraft.
    GetWeaponTable()[2].handling = 0x10;
    PutWeapon(3, "jet", 0).carriableBy = 0x0C0;
    PutWeapon(4, "tank", 20).carriableBy = 0x0C0;
    PutWeapon(5, "foot", 34).carriableBy = 0x0C4;
    PutWeapon(6, "odd", 31).carriableBy = 0x0C4;
    PutWeapon(8, "far", 40).carriableBy = 0x0C4;
    // Capacity 0 leaves the number out of the sentence but keeps the rest. Class 12 omits the
    // ground troops although the tank has its bit 0x040. Class 9 finds only the foot soldiers, the
    // one group with bit 0x004. Civilians follow the infantry for classes 19, 12 and 9, but not
    // for 18.
    const CarryCase cases[] = {
        {18, 4, "ﾍﾘｺﾌﾟﾀｰ･ＶＴＯＬ･航空機･地上部隊･歩兵が、4部隊搭載可能です"},
        {19, 0, "ﾍﾘｺﾌﾟﾀｰ･ＶＴＯＬ･航空機･地上部隊･歩兵･民間人が、部隊搭載可能です"},
        {12, 2, "ﾍﾘｺﾌﾟﾀｰ･ＶＴＯＬ･航空機･歩兵･民間人が、2部隊搭載可能です"},
        {9, 6, "歩兵･民間人が、6部隊搭載可能です"},
        {42, 6, ""}, // nothing boards a carrier
        {20, 6, ""}, // a class that carries nothing
    };
    for (const CarryCase& c : cases) {
        char buffer[kWeaponTextSize] = "old text";
        EXPECT_EQ(Utf8(GetCarryText(c.carrierClass, buffer, c.capacity)), c.text) << c.carrierClass;
    }
}

TEST_F(WeaponTextsTest, HelicopterCarrierWithGroundAndInfantryCandidatesWritesNoDoubledSeparator) {
    // The tank can board, yet the text for class 12 has no ground clause. The skipped group must
    // not leave a separator in front of the infantry.
    PutWeapon(4, "tank", 20).carriableBy = 0x040;
    PutWeapon(5, "foot", 35).carriableBy = 0x040;
    char buffer[kWeaponTextSize];
    EXPECT_EQ(Utf8(GetCarryText(12, buffer, 1)), "歩兵･民間人が、1部隊搭載可能です");
}

} // namespace
