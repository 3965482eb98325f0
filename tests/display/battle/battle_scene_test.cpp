// The real-fight scene: its layout, its timed steps on the platform clock, what each state shows,
// and the click that ends it.
#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "display/battle_scene.h"
#include "display/battle_scene_dialog.h"
#include "display/battle_scene_pictures.h"
#include "display/battle_test_dialog.h"
#include "display/category_icons.h"
#include "platform/win_test_seams.h"
#include "platform/window_surface.h"
#include "platform/windows.h"
#include "rules/battle_display.h"
#include "rules/battle_steps.h"
#include "shell/settings.h"

namespace {

// Checks the fight scene at three levels: pure planning of names, places and steps, the picture
// drawn into an image in memory, and the dialog run on a clock the tests move by hand. A battle
// record becomes a scene state, which gets its sprite places, pictures and a list of steps; the
// image tests compose that state and then draw single steps over it. Weapon and party tables are
// shared and edited in place, so a weapon's formation has to be set before the sprite places are
// computed. Dialog steps have to be queued before the call that opens the dialog.
class BattleSceneLayout : public BattleDisplayTest {};

// A name is "back", a two-digit group, a variant digit and the side's letter: b for the attacker,
// f for the defender. Air and undersea targets have fixed groups 42 to 44, the others use the
// terrain less one, so terrain 31 in a port gives "back301f.bmp".
TEST_F(BattleSceneLayout, BackdropsFollowTheTargetClassTheTerrainAndTheRoad) {
    struct Case {
        uint16_t targetClass;
        int terrain, edgeLinks;
        bool attacker, roadFileExists;
        const char* name;
    };
    const Case cases[] = {
        {0, 10, 0, false, false, "back420b.bmp"}, // high air: both sides "b"
        {1, 10, 0, false, false, "back430b.bmp"}, // low air
        {4, 9, 0, false, false, "back440f.bmp"},  // undersea keeps the side's letter
        {3, 9, 0, true, false, "back080b.bmp"},   // a ship on the sea: terrain - 1
        {2, 1, 0, true, false, "back000b.bmp"},   // ground on plain
        {2, 6, 0, false, false, "back052f.bmp"},  // ground in shallow water: variant 2
        {2, 31, 0, false, true, "back301f.bmp"},  // ground in a port: variant 1 ...
        {2, 31, 0, false, false, "back300f.bmp"}, // ... or 0 when that file is missing
        {2, 1, 0x05, true, true, "back001b.bmp"}, // on a road
        {2, 1, 0x05, true, false, "back000b.bmp"},
        {3, 6, 0x05, true, true, "back050b.bmp"}, // only ground parties take the road
    };
    for (const Case& c : cases) {
        WeaponRecord weapon{};
        weapon.targetClass = c.targetClass;
        // The lambdas capture nothing, so both convert to the plain function pointer the call
        // takes. The answer is the same for whatever name is asked, which keeps the cases
        // independent of the files on disk.
        bool (*exists)(const std::string&) = c.roadFileExists ? [](const std::string&) { return true; }
                                                              : [](const std::string&) { return false; };
        EXPECT_EQ(MakeBattleBackName(weapon, c.terrain, c.edgeLinks, c.attacker, exists), c.name);
    }
}

// The blast is centred by adding half the difference of the two widths to the place's x. For
// ground targets the blast is 40 wide, so place 1 gives 80 + 20 = 100; for high air it is 48 wide,
// so place 0 gives 172 + 4 = 176.
TEST_F(BattleSceneLayout, ExplosionsAreCentredOnThePicturesAndRaisedForGroundDefenders) {
    WeaponRecord weapon{};
    POINT places[kFormationPlaces];
    POINT blasts[kFormationPlaces];
    weapon.formation = 3; // width 80
    weapon.targetClass = 2;
    SetBattleSpritePositions(weapon, false, places, blasts);
    EXPECT_EQ(places[1].x, 80);
    EXPECT_EQ(blasts[1].x, 80 + (80 - 40) / 2);
    EXPECT_EQ(blasts[1].y, 64 - 12);
    // The same arrays are filled again, so the check below reads the attacker's values and not
    // those of the first call.
    SetBattleSpritePositions(weapon, true, places, blasts);
    EXPECT_EQ(blasts[1].y, 64) << "the attacker's are not raised";
    weapon.formation = 0; // counts as 1, width 56
    weapon.targetClass = 0;
    SetBattleSpritePositions(weapon, false, places, blasts);
    EXPECT_EQ(places[0].x, 172);
    EXPECT_EQ(blasts[0].x, 172 + (56 - 48) / 2);
    // This side is a defender too, but its class is not ground, so the blast stays at 64. The
    // raise of 12 needs both conditions.
    EXPECT_EQ(blasts[0].y, 64);
}

// Explosions per place: the defender's then the attacker's; a one-picture weapon bursts once.
TEST_F(BattleSceneLayout, StepsBurstOverEachLostMachineThenMarkTheLosses) {
    const uint16_t a = AddParty(1, kTank, 2, 2, 8);
    const uint16_t d = AddParty(2, kTank, 3, 2, 6);
    // The third argument is what the defender loses and the fourth what the attacker loses, the
    // reverse of the order in which the parties are passed.
    SceneState scene = FillSceneState(Record(a, d, 3, 2)); // attacker's fire destroys 3
    EXPECT_EQ(scene.defender.losses, 3);
    EXPECT_EQ(scene.attacker.losses, 2);
    // A blast is a run of several frame steps, so only the frame flagged with bang is counted,
    // which gives one per explosion. Marker steps have no such flag and are counted as they are.
    const auto count = [](const std::vector<SceneStep>& steps, SceneStep::Kind kind, bool defender) {
        int n = 0;
        for (const SceneStep& s : steps) n += s.kind == kind && s.defender == defender && (kind != SceneStep::kBlastFrame || s.bang);
        return n;
    };
    std::vector<SceneStep> steps = PlanSceneSteps(scene, false);
    EXPECT_EQ(count(steps, SceneStep::kBlastFrame, true), 3);
    EXPECT_EQ(count(steps, SceneStep::kBlastFrame, false), 2);
    EXPECT_EQ(count(steps, SceneStep::kMarker, true), 3);
    EXPECT_EQ(count(steps, SceneStep::kMarker, false), 2);
    // The defender's side burns first, and the plan opens with a frame and not with a wait.
    EXPECT_TRUE(steps[0].defender && steps[0].frame == 0 && steps[0].waitMs == 16);
    int waited = 0;
    for (const SceneStep& s : steps) waited += s.waitMs;
    // That is 1200 + 500 = 1700 ms, the same middle part that the dialog test below adds into its
    // total running time.
    EXPECT_EQ(waited, 5 * 240 + 5 * 100) << "frames 16+16+16+32+32+128 per blast, 100 per mark";
    // The last frame only and no waits.
    steps = PlanSceneSteps(scene, true);
    for (const SceneStep& s : steps) {
        EXPECT_EQ(s.waitMs, 0);
        if (s.kind == SceneStep::kBlastFrame) {
            EXPECT_EQ(s.frame, 6);
        }
    }
    // A ship (formation 6) draws once and bursts once whatever its losses.
    GetWeaponTable()[kTank].formation = 6;
    // The scene was filled before the formation changed, yet the new plan differs: planning looks
    // the weapon up in the table again and keeps no copy from the time of filling.
    steps = PlanSceneSteps(scene, false);
    EXPECT_EQ(count(steps, SceneStep::kBlastFrame, true), 1);
    EXPECT_EQ(count(steps, SceneStep::kMarker, true), 3) << "the marks still count the machines";
}

// Nine losses are asked of a party of strength 2, so 2 are kept; otherwise the plan would burst
// over machines that never stood there. 0xFFFF stands for a target hex without a party.
TEST_F(BattleSceneLayout, LossesAreCappedAtTheSidesStrengthAndAnEmptyTargetUsesTheAttackersWeapon) {
    const uint16_t a = AddParty(1, kFighter, 2, 2, 2);
    SceneState scene = FillSceneState(Record(a, 0xFFFF, 0, 9));
    EXPECT_EQ(scene.attacker.losses, 2);
    EXPECT_EQ(scene.defender.weapon, kFighter);
    EXPECT_EQ(scene.defender.strength, 0);
    // This makes 2 * 13 + 2 = 28 steps. The empty side has strength 0 and adds neither blasts nor
    // marks, although it carries a valid weapon number.
    EXPECT_EQ(PlanSceneSteps(scene, false).size(), 2 * 13 + 2u) << "the attacker's two blasts (seven frames, six restores) and marks only";
}

// The pictures of the scene's image: how many formation places of a side's view show its
// weapon picture (differ from the backdrop there).
int ShownPictures(DibImage& image, ScenePictures& pictures, const SceneSide& side, bool defender) {
    DibImage* backdrop = defender ? pictures.defenderBackdrop.get() : pictures.attackerBackdrop.get();
    // Places are relative to a side's own view. The scene image therefore needs the view origin
    // added, while the backdrop is read at the bare place.
    const POINT view = SceneViewOrigin(defender);
    int shown = 0;
    for (int i = 0; i < kFormationPlaces; ++i) {
        const POINT p = side.places[i];
        bool differs = false;
        // A window of 24 by 16 pixels inside the place is compared, and the first differing pixel
        // settles it. A picture whose pixels all equal the backdrop in that window would not be
        // counted.
        for (int y = 16; y < 32 && !differs; ++y)
            for (int x = 16; x < 40 && !differs; ++x)
                differs = *image.GetPixelPtr(view.x + p.x + x, view.y + p.y + y) != *backdrop->GetPixelPtr(p.x + x, p.y + y);
        shown += differs;
    }
    return shown;
}

// Fixture for tests that draw. The category bitmap is loaded once per test and freed before the
// base fixture is torn down, the reverse of the order in which they were set up.
class BattleSceneImage : public BattleDisplayTest {
protected:
    void SetUp() override {
        BattleDisplayTest::SetUp();
        // A fatal failure here skips the test body, but the test framework still calls TearDown.
        ASSERT_EQ(LoadRealFightCategoryBitmap(), 1);
    }
    void TearDown() override {
        FreeRealFightCategoryBitmap();
        BattleDisplayTest::TearDown();
    }
    // Builds a tank attacker against the given defender, with 3 losses asked for the defender and
    // 2 for the attacker. The weapon table is read here for the sprite places, so a test that
    // wants another formation has to change the table before calling this.
    SceneState Scene(int attackerStrength, int defenderStrength, uint16_t defenderWeapon = kTank) {
        const uint16_t a = AddParty(1, kTank, 2, 2, attackerStrength);
        // For an empty target no party is added, and 0xFFFF goes into the record as the defender.
        const uint16_t d = defenderWeapon == 0xFFFF ? 0xFFFF : AddParty(2, defenderWeapon, 3, 2, defenderStrength);
        SceneState scene = FillSceneState(Record(a, d, 3, 2));
        // An empty side can be looked up here as well, because filling the state gave it the
        // attacker's weapon number; 0xFFFF itself would index far outside the table.
        for (SceneSide* side : {&scene.attacker, &scene.defender})
            SetBattleSpritePositions(GetWeaponTable()[side->weapon], side == &scene.attacker, side->places, side->blasts);
        return scene;
    }
};

TEST_F(BattleSceneImage, EachSideShowsOnePicturePerMachineOverItsBackdrop) {
    // This has to come before the scene is built, since the places are worked out from the
    // formation.
    GetWeaponTable()[kTank].formation = 3;
    SceneState scene = Scene(8, 6);
    ScenePictures pictures = LoadScenePictures(scene, true);
    ASSERT_TRUE(pictures.attackerBackdrop && pictures.defenderBackdrop && pictures.attackerPicture);
    auto image = CreateSceneImage(nullptr);
    ComposeScene(nullptr, image.get(), pictures, scene);
    EXPECT_EQ(ShownPictures(*image, pictures, scene.attacker, false), 8);
    EXPECT_EQ(ShownPictures(*image, pictures, scene.defender, true), 6);
    // The card's tile carries the strength digit.
    const POINT digit = SceneDigitPlace(false);
    std::vector<uint8_t> eight;
    // One row of twelve pixels through the digit is enough to tell an 8 from a 3, without tying
    // the test to the digit's exact shape.
    for (int x = 0; x < 12; ++x) eight.push_back(*image->GetPixelPtr(digit.x + x, digit.y + 6));
    // Strength is changed in the state alone. Composing again has to replace the old digit and not
    // draw over it, so the whole scene can be redrawn into the same image.
    scene.attacker.strength = 3;
    ComposeScene(nullptr, image.get(), pictures, scene);
    std::vector<uint8_t> three;
    for (int x = 0; x < 12; ++x) three.push_back(*image->GetPixelPtr(digit.x + x, digit.y + 6));
    EXPECT_NE(eight, three);
    // Strength goes back to 8, so that the single picture counted next comes from the flag and not
    // from a weak party.
    scene.attacker.strength = 8;
    // A one-picture weapon shows once; an empty target shows no picture.
    GetWeaponTable()[kTank].flags |= 0x02;
    ComposeScene(nullptr, image.get(), pictures, scene);
    EXPECT_EQ(ShownPictures(*image, pictures, scene.attacker, false), 1);
    // The flag is cleared because the next scene uses the same weapon and expects five pictures.
    GetWeaponTable()[kTank].flags &= ~0x02;
    ClearParties();
    SceneState empty = Scene(5, 0, 0xFFFF);
    ScenePictures emptyPictures = LoadScenePictures(empty, true);
    // The image still holds the previous fight. A count of 0 for the empty side also proves that
    // its old pictures were painted over.
    ComposeScene(nullptr, image.get(), emptyPictures, empty);
    EXPECT_EQ(ShownPictures(*image, emptyPictures, empty.defender, true), 0);
    EXPECT_EQ(ShownPictures(*image, emptyPictures, empty.attacker, false), 5);
}

// A side on a road hex fights before the built road backdrop; the side beside it, off the road,
// before the plain one.
TEST_F(BattleSceneImage, ARoadHexShowsTheRoadBackdrop) {
    SceneState scene = Scene(4, 4);
    // The links are set on the map cell after the state was filled, so they take effect when the
    // pictures are loaded, through the side's x and y.
    GetCellPtr(scene.defender.x, scene.defender.y)->edgeLinks = 0x12; // east and west
    GetCellPtr(scene.attacker.x, scene.attacker.y)->edgeLinks = 0;
    // Both sides get the same terrain, so the road is the one thing that can make their backdrops
    // differ in more than the side's letter.
    scene.attacker.terrain = scene.defender.terrain = 1;
    ScenePictures pictures = LoadScenePictures(scene, true);
    ASSERT_TRUE(pictures.attackerBackdrop && pictures.defenderBackdrop);
    // Compares a loaded backdrop with a file pixel by pixel. The sizes are checked first, which
    // keeps the loops inside both pictures.
    const auto same = [](DibImage& a, const char* file) {
        DibImage built((std::string(VELMORA_GAME_DIR) + "/realbg/" + file).c_str());
        if (!built.IsValid() || built.GetWidth() != a.GetWidth() || built.GetHeight() != a.GetHeight()) return false;
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x)
                if (*a.GetPixelPtr(x, y) != *built.GetPixelPtr(x, y)) return false;
        return true;
    };
    EXPECT_TRUE(same(*pictures.defenderBackdrop, "back001f.bmp"));
    // Shows that the plain and the road picture really differ; if they were equal, the check above
    // would prove nothing.
    EXPECT_FALSE(same(*pictures.defenderBackdrop, "back000f.bmp"));
    EXPECT_TRUE(same(*pictures.attackerBackdrop, "back000b.bmp"));
}

