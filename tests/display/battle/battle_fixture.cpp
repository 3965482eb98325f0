/*
 * Builds a small game world in the global tables for each test and takes it down again, and
 * supplies the parties, battle records and picture counts that the tests use. The base set-up has
 * to run before parties are added, because it allocates the arenas and marks the party slots free.
 * Parties go into the party table and onto the map cells, and a record then refers to them by slot
 * number. Time, activation and dialog answers are under the test's control, so a dialog moves on
 * only as its script says. The counting functions read pictures through a PixelAt, so faces drawn
 * in memory and window surfaces are judged alike.
 */
#include "battle_fixture.h"

#include <cstring>
#include <string>

#include "display/battle_face.h"
#include "display/category_icons.h"
#include "display/palettes.h"
#include "model/program_folder.h"
#include "model/terrain_table.h"
#include "platform/win_test_seams.h"
#include "platform/window_surface.h"
#include "platform/windows.h"
#include "shell/child_window_ids.h"
#include "shell/child_windows.h"
#include "shell/settings.h"

namespace {

void DefineWeapon(uint16_t index, const char* name, uint16_t targetClass, uint16_t classCode, uint16_t icon) {
    WeaponRecord& w = GetWeaponTable()[index];
    std::memset(&w, 0, sizeof w);
    // The name is copied without its end mark. The zeroed record supplies it, as long as the name
    // is shorter than the field.
    std::memcpy(w.name, name, std::strlen(name));
    w.targetClass = targetClass;
    w.moveType = targetClass == 0 ? 0 : 2;
    w.classCode = classCode;
    w.icon32 = icon;
    w.initialLoadout = 1;
    // Each armament is first set to 0xFFFF, and then slot 0 alone is given a real kind, so the
    // weapon has one armament of range 1, enough for parties on neighbouring cells.
    for (auto& armament : w.armaments) armament.kind = 0xFFFF;
    w.armaments[0].kind = 1;
    w.armaments[0].range = 1;
    for (auto& power : w.armaments[0].power) power = 30;
    for (auto& defence : w.defence) defence = 10;
    for (auto& sight : w.sight) sight = 3;
    // Loadout 1 is the one named by initialLoadout above and by AddParty, whose 5 rounds and 40
    // fuel match the figures here.
    w.loadouts[1] = LoadoutRecord{{5, 0, 0, 0}, 6, 40};
}

} // namespace

void BattleDisplayTest::SetUp() {
    SetScriptedAnswersOnly(TRUE);
    SetProgramFolder(VELMORA_GAME_DIR);
    ASSERT_EQ(AllocGameArenas(), 1);
    SetTerrainTypeTable(GetBuiltInTerrainTable());
    SetDataPath(PATH_WEAPON, std::string(VELMORA_GAME_DIR) + "/real");
    SetDataPath(PATH_BACKGROUND, std::string(VELMORA_GAME_DIR) + "/realbg");
    LoadGamePaletteFile(nullptr, (std::string(VELMORA_GAME_DIR) + "/ter32.bmp").c_str());
    ASSERT_EQ(LoadCategoryBitmap(), 1);
    DefineWeapon(kFighter, "fighter", 0, 1, 0);
    DefineWeapon(kTank, "tank", 2, 17, 8);
    // The whole grid is reset, not just the 8 by 8 map in its corner: cell (7, 7) gets terrain 1,
    // cell (8, 7) gets 0.
    for (int y = 0; y < kMapGrid; ++y)
        for (int x = 0; x < kMapGrid; ++x) {
            CellRecord& cell = *GetCellPtr(x, y);
            std::memset(&cell, 0, sizeof cell);
            cell.terrain = x < 8 && y < 8 ? 1 : 0;
            cell.siteOwner = kNoNation;
            cell.party = 0xFFFF;
            cell.site = 0xFFFF;
        }
    ClearParties();
    for (int n = 1; n <= kNationCount; ++n) {
        NationRecord& nation = GetNationTable()[n - 1];
        std::memset(&nation, 0, sizeof nation);
        nation.controller = n == 1 ? kControllerPerson : n == 2 ? kControllerComputer : kControllerAbsent;
        // Each nation has only its own bit, 1 for nation 1 and 2 for nation 2, so no two nations
        // share an alliance.
        nation.allianceMask = static_cast<uint16_t>(1u << (n - 1));
    }
    GetMapHeader()->mapSize = 8;
    GetMapHeader()->turn = 1;
    GetMapHeader()->turnLimit = 100;
    SetManualClock(TRUE, 1000);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "BattleDisplayTestFrame";
    RegisterClass(&wc);
    frame_ = CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                            nullptr, nullptr);
    SetChildWindow(WIN_MAIN, frame_);
    // This has to follow the window's creation, since SetActive passes on the frame's handle.
    SetActive(true, true);
    for (int option : {kOptRealFightSw, kOptRealFightStatus, kOptOtherRealFightSw}) SetOption(option, 0);
}

// The frame is taken out of the forced state and the window list before it is destroyed, so
// neither keeps a dead handle. The arenas go last.
void BattleDisplayTest::TearDown() {
    ClearDialogScript();
    ReleaseForcedActiveState();
    SetChildWindow(WIN_MAIN, nullptr);
    DestroyWindow(frame_);
    SetManualClock(FALSE);
    FreeCategoryBitmap();
    FreeGameArenas();
}

