// The game-setting exchange over nation tables: a choice gathered on one machine and taken in on
// another, the host's final settings reaching a joiner whole (funds and names included), the
// joiner's dialog given the host's general settings, and every damaged record refused whole.
#include "net/condition_exchange.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "net/condition_rules.h"
#include "platform/codec/cp932.h"

namespace {

using Nations = std::array<NationRecord, 4>;

// Gives each nation its own value in most fields, so that an index mixed up by the exchange shows:
// index 2 gets mask 4, anthem 2, funds 3000 and production type 12. The array starts zeroed
// because two tables built here are later compared byte by byte, including the bytes behind the
// names.
Nations MapNations() {
    Nations nations{};
    const char* names[] = {"Blue", "Red", "Green", "Yellow"};
    for (int n = 0; n < 4; ++n) {
        std::strcpy(nations[n].name, names[n]);
        nations[n].controller = kControllerComputer;
        nations[n].computerLevel = 2;
        nations[n].allianceMask = static_cast<uint16_t>(1 << n);
        nations[n].musicIndex = static_cast<uint16_t>(n);
        nations[n].funds = 1000 * (n + 1);
        nations[n].productType = static_cast<uint16_t>(10 + n);
    }
    nations[3].controller = kControllerNone; // not on the map
    return nations;
}

TEST(ConditionExchange, AChoiceGatheredOnOneMachineIsTakenInOnAnother) {
    Nations joiner = MapNations();
    // A nation belongs to a network slot when its controller is kControllerNetSlot0 plus the slot
    // number. Collecting for slot 2 therefore finds index 1, and the record names it as nation 2,
    // since nations in the record count from 1 and 0 means none.
    joiner[1].controller = kControllerNetSlot0 + 2;
    joiner[1].funds = 777;
    joiner[1].allianceMask = 2 | 4;
    std::strcpy(joiner[1].name, "Crimson");
    PlayerSettingRecord record{};
    ASSERT_TRUE(CollectPlayerSetting(joiner.data(), 2, &record));
    EXPECT_EQ(record.nation, 2);
    PlayerSettingRecord none{};
    // Preset to a nation so that a failed collection must overwrite it; a leftover 3 would look
    // like a real choice to the receiver.
    none.nation = 3;
    EXPECT_FALSE(CollectPlayerSetting(joiner.data(), 1, &none)) << "slot 1 plays no nation";
    EXPECT_EQ(none.slot, 1);
    EXPECT_EQ(none.nation, 0) << "its choice names no nation";

    Nations host = MapNations();
    // Red is still a computer nation in the host's table. Taking in the choice hands it to slot 2
    // along with the name, funds and alliances chosen there.
    ASSERT_TRUE(ApplyPlayerChoice(host.data(), 2, record));
    EXPECT_EQ(host[1].controller, kControllerNetSlot0 + 2);
    EXPECT_STREQ(host[1].name, "Crimson");
    EXPECT_EQ(host[1].funds, 777);
    EXPECT_EQ(host[1].allianceMask, 2 | 4);
    EXPECT_EQ(host[1].computerLevel, 2);
}

TEST(ConditionExchange, APeersChoiceOutOfRangeOrForAnotherSlotChangesNothing) {
    // A record that is accepted as it stands, checked by the last line of this test. Each case
    // damages one thing in it or in the table, so a refusal can only come from that one thing.
    PlayerSettingRecord good{};
    good.slot = 1;
    good.nation = 3;
    good.budget = 500;
    good.musicIndex = 1;
    good.allianceMask = 4;
    good.productType = 12;
    // The damage function gets the table as well as the record, because some faults lie in the
    // state of the nation and not in the message. Nation 4 is index 3, which MapNations leaves off
    // the map, and 0x14 is 4 | 16, where 16 would belong to a fifth nation.
    struct Case {
        const char* what;
        int slot;
        void (*damage)(PlayerSettingRecord&, Nations&);
    } cases[] = {
        {"slot 4", 4, [](PlayerSettingRecord&, Nations&) {}},
        {"no nation yet", 1, [](PlayerSettingRecord& r, Nations&) { r.nation = 0; }},
        {"nation 5", 1, [](PlayerSettingRecord& r, Nations&) { r.nation = 5; }},
        {"a nation not on the map", 1, [](PlayerSettingRecord& r, Nations&) { r.nation = 4; }},
        {"a nation not taking part", 1, [](PlayerSettingRecord&, Nations& n) { n[2].controller = kControllerAbsent; }},
        {"a nation another slot took", 1, [](PlayerSettingRecord&, Nations& n) { n[2].controller = kControllerNetSlot0; }},
        {"budget 0", 1, [](PlayerSettingRecord& r, Nations&) { r.budget = 0; }},
        {"budget 10,000,000", 1, [](PlayerSettingRecord& r, Nations&) { r.budget = 10000000; }},
        {"anthem 4", 1, [](PlayerSettingRecord& r, Nations&) { r.musicIndex = 4; }},
        {"production type 23", 1, [](PlayerSettingRecord& r, Nations&) { r.productType = 23; }},
        {"a fifth nation's alliance", 1, [](PlayerSettingRecord& r, Nations&) { r.allianceMask = 0x14; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Nations nations = MapNations();
        PlayerSettingRecord record = good;
        c.damage(record, nations);
        // Copied after the damage, since some cases alter the table themselves.
        const Nations before = nations;
        EXPECT_FALSE(ApplyPlayerChoice(nations.data(), c.slot, record));
        // The whole table is compared, so a record refused only after some fields were written
        // would fail here.
        EXPECT_EQ(std::memcmp(nations.data(), before.data(), sizeof nations), 0);
    }
    Nations nations = MapNations();
    EXPECT_TRUE(ApplyPlayerChoice(nations.data(), 1, good));
}

TEST(ConditionExchange, ANameWithoutTerminatorArrivesCutOnAWholeCharacter) {
    PlayerSettingRecord record{};
    // Nation and budget must be set because 0 is refused in both; the zeros left in the mask,
    // anthem and production type pass.
    record.nation = 1;
    record.budget = 1;
    const std::string name = Utf8ToCp932("あいうえおかきく"); // 16 bytes, no room for a NUL
    // Eight characters of two bytes fill the field. The receiver needs room for a terminator, and
    // cutting to 15 bytes would leave half a character, so seven characters (14 bytes) remain.
    std::memcpy(record.name, name.data(), 16);
    Nations nations = MapNations();
    ASSERT_TRUE(ApplyPlayerChoice(nations.data(), 0, record));
    EXPECT_EQ(Cp932ToUtf8(nations[0].name), "あいうえおかき");
}

TEST(ConditionExchange, TheFinalSettingsGiveAJoinerTheHostsNationsWhole) {
    Nations host = MapNations();
    host[0].controller = kControllerNetSlot0;
    host[1].controller = kControllerNetSlot0 + 1;
    host[2].controller = kControllerComputer; // decided by the host: its own funds and name
    host[2].funds = 4242;
    host[2].computerLevel = 3;
    std::strcpy(host[2].name, "Verdant");
    // Blue and Green each carry the other's bit, so the alliance is mutual.
    host[0].allianceMask = 1 | 4;
    host[2].allianceMask = 1 | 4;
    ConditionRecord general{};
    general.turnLimit = 45;
    general.partyLimit = 20;
    general.fog = 1;
    // Labels are off while a target is set, which the collected record must turn into 0.
    general.victoryLabels = 0;
    general.labelTarget = 1;
    GameSettingRecord game{};
    CollectGameSetting(general, host.data(), &game);
    EXPECT_EQ(game.labelTarget, 0) << "the label target only travels with the labels";
    // A nation off the map travels as kControllerAbsent, yet its other fields, such as the anthem,
    // are still filled in.
    EXPECT_EQ(game.controller[3], kControllerAbsent);
    EXPECT_EQ(game.musicIndex[3], 3);

    Nations joiner = MapNations();
    MapHeader header{};
    ASSERT_TRUE(ApplyFinalSettings(game, &header, joiner.data()));
    EXPECT_EQ(header.turnLimit, 45);
    EXPECT_EQ(header.fogOfWar, 1);
    // Names, funds and computer levels must all have travelled for this to hold. The fourth nation
    // matches too: although the record says kControllerAbsent, the joiner's table still holds
    // kControllerNone, as the host's does.
    EXPECT_EQ(std::memcmp(joiner.data(), host.data(), sizeof host), 0);

    // A damaged record changes nothing.
    for (auto damage : {+[](GameSettingRecord& g) { g.turnLimit = 0; }, +[](GameSettingRecord& g) { g.fog = 2; },
                        +[](GameSettingRecord& g) { g.controller[2] = kControllerPerson; },
                        +[](GameSettingRecord& g) { g.productType[1] = 23; },
                        +[](GameSettingRecord& g) { g.funds[0] = -1; },
                        +[](GameSettingRecord& g) { g.controller[3] = kControllerComputer; }}) {
        // Each pass damages a fresh copy of the good record. The unary plus on the lambdas turns
        // them into plain function pointers, as the braced list needs a single type.
        GameSettingRecord bad = game;
        damage(bad);
        Nations untouched = MapNations();
        // The header starts at turn limit 0 and the record mostly carries a valid 45, so a 45 here
        // would show that the header was written before the later fields were checked.
        MapHeader h{};
        EXPECT_FALSE(ApplyFinalSettings(bad, &h, untouched.data()));
        EXPECT_EQ(h.turnLimit, 0);
        const Nations fresh = MapNations();
        EXPECT_EQ(std::memcmp(untouched.data(), fresh.data(), sizeof fresh), 0);
    }
}

TEST(ConditionExchange, AJoinersDialogTakesTheHostsGeneralSettingsAndPassesItsLimits) {
    ConditionRecord joiner{}; // zero-filled as the dialog opens: party limit 0 would be refused
    GameSettingRecord game{};
    // The value is 286, and its low byte is 30.
    game.turnLimit = 0x100 | 30; // only the low byte counts
    game.partyLimit = 25;
    game.victoryLabels = 1;
    game.labelTarget = 1;
    game.fog = 1;
    MapHeader header{};
    ASSERT_TRUE(ApplyHostGeneral(game, &header, &joiner));
    EXPECT_EQ(header.turnLimit, 30);
    EXPECT_EQ(joiner.partyLimit, 25);
    EXPECT_EQ(CheckConditionLimits(joiner), ConditionCheck::kOk);
    // One above the highest turn limit. The refusal must leave the 30 taken in before.
    game.turnLimit = 101;
    EXPECT_FALSE(ApplyHostGeneral(game, &header, &joiner));
    EXPECT_EQ(header.turnLimit, 30);
}

} // namespace