// A picture number past the drawn pictures and a terrain past the backdrops: grey stand-ins,
// nothing read outside an image.
TEST_F(BattleSceneImage, MissingPicturesAndBackdropsShowNeutralStandIns) {
    GetWeaponTable()[kTank].picture = 999;
    SceneState scene = Scene(4, 4);
    scene.defender.terrain = 60;
    // Zero is the other end of the range: terrain less one would be -1, which no backdrop has.
    scene.attacker.terrain = 0;
    ScenePictures pictures = LoadScenePictures(scene, true);
    EXPECT_EQ(pictures.attackerPicture, nullptr);
    ASSERT_NE(pictures.defenderBackdrop, nullptr) << "a terrain past 42 counts as the last backdrop";
    auto image = CreateSceneImage(nullptr);
    ComposeScene(nullptr, image.get(), pictures, scene);
    const POINT view = SceneViewOrigin(false);
    const POINT place = scene.attacker.places[0];
    const uint8_t standIn = *image->GetPixelPtr(view.x + place.x + 20, view.y + place.y + 20);
    EXPECT_NE(standIn, 0);
    EXPECT_NE(standIn, *pictures.attackerBackdrop->GetPixelPtr(place.x + 20, place.y + 20));
}

TEST_F(BattleSceneImage, ExplosionFramesBurstAndTheBackgroundComesBack) {
    SceneState scene = Scene(8, 6);
    ScenePictures pictures = LoadScenePictures(scene, false);
    auto image = CreateSceneImage(nullptr);
    ComposeScene(nullptr, image.get(), pictures, scene);
    const POINT view = SceneViewOrigin(true);
    // The blast place is relative to the defender's view, so the view origin is added to get a
    // point in the whole image.
    const POINT at{view.x + scene.defender.blasts[0].x + 20, view.y + scene.defender.blasts[0].y + 26};
    const uint8_t before = *image->GetPixelPtr(at.x, at.y);
    std::vector<SceneStep> steps = PlanSceneSteps(scene, false);
    DrawSceneStep(image.get(), pictures, scene, steps[0]); // frame 0: the flash in the middle
    EXPECT_NE(*image->GetPixelPtr(at.x, at.y), before);
    DrawSceneStep(image.get(), pictures, scene, steps[1]); // restored
    EXPECT_EQ(*image->GetPixelPtr(at.x, at.y), before);
    // A blast is seven frames with a restore between neighbours, 13 steps in all: frames at even
    // indexes, restores at odd ones. Index 12 is therefore frame 6, and no restore follows it.
    for (size_t i = 2; i < 13; ++i) DrawSceneStep(image.get(), pictures, scene, steps[i]);
    EXPECT_EQ(steps[12].frame, 6);
    EXPECT_NE(*image->GetPixelPtr(at.x, at.y + 16), *pictures.defenderBackdrop->GetPixelPtr(at.x - view.x, at.y + 16 - view.y))
        << "the last frame stays on the wreck";
}

