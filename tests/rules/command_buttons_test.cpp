// The command buttons headless: the one table of their numberings, the enabling gate over the
// action predicates, and what pressing each kind of button does to the order in progress.
#include "rules/command_buttons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "rules/command_state.h"
#include "rules/flow_flags.h"
#include "rules/rule_dialogs.h"
#include "tests/rules/rule_seams.h"
#include "tests/rules/tiny_map.h"

namespace {

constexpr uint16_t kAbilityRepair = 0x0800;
constexpr uint16_t kAbilityBombSites = 0x1000;
constexpr uint16_t kSiteAttackKind = 11;
constexpr uint16_t kLargeCity = 28;
constexpr uint16_t kClassCarrier = 42;

TEST(CommandButtonTable, OneRowPerButtonTiesItsNumberings) {
    struct Place {
        int x, y;
    };
    const Place places[kCommandButtonCount] = {{7, 5},  {31, 5},  {7, 29},  {31, 29},  {7, 53}, {31, 53},
                                               {7, 77}, {31, 77}, {7, 101}, {31, 101}, {31, 125}};
    for (int n = 0; n < kCommandButtonCount; ++n) {
        const CommandButtonMapping& row = kCommandButtonMap[n];
        SCOPED_TRACE(row.controlId);
        EXPECT_EQ(row.button, n);
        EXPECT_EQ(row.controlId, 20041 + n);
        EXPECT_EQ(row.orderButton, row.controlId - 20040);
        EXPECT_EQ(row.pictureX, 22 * n);
        EXPECT_EQ(FindCommandButton(row.controlId), &row);
        // The pending command a button starts is its offset from 20040 (cancel starts none).
        if (row.controlId == IDC_CMD_CANCEL) {
            EXPECT_EQ(row.pending, kNoCommand);
        } else {
            EXPECT_EQ(row.pending, static_cast<uint32_t>(row.orderButton));
            EXPECT_EQ(CommandButtonIdForPending(row.pending), row.controlId);
        }
        const CommandButtonRecord& r = GetCommandButton(n);
        EXPECT_EQ(r.x, places[n].x);
        EXPECT_EQ(r.y, places[n].y);
        EXPECT_EQ(r.width, 22);
        EXPECT_EQ(r.height, 22);
    }
    EXPECT_EQ(FindCommandButton(20040), nullptr);
    EXPECT_EQ(FindCommandButton(20052), nullptr);
    EXPECT_EQ(CommandButtonIdForPending(kNoCommand), 0);
    EXPECT_EQ(CommandButtonIdForPending(11), 0);
}

TEST(CommandButtonTable, StatesOutsideTheTableAreIgnored) {
    SetButtonState(-1, kButtonEnabled);
    SetButtonState(kCommandButtonCount, kButtonEnabled);
    EXPECT_EQ(GetButtonState(-1), kButtonDisabled);
    EXPECT_EQ(GetButtonState(kCommandButtonCount), kButtonDisabled);
}

class CommandButtonsTest : public TinyMapTest {
  public:
    void SetUp() override {
        TinyMapTest::SetUp();
        SetNation(1, kControllerPerson);
        SetNation(2, kControllerComputer);
        GetCommandState() = CommandState{0xFFFF, 5, 255, 255, 255, 255, 255, 255, kSelectNothing, kNoCommand,
                                         0xFFFF, 5, 255, 255, 0};
        GetMoveProgress() = MoveProgress{};
        SetTargetMarking(0);
        SetComputerActing(0);
        for (int n = 0; n < kCommandButtonCount; ++n)
            SetButtonState(n, kButtonEnabled);
    }
    void TearDown() override {
        SetComputerActing(0);
        SetTargetMarking(0);
        TinyMapTest::TearDown();
    }

