// The patterns after a battle: which frames an attack pattern shows where, and the hexes a bomb
// falls on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "display/attack_patterns.h"
#include "display/hex_geometry.h"
#include "display/back_buffer.h"
#include "model/game_arenas.h"
#include "platform/win_queue.h"
#include "platform/win_resources.h"
#include "platform/win_test_seams.h"
#include "rules/battle_record.h"
#include "rules/site_event_display.h"
#include "shell/child_windows.h"
#include "shell/settings.h"
#include "support/map_view_game.h"
#include "tools/art/bmp_writer.h"
#include "tools/art/game_palette.h"

namespace {

// Checks the battle patterns first as plans and then as played. Record makes a bare battle result,
// with the defender at (10, 10) and the attacker's place left at zero, which the first two tests
// hand straight to the planners. The last two tests run one helper in a started game, once over
// sheets written on the spot and once over the built ones. The helper stores a battle, plays a
// blast, and then checks the sounds, the clock and the back buffer.
BattleRecord Record(uint16_t kind, uint8_t attackerSurvives, uint8_t defenderSurvives) {
    BattleRecord r{};
    r.attackerResult.kind = kind;
    r.attackerResult.survives = attackerSurvives;
    r.defenderResult.survives = defenderSurvives;
    r.defenderResult.x = 10;
    r.defenderResult.y = 10;
    return r;
}

// Type 1 plans both parts, type 2 keeps the attack and type 3 keeps the explosion. The real-fight
// flag takes away the attack frames but leaves the explosion, while bombSw off does the reverse.
// The explosion goes to the party whose survives is 0.
TEST(AttackPatterns, FramesFollowTypeSwitchesAndSurvivors) {
    struct Case {
        BattleRecord record;
        int type;
        bool realFight, bombSw;
        int attack;
        bool atTarget;
        int explosion;
        bool attacker, defender;
        const char* what;
    } cases[] = {
        {Record(1, 1, 1), 1, false, true, 8, true, 0, false, false, "both survive: attack only"},
        {Record(2, 1, 1), 1, false, true, 8, false, 0, false, false, "armament kind 2: not at the target"},
        {Record(6, 1, 1), 1, false, true, 8, false, 0, false, false, "armament kind 6 neither"},
        {Record(1, 1, 0), 1, false, true, 8, true, 8, false, true, "the defender lost: it explodes"},
        {Record(1, 0, 0), 1, false, false, 8, true, 0, false, false, "no explosions without BombSw"},
        {Record(1, 1, 0), 2, false, true, 8, true, 0, false, false, "type 2 leaves out the explosion"},
        {Record(1, 0, 1), 3, false, true, 0, false, 8, true, false, "type 3 leaves out the attack"},
        {Record(1, 1, 0), 1, true, true, 0, false, 8, false, true, "the real-fight scene showed the attack"},
    };
    for (const Case& k : cases) {
        const AttackPatternPlan plan = PlanAttackPattern(k.record, k.type, k.realFight, k.bombSw);
        EXPECT_EQ(plan.attackFrames, k.attack) << k.what;
        // With no attack frames there is nothing to place, so attackAtTarget is left unchecked in
        // those rows.
        if (k.attack) {
            EXPECT_EQ(plan.attackAtTarget, k.atTarget) << k.what;
        }
        EXPECT_EQ(plan.explosionFrames, k.explosion) << k.what;
        EXPECT_EQ(plan.explodeAttacker, k.attacker) << k.what;
        EXPECT_EQ(plan.explodeDefender, k.defender) << k.what;
    }
}

TEST(AttackPatterns, ABlastBombsTheTargetAndItsNeighboursInView) {
    ASSERT_EQ(AllocGameArenas(), 1);
    // The view has to be set before planning, because hexes outside it get no slot. Sixteen cells
    // each way from (0, 0) hold (10, 10) and its six neighbours, hence the seven slots below.
    InitViewGeometry(64, 32);
    SetVisibleCells(16, 16);
    StoreViewOrigin(0, 0);
    // The table is indexed by row and then column: this is hex (10, 10), and the next two are (11,
    // 10) and (10, 9).
    GetCellTable()[10 * kMapGrid + 10].terrain = 9; // sea
    GetCellTable()[10 * kMapGrid + 11].terrain = 4; // not water for the bomb
    GetCellTable()[9 * kMapGrid + 10].terrain = 7;  // river
    // The second argument sets the reach: 1 plans the target alone, 2 adds the ring around it.
    const std::vector<BombSlot> one = PlanBombSlots(Record(1, 1, 0), 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0].water);
    const std::vector<BombSlot> blast = PlanBombSlots(Record(1, 1, 0), 2);
    ASSERT_EQ(blast.size(), 7u);
    // A set compares the water hexes without fixing the order in which the slots are planned.
    std::set<std::pair<int, int>> water;
    for (const BombSlot& b : blast)
        if (b.water) water.insert({b.x, b.y});
    EXPECT_EQ(water, (std::set<std::pair<int, int>>{{10, 10}, {10, 9}}));
    StoreViewOrigin(10, 10); // the neighbours above and left are out of view
    EXPECT_LT(PlanBombSlots(Record(1, 1, 0), 2).size(), 7u);
    FreeGameArenas();
}

} // namespace