// The scene run through the dialog on the platform clock.
class BattleSceneDialog : public TankBattleTest {};

// Compares two screenshots at the places given by SceneMarkerPlace, so a mark is recognised by a
// change there and not by its colour.
int MarkedIcons(const QImage& before, const QImage& after, bool defender) {
    return ChangedPlaces(ScreenPixels(before), ScreenPixels(after), SceneMarkerPlace, defender);
}

// Half a second still, two seconds after the fire sound, the explosions (five of 240 ms) and the
// marks (five of 100 ms), two seconds more: closed at 500 + 2000 + 1700 + 2000 = 6200 ms.
TEST_F(BattleSceneDialog, RunsFromTheStillPictureThroughTheExplosionsToItsClose) {
    // The steps capture by value, so the picture and the list are held by shared pointers; every
    // copy then writes to the same objects.
    auto still = std::make_shared<QImage>();
    auto seen = std::make_shared<std::vector<std::string>>();
    ScriptDialogStep([=](HWND dialog) {
        RECT client{};
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, kSceneWidth);
        EXPECT_EQ(client.bottom, kSceneHeight + 2);
        *still = ShownOnScreen(dialog);
        // The clock moves after the picture was taken, so the shot shows the still scene and no
        // explosion.
        AdvanceClock(500);
    });
    ScriptDialogStep([=](HWND) { AdvanceClock(2000); }); // the fire sound
    // The explosions: the clock moves by the smallest wait, so every frame is reached.
    for (int i = 0; i < 200; ++i)
        ScriptDialogStep([=](HWND dialog) {
            // Each pass looks first and moves the clock afterwards. The first difference from the
            // still picture is noted as the explosion, and the full set of marks is noted once,
            // because a list already ending in "marked" is not extended.
            const QImage now = ShownOnScreen(dialog);
            if (now != *still && seen->empty()) seen->push_back("explosion");
            if (MarkedIcons(*still, now, true) == 3 && MarkedIcons(*still, now, false) == 2 &&
                (seen->empty() || seen->back() != "marked"))
                seen->push_back("marked");
            AdvanceClock(16);
        });
    // The passes above cover 200 * 16 = 3200 ms, of which explosions and marks take about 1700.
    // The remaining 1500 are less than the final two seconds, so the dialog is still open here and
    // this step closes it.
    ScriptDialogStep([](HWND) { AdvanceClock(2000); });
    EXPECT_EQ(ShowRealFight(record_), 0);
    EXPECT_EQ(*seen, (std::vector<std::string>{"explosion", "marked"}));
}