    // Picks `party` where it stands, as the move state does: state 1, its cell saved first.
    void Pick(uint16_t party) {
        PartyRecord& p = Party(party);
        const int x = p.x;
        const int y = p.y;
        CellRecord saved = Cell(x, y);
        SetSavedStartCell(saved);
        Cell(x, y).party = party;
        p.status = static_cast<uint16_t>(p.status | kPartyPicked);
        CommandState& cs = GetCommandState();
        cs.actingParty = party;
        cs.actingNation = GetPartyNation(party);
        cs.sourceX = cs.targetX = static_cast<uint16_t>(x);
        cs.sourceY = cs.targetY = static_cast<uint16_t>(y);
        cs.selection = kSelectParty;
    }
    // Every hex seen by nation 1 in every target class.
    void SeeAll() {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                for (uint16_t& mask : Cell(x, y).sightMask)
                    mask = 0x0F;
    }
    // An aircraft carrier of nation 1 with room for two at (2, 2), on which jets may land.
    uint16_t AddCarrier() {
        Weapon(kFrigate).classCode = kClassCarrier;
        Weapon(kFrigate).capacity = 2;
        Weapon(kJet).carriableBy = 0x01;
        return AddParty(1, kFrigate, 2, 2);
    }
    int MarkedHexes() {
        int marked = 0;
        for (int i = 0; i < kMapGrid * kMapGrid; ++i) marked += (GetViewCellTable()[i].flags & kViewTargetMark) != 0;
        return marked;
    }
    uint16_t State(int controlId) { return GetButtonState(controlId - IDC_CMD_BATTLE); }
};

TEST_F(CommandButtonsTest, APendingCommandLeavesOnlyArmamentChangeAndCancel) {
    const uint16_t tank = AddParty(1, kTank, 2, 2);
    AddParty(2, kTank, 3, 2);
    SeeAll();
    Pick(tank);
    UpdateCommandButtons();
    EXPECT_EQ(State(IDC_CMD_BATTLE), kButtonEnabled);

    GetCommandState().pending = kBattleCommand;
    SetButtonState(IDC_CMD_CANCEL - IDC_CMD_BATTLE, kButtonDisabled);
    UpdateCommandButtons();
    for (const CommandButtonMapping& row : kCommandButtonMap) {
        if (row.controlId == IDC_CMD_LOADOUT) continue;
        EXPECT_EQ(GetButtonState(row.button), kButtonDisabled) << row.controlId;
    }
    // Cancel is never recomputed: it keeps what it was given.
    SetButtonState(IDC_CMD_CANCEL - IDC_CMD_BATTLE, kButtonHighlighted);
    UpdateCommandButtons();
    EXPECT_EQ(State(IDC_CMD_CANCEL), kButtonHighlighted);
}

// A tank in an own large city beside an enemy: store is possible, and the other commands stay
// open only while the command hex held no other party before the tank came.
TEST_F(CommandButtonsTest, StoreWithAnotherPartyOnTheHexLeavesOnlyTheSiteCommands) {
    struct Case {
        const char* name;
        bool otherPartyBefore;
        uint16_t battle;
    };
    const Case cases[] = {
        {"hex held nobody", false, kButtonEnabled},
        {"hex held another own party", true, kButtonDisabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        AddSite(kLargeCity, 2, 2, 1);
        const uint16_t other = c.otherPartyBefore ? AddParty(1, kTruck, 2, 2) : kNoIndex;
        const uint16_t tank = AddParty(1, kTank, 2, 2);
        if (other == kNoIndex) Cell(2, 2).party = kNoIndex;
        else Cell(2, 2).party = other;
        AddParty(2, kTank, 3, 2);
        SeeAll();
        Pick(tank);
        UpdateCommandButtons();
        EXPECT_EQ(State(IDC_CMD_STORE), kButtonEnabled);
        EXPECT_EQ(State(IDC_CMD_BATTLE), c.battle);
        EXPECT_EQ(State(IDC_CMD_FIRE), kButtonDisabled);
        EXPECT_EQ(State(IDC_CMD_CANCEL), kButtonEnabled);
    }
}

// Which buttons the predicates open for each kind of party and site where it stands (cancel is
// left out: it keeps its state).
TEST_F(CommandButtonsTest, EachKindOfPartyAndSiteOpensItsOwnButtons) {
    constexpr uint16_t kPort = 31;
    constexpr uint16_t kAirport = 32;
    struct Case {
        const char* name;
        uint16_t weapon;
        uint16_t ability;
        uint16_t siteType; // 0: open ground
        uint16_t siteOwner;
        bool destroyed;
        std::vector<int> open;
    };
    const Case cases[] = {
        {"a tank on open ground", kTank, 0, 0, 0, false, {}},
        {"a tank in an own large city", kTank, 0, kLargeCity, 1, false, {IDC_CMD_STORE}},
        {"a jet on an own airport", kJet, 0, kAirport, 1, false, {IDC_CMD_STORE}},
        {"a jet on an own port", kJet, 0, kPort, 1, false, {}},
        {"a frigate in an own port", kFrigate, 0, kPort, 1, false, {IDC_CMD_STORE}},
        {"occupying rifles on an enemy city", kRifles, 0x01, kLargeCity, 2, false, {IDC_CMD_OCCUPY}},
        {"occupying rifles on a neutral city", kRifles, 0x01, kLargeCity, 0, false, {IDC_CMD_OCCUPY}},
        {"occupying rifles on an own city", kRifles, 0x01, kLargeCity, 1, false, {IDC_CMD_STORE}},
        {"engineers on an enemy city", kRifles, kAbilityRepair, kLargeCity, 2, false, {IDC_CMD_DESTROY}},
        {"engineers on an own destroyed city", kRifles, kAbilityRepair, kLargeCity, 1, true, {IDC_CMD_REPAIR}},
        {"transforming rifles on open ground", kRifles, 0x02, 0, 0, false, {IDC_CMD_TRANSFORM}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Weapon(c.weapon).ability = c.ability;
        Weapon(kRifles).transformsInto = kTank;
        if (c.siteType != 0) {
            const uint16_t site = AddSite(c.siteType, 2, 2, c.siteOwner);
            if (c.destroyed) Site(site).durability = 0;
        }
        const uint16_t party = AddParty(1, c.weapon, 2, 2);
        Cell(2, 2).party = kNoIndex;
        Pick(party);
        UpdateCommandButtons();
        for (const CommandButtonMapping& row : kCommandButtonMap) {
            if (row.controlId == IDC_CMD_CANCEL) continue;
            const bool open = std::find(c.open.begin(), c.open.end(), row.controlId) != c.open.end();
            EXPECT_EQ(GetButtonState(row.button), open ? kButtonEnabled : kButtonDisabled) << row.controlId;
        }
    }
}

// A mergeable tank beside a weakened one of its kind may merge; one with two loadouts stowed in
// an own city may change its armament, but only before it moves.
TEST_F(CommandButtonsTest, MergeBesideItsKindAndArmamentChangeInAnOwnSite) {
    Weapon(kTank).flags = 0x01;
    const uint16_t tank = AddParty(1, kTank, 2, 2);
    const uint16_t weak = AddParty(1, kTank, 3, 2);
    Party(weak).strength = 6;
    Pick(tank);
    UpdateCommandButtons();
    EXPECT_EQ(State(IDC_CMD_MERGE), kButtonEnabled);

    SetUp();
    Weapon(kTank).loadouts[2] = LoadoutRecord{{3, 0, 0, 0}, 4, 30};
    const uint16_t city = AddSite(kLargeCity, 2, 2, 1);
    const uint16_t stowed = AddParty(1, kTank, 2, 2);
    Cell(2, 2).party = kNoIndex;
    Site(city).parties[0] = stowed;
    Party(stowed).status = kPartyStowed;
    Pick(stowed);
    UpdateCommandButtons();
    EXPECT_EQ(State(IDC_CMD_LOADOUT), kButtonEnabled);
    EXPECT_EQ(State(IDC_CMD_STORE), kButtonEnabled);
    GetCommandState().selection = kSelectDestination;
    UpdateCommandButtons();
    EXPECT_EQ(State(IDC_CMD_LOADOUT), kButtonDisabled);
}

TEST_F(CommandButtonsTest, ADisabledButtonDoesNothing) {
    const uint16_t tank = AddParty(1, kTank, 2, 2);
    AddParty(2, kTank, 3, 2);
    SeeAll();
    Pick(tank);
    SetButtonState(IDC_CMD_BATTLE - IDC_CMD_BATTLE, kButtonDisabled);
    SetButtonState(IDC_CMD_STORE - IDC_CMD_BATTLE, kButtonDisabled);
    EXPECT_EQ(DoUnitCommand(IDC_CMD_BATTLE), 0);
    EXPECT_EQ(DoUnitCommand(IDC_CMD_STORE), 0);
    EXPECT_EQ(DoUnitCommand(20052), 0);
    EXPECT_EQ(GetCommandState().pending, kNoCommand);
    EXPECT_EQ(GetCommandState().selection, kSelectParty);
    EXPECT_EQ(GetTargetMarking(), 0);
    EXPECT_TRUE(Seams().calls.empty());
}

// While the computer acts battle runs even where its button was not enabled, but never for an
// order whose party dropped out or is not of the nation on move.
TEST_F(CommandButtonsTest, TheComputersBattleRunsOnlyForAPartyOfTheNationOnMove) {
    const uint16_t tank = AddParty(1, kTank, 2, 2);
    const uint16_t enemy = AddParty(2, kTank, 3, 2);
    SeeAll();
    SetComputerActing(1);
    SetButtonState(0, kButtonDisabled);

    Pick(enemy);
    EXPECT_EQ(DoUnitCommand(IDC_CMD_BATTLE), 0);
    GetCommandState().actingParty = 0xFFFF;
    EXPECT_EQ(DoUnitCommand(IDC_CMD_BATTLE), 0);
    EXPECT_EQ(GetCommandState().pending, kNoCommand);

    Party(enemy).status = 0;
    Cell(2, 2).party = tank;
    Pick(tank);
    EXPECT_EQ(DoUnitCommand(IDC_CMD_BATTLE), 1);
    EXPECT_EQ(GetCommandState().pending, kBattleCommand);
    EXPECT_EQ(GetTargetMarking(), 1);
    // No repaint of the command window while the computer acts.
    EXPECT_TRUE(CallsStartingWith("repaint command window").empty());
}

TEST_F(CommandButtonsTest, BattleAfterAMoveMarksTargetsAndHoldsThePartyAtTheTargetHex) {
    const uint16_t tank = AddParty(1, kTank, 2, 2);
    AddParty(2, kTank, 4, 2);
    SeeAll();
    Pick(tank);
    // The tank has walked to (3, 2).
    CommandState& cs = GetCommandState();
    cs.targetX = cs.afterX = 3;
    cs.targetY = cs.afterY = 2;
    cs.selection = kSelectDestination;
    SetSavedDestinationCell(Cell(3, 2));
    Party(tank).x = 3;
    EXPECT_EQ(PressCommandButton(1), 1);
    EXPECT_EQ(cs.pending, kBattleCommand);
    EXPECT_EQ(cs.selection, kSelectDestination);
    EXPECT_EQ(Cell(3, 2).party, tank);
    EXPECT_EQ(GetTargetMarking(), 1);
    EXPECT_EQ(CallsStartingWith("repaint command window").size(), 1u);
    EXPECT_FALSE(CallsStartingWith("redraw map").empty());
}

// Destroy in place (ability 0x0800) acts at once on the site the party stands on; a bomber
// (0x1000) only marks the adjacent sites and waits for a click on one.
TEST_F(CommandButtonsTest, DestroyActsAtOnceInPlaceAndWaitsForAClickWhenBombing) {
    Weapon(kRifles).ability = kAbilityRepair;
    const uint16_t site = AddSite(kLargeCity, 2, 2, 2);
    const uint16_t rifles = AddParty(1, kRifles, 2, 2);
    const uint16_t before = Site(site).durability;
    ASSERT_GT(before, 0);
    Pick(rifles);
    // Marks a bomber's predicate left on an earlier paint go when the command ends.
    GetViewCellTable()[5 * kMapGrid + 5].flags |= kViewTargetMark;
    SetTargetMarking(1);
    EXPECT_EQ(PressCommandButton(5), 1);
    EXPECT_LT(Site(site).durability, before);
    EXPECT_EQ(GetCommandState().selection, kSelectNothing);
    EXPECT_EQ(CallsStartingWith("relay order").size(), 1u);
    EXPECT_EQ(MarkedHexes(), 0);
    EXPECT_EQ(GetTargetMarking(), 0);

    SetUp();
    WeaponRecord& bomber = Weapon(kJet);
    bomber.ability = kAbilityBombSites;
    bomber.armaments[1].kind = kSiteAttackKind;
    bomber.armaments[1].range = 1;
    bomber.loadouts[1].ammo[1] = 2;
    const uint16_t target = AddSite(kLargeCity, 3, 2, 2);
    const uint16_t jet = AddParty(1, kJet, 2, 2);
    const uint16_t intact = Site(target).durability;
    Pick(jet);
    EXPECT_EQ(PressCommandButton(5), 1);
    EXPECT_EQ(GetCommandState().pending, kDestroyCommand);
    EXPECT_EQ(GetCommandState().selection, kSelectParty);
    EXPECT_EQ(GetTargetMarking(), 1);
    EXPECT_EQ(MarkedHexes(), 1);
    EXPECT_NE(GetViewCellTable()[2 * kMapGrid + 3].flags & kViewTargetMark, 0u);
    EXPECT_EQ(Site(target).durability, intact);
    EXPECT_TRUE(CallsStartingWith("relay order").empty());
}

TEST_F(CommandButtonsTest, StoreStowsThePartyAndGivesTheCellBackItsOccupant) {
    const uint16_t site = AddSite(kLargeCity, 2, 2, 1);
    const uint16_t tank = AddParty(1, kTank, 2, 2);
    Cell(2, 2).party = kNoIndex;
    Pick(tank);
    EXPECT_EQ(PressCommandButton(8), 1);
    EXPECT_NE(Party(tank).status & kPartyStowed, 0);
    EXPECT_EQ(Site(site).parties[0], tank);
    EXPECT_EQ(Cell(2, 2).party, kNoIndex);
    EXPECT_EQ(GetCommandState().selection, kSelectNothing);
    EXPECT_EQ(CallsStartingWith("relay order").size(), 1u);
}

// A carrier on the hex: a person chooses it in the dialog (a cancel changes nothing and shows
// the window again); the computer names it in the command state.
TEST_F(CommandButtonsTest, LoadTakesThePersonsChoiceOrTheComputersCarrier) {
    const uint16_t carrier = AddCarrier();
    const uint16_t jet = AddParty(1, kJet, 2, 2);
    Cell(2, 2).party = carrier;
    Pick(jet);

    Seams().dialogAnswers = {kDialogCancelled};
    EXPECT_EQ(PressCommandButton(9), 0);
    EXPECT_EQ(Party(jet).carrier, kNoIndex);
    EXPECT_EQ(GetCommandState().selection, kSelectParty);
    EXPECT_EQ(Seams().calls.back(), "command window 1");

    Seams() = RuleSeamLog{};
    Seams().dialogAnswers = {carrier};
    EXPECT_EQ(PressCommandButton(9), 1);
    EXPECT_EQ(Party(jet).carrier, carrier);
    EXPECT_EQ(Party(carrier).cargo[0], jet);
    EXPECT_EQ(Cell(2, 2).party, carrier);
    EXPECT_EQ(GetCommandState().selection, kSelectNothing);

    SetUp();
    const uint16_t ship = AddCarrier();
    const uint16_t plane = AddParty(1, kJet, 2, 2);
    Cell(2, 2).party = ship;
    Pick(plane);
    SetComputerActing(1);
    GetCommandState().targetParty = ship;
    EXPECT_EQ(PressCommandButton(9), 1);
    EXPECT_EQ(Party(plane).carrier, ship);
    EXPECT_TRUE(CallsStartingWith("dialog carrier").empty());
}

TEST_F(CommandButtonsTest, PressingRecomputesTheStatesBeforeActing) {
    const uint16_t tank = AddParty(1, kTank, 2, 2);
    Pick(tank);
    // Every state still reads enabled, but nothing is in reach of the tank.
    EXPECT_EQ(PressCommandButton(1), 0);
    EXPECT_EQ(State(IDC_CMD_BATTLE), kButtonDisabled);
    EXPECT_EQ(GetCommandState().pending, kNoCommand);
    EXPECT_EQ(PressCommandButton(0), 0);
    EXPECT_EQ(PressCommandButton(12), 0);
}

} // namespace