// A slot counts as free when its weapon is 0xFFFF. The other fields keep their old values until
// AddParty zeroes the record.
void BattleDisplayTest::ClearParties() {
    for (int u = 0; u < kPartyCount; ++u) GetPartyTable()[u].weapon = 0xFFFF;
}

uint16_t BattleDisplayTest::AddParty(int nation, uint16_t weapon, int x, int y, int strength) {
    // Each nation owns a block of kPartiesPerNation slots: nation 1 starts at 0, nation 2 at
    // kPartiesPerNation. The slot number therefore also tells the owner.
    const uint16_t first = static_cast<uint16_t>((nation - 1) * kPartiesPerNation);
    uint16_t u = first;
    while (GetPartyTable()[u].weapon != 0xFFFF) ++u;
    PartyRecord& p = GetPartyTable()[u];
    std::memset(&p, 0, sizeof p);
    std::snprintf(p.name, sizeof p.name, "party%d", u);
    p.weapon = weapon;
    p.strength = static_cast<uint16_t>(strength);
    p.x = static_cast<uint16_t>(x);
    p.y = static_cast<uint16_t>(y);
    p.loadout = 1;
    p.ammo[0] = 5;
    p.fuel = 40;
    p.morale = 20;
    p.carrier = 0xFFFF;
    for (auto& c : p.cargo) c = 0xFFFF;
    // The cell and the party must name each other, so the map is updated along with the position
    // stored above.
    GetCellPtr(x, y)->party = u;
    return u;
}

BattleRecord BattleDisplayTest::Record(uint16_t attacker, uint16_t defender, int attackerKills, int defenderKills) {
    BattleRecord r{};
    r.attacker = attacker;
    r.defender = defender;
    r.attackerTerrain = 1;
    r.targetTerrain = 1;
    r.distance = 1;
    r.orderedAttack = 1;
    // The kills go into two fields of each result. The other figures are fixed, so records differ
    // only in their parties and losses.
    r.attackerResult = CombatResult{40, 12, static_cast<uint16_t>(attackerKills), 38,
                                    static_cast<uint16_t>(attackerKills), 2, 1, 1, 1, 0, 1, 1};
    r.defenderResult = CombatResult{25, 14, static_cast<uint16_t>(defenderKills), 27,
                                    static_cast<uint16_t>(defenderKills), 3, 2, 1, 1, 0, 1, 1};
    return r;
}

// The platform's forced state and the program's own active flag are set together, so code that
// asks either one gets the same answer.
void BattleDisplayTest::SetActive(bool frameActive, bool appActive) {
    ForceActiveState(frameActive ? frame_ : nullptr, appActive ? TRUE : FALSE);
    SetAppActive(appActive ? 1 : 0);
}

void BattleDisplayTest::SetOption(int option, int value) { GetOptionFlags()[option] = static_cast<uint8_t>(value); }

void TankBattleTest::SetUp() {
    BattleDisplayTest::SetUp();
    // The order in which the two parties are added is not fixed by the language, but it does not
    // matter, as each nation fills its own slots.
    record_ = Record(AddParty(1, kTank, 2, 2, 8), AddParty(2, kTank, 3, 2, 6), 3, 2);
}

QImage ShownOnScreen(HWND window) {
    UpdateWindow(window);
    // A deep copy is needed because later paints change the surface, and the tests compare
    // pictures from different moments.
    return GetWindowSurface(window)->copy();
}

PixelAt ScreenPixels(const QImage& image) {
    // The image is captured by value, so the reader stays valid after the caller's picture is
    // gone.
    return [image](int x, int y) -> uint32_t { return image.pixel(x, y); };
}

int ChangedIconPlaces(const PixelAt& before, const PixelAt& after, bool defender) {
    return ChangedPlaces(before, after, StrengthIconPlace, defender);
}

int ChangedPlaces(const PixelAt& before, const PixelAt& after, PlaceOf place, bool defender) {
    int changed = 0;
    for (int i = 0; i < 10; ++i) {
        const POINT p = place(defender, i);
        // One differing pixel is enough, and both loops stop there. A place therefore counts once,
        // however much of it changed.
        bool differs = false;
        for (int y = 0; y < 16 && !differs; ++y)
            for (int x = 0; x < 16 && !differs; ++x) differs = before(p.x + x, p.y + y) != after(p.x + x, p.y + y);
        changed += differs ? 1 : 0;
    }
    return changed;
}

// The caller passes the white in the same form as its reader returns colours, since they are
// compared as plain numbers.
int FilledIconPlaces(const PixelAt& picture, uint32_t white, bool defender) {
    int filled = 0;
    for (int i = 0; i < 10; ++i) {
        const POINT p = StrengthIconPlace(defender, i);
        bool any = false;
        for (int y = 0; y < 16 && !any; ++y)
            for (int x = 0; x < 16 && !any; ++x) any = picture(p.x + x, p.y + y) != white;
        filled += any ? 1 : 0;
    }
    return filled;
}