TEST_F(BattleSceneDialog, AClickDuringTheExplosionsEndsItWith1AndAtAnyOtherTimeWith0) {
    // This click comes while the still picture is up, before any explosion, so the call answers 0.
    ScriptDialogStep([](HWND dialog) { SendMessage(dialog, WM_LBUTTONDOWN, 0, 0); });
    EXPECT_EQ(ShowRealFight(record_), 0);
    ScriptDialogStep([](HWND dialog) {
        UpdateWindow(dialog); // the still picture is shown: its half second starts
        AdvanceClock(500);
    });
    ScriptDialogStep([](HWND) { AdvanceClock(2000); });
    ScriptDialogStep([](HWND) { AdvanceClock(16); }); // the first frames
    ScriptDialogStep([](HWND dialog) { SendMessage(dialog, WM_LBUTTONDOWN, 0, 0); });
    EXPECT_EQ(ShowRealFight(record_), 1);
}

TEST_F(BattleSceneDialog, IsShownByTheBattleWhenTheSettingsAskForIt) {
    SetOption(kOptRealFightSw, 1);
    SetOption(kOptRealFightStatus, 0);
    ScriptDialogStep([](HWND dialog) { SendMessage(dialog, WM_LBUTTONDOWN, 0, 0); });
    ShowBattle(record_, 1, 2, 1);
    // No step is left over, which proves that the battle really opened the scene: a queued step is
    // used up only by a dialog.
    EXPECT_EQ(PendingDialogSteps(), 0u);
    SetActive(false, true);
    ScriptDialogStep([](HWND dialog) { SendMessage(dialog, WM_LBUTTONDOWN, 0, 0); });
    EXPECT_EQ(ShowRealFight(record_), 0);
    // The answer 0 alone could also come from a click, so the step still waiting is what shows
    // that no dialog was opened.
    EXPECT_EQ(PendingDialogSteps(), 1u) << "not shown while the main frame is inactive";
}