namespace {

// A blast in a running game: the frames are held on the clock and every pixel under them is put
// back afterwards. `sheets` draws the pattern sheets over the built ones first (or leaves the
// built ones).
void ExpectABlastHeldOnTheClockLeavingTheMapAsItWas(MapViewGame& game, const std::function<void()>& sheets) {
    ASSERT_TRUE(game.Begun());
    sheets();
    GetOptionFlags()[kOptBombSw] = 1;
    GetOptionFlags()[kOptRealFightSw] = 0;
    const ViewGeometry& g = GetViewGeometry();
    BattleRecord record{};
    // Both places are counted from the view's origin, so the battle stays near its top-left corner
    // wherever the game opened.
    record.attackerResult.x = static_cast<uint16_t>(g.originColumn + 3);
    record.attackerResult.y = static_cast<uint16_t>(g.originRow + 4);
    record.attackerResult.survives = 1;
    record.attackerResult.kind = 1;
    record.defenderResult.x = static_cast<uint16_t>(g.originColumn + 4);
    record.defenderResult.y = static_cast<uint16_t>(g.originRow + 4);
    record.defenderResult.survives = 0;
    // PutBomberPattern is passed no battle, so the record must be stored before it runs.
    SetBattleRecord(record);
    const BITMAPINFOHEADER* h = GetBackBufferHeader();
    // Rows of an 8-bit bitmap are padded to four bytes, so a width of 510 takes 512. The height
    // can be negative for a top-down bitmap, hence the abs.
    const size_t size = static_cast<size_t>((h->biWidth + 3) & ~3) * static_cast<size_t>(std::abs(h->biHeight));
    // This must be a copy, since the pattern draws into the same bits.
    const std::vector<uint8_t> before(GetBackBufferBits(), GetBackBufferBits() + size);
    SetClockStepPerRead(0);
    SetAppActive(1);
    GetOptionFlags()[kOptSoundEffectSw] = 1;
    SetMediaRecording(TRUE);
    ClearRecordedMediaCalls();
    // The minimum checked below is 800 + 594 + 500 + 800 = 2694 ms. The unsigned subtraction there
    // stays right even if the tick count wraps.
    const DWORD start = GetTickCount();
    PutBomberPattern(2);
    std::vector<std::string> sounds;
    // Only the file name is compared. Without a slash rfind gives npos, and adding 1 wraps it to
    // 0, which keeps the whole name.
    for (const MediaCallRecord& r : RecordedMediaCalls())
        if (r.device == "wave" && !r.file.empty()) sounds.push_back(r.file.substr(r.file.rfind('/') + 1));
    SetMediaRecording(FALSE);
    EXPECT_EQ(sounds, (std::vector<std::string>{"exp2.wav", "exp1.wav"})) << "the bomb, then the explosion of the lost party";
    // Attack 8 x 100 ms, bomb 9 x 66 ms, then the explosion after 500 ms, 8 x 100 ms.
    EXPECT_GE(GetTickCount() - start, 8 * 100u + 9 * 66u + 500u + 8 * 100u);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), GetBackBufferBits())) << "every pixel put back";
}

TEST(AttackPatterns, ABlastIsHeldOnTheClockAndLeavesTheMapAsItWas) {
    MapViewGame game;
    ExpectABlastHeldOnTheClockLeavingTheMapAsItWas(game, [] {
        std::string error;
        for (const auto& [id, w, h] : {std::tuple{147, 256, 80}, std::tuple{8800, 288, 32}, std::tuple{8802, 288, 32}}) {
            const std::string path = GetResourceFolder() + "/bitmaps/" + std::to_string(id) + ".bmp";
            std::filesystem::remove(path); // a link to the built picture goes; the built file stays
            // A failed ASSERT returns from this lambda alone; the helper that called it carries
            // on.
            ASSERT_TRUE(WriteBmp8(path, ArtImage(w, h, 40), GamePalette(), &error)) << error;
        }
    });
}

// The program's own sheets are found among the built pictures and animate the same way.
TEST(AttackPatterns, TheBuiltSheetsAnimateABlast) {
    MapViewGame game;
    ExpectABlastHeldOnTheClockLeavingTheMapAsItWas(game, [] {});
}

} // namespace