TEST_F(BattleSceneDialog, AFreeAttackerSlotEndsAtOnce) {
    BattleRecord record = record_;
    // A weapon of 0xFFFF marks a party slot as free. No dialog step is queued, as the call has to
    // return before showing anything.
    GetPartyTable()[record.attacker].weapon = 0xFFFF;
    EXPECT_EQ(ShowRealFightFromValues(nullptr, record.attacker, 5, 1, 1, record.defender, 5, 1, 1), 0);
}

} // namespace

namespace {

class BattleSceneTestDialog : public BattleDisplayTest {};

// The test dialog runs the scene with the typed weapons and puts the parties it borrowed back.
TEST_F(BattleSceneTestDialog, RunsTheSceneFromTypedValuesAndLeavesThePartiesAsTheyWere) {
    const uint16_t own = AddParty(1, kFighter, 1, 1, 7); // slot 0, a party of the game
    GetWeaponTable()[kTank].picture = 7;
    auto sceneShown = std::make_shared<bool>(false);
    ScriptDialogStep([=](HWND dialog) {
        SetDlgItemInt(dialog, 3563, kTank, FALSE);
        SetDlgItemInt(dialog, 3567, kFighter, FALSE);
        SetDlgItemInt(dialog, 3565, 4, FALSE);
        // Sent and not posted, so the scene opens and closes inside this call. The second scripted
        // step therefore runs in the middle of the first, and the checks below see the state after
        // the fight.
        SendMessage(dialog, WM_COMMAND, 3571, 0);
        char text[8] = {};
        GetDlgItemText(dialog, 3572, text, sizeof text);
        EXPECT_STREQ(text, "7") << "the attacker's picture number";
        EXPECT_TRUE(*sceneShown);
        // The second step saw a tank in slot 0 while the scene was open. Weapon and strength are
        // back now, so the slot was borrowed and restored.
        EXPECT_EQ(GetPartyTable()[own].weapon, kFighter);
        EXPECT_EQ(GetPartyTable()[own].strength, 7);
        EXPECT_EQ(GetPartyTable()[40].weapon, 0xFFFF);
        SendMessage(dialog, WM_CLOSE, 0, 0);
    });
    ScriptDialogStep([=](HWND scene) {
        *sceneShown = GetPartyTable()[0].weapon == kTank;
        // The click ends the inner scene; without it the command sent by the first step would not
        // return.
        SendMessage(scene, WM_LBUTTONDOWN, 0, 0);
    });
    ShowRealFightTest(nullptr);
    EXPECT_EQ(PendingDialogSteps(), 0u);
}

} // namespace
