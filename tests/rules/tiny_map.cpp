/*
 * Builds the small game that the rule tests run on, directly in the game's own tables. SetUp
 * allocates those tables, resets the seam log, defines the weapons and lays an empty 8 x 8 map,
 * and TearDown frees the tables again. MakeMap wipes cells, sites, parties, nations and header but
 * leaves the weapons, so a test may call it again for another size and must then place its
 * nations, sites and parties anew. The helpers that place things keep a record and the cell it
 * stands on in step, because the rules read both.
 */
#include "tests/rules/tiny_map.h"

#include <cstring>

#include "model/site_types.h"
#include "model/terrain_table.h"
#include "tests/rules/rule_seams.h"

void TinyMapTest::SetUp() {
    // Without the tables the lines below would write to memory that is not there. A fatal failure
    // in SetUp also keeps the test body from running.
    ASSERT_EQ(AllocGameArenas(), 1);
    SetTerrainTypeTable(GetBuiltInTerrainTable());
    Seams() = RuleSeamLog{};
    DefineWeapon(kJet, "jet", 0, 0);
    DefineWeapon(kHeli, "heli", 1, 1);
    DefineWeapon(kTank, "tank", 2, 2);
    DefineWeapon(kTruck, "truck", 3, 2);
    DefineWeapon(kRifles, "rifles", 4, 2);
    DefineWeapon(kHovercraft, "hovercraft", 5, 3);
    DefineWeapon(kFrigate, "frigate", 6, 3);
    DefineWeapon(kSubmarine, "submarine", 7, 4);
    // These weapon indexes, 583 to 590, lie apart from the eight mobile ones and all get the same
    // values.
    for (uint16_t w = kMissileBaseWeapon; w <= kFortressWeapon; ++w)
        DefineWeapon(w, "built-in", 4, 2);
    MakeMap(8, 1);
}

void TinyMapTest::TearDown() {
    FreeGameArenas();
}

void TinyMapTest::DefineWeapon(uint16_t index, const char* name, uint16_t moveType, uint16_t targetClass) {
    WeaponRecord& w = Weapon(index);
    std::memset(&w, 0, sizeof w);
    // The terminating zero is not copied; it comes from the memset above, so a name must be
    // shorter than its field.
    std::memcpy(w.name, name, std::strlen(name));
    w.moveType = moveType;
    w.targetClass = targetClass;
    w.classCode = 17;
    // The price and value depend on the index, so a mix-up of two weapons shows: the tank (3)
    // costs 13 and is worth 103.
    w.price = static_cast<uint16_t>(10 + index);
    w.partyValue = static_cast<uint16_t>(100 + index);
    // Only loadout 1 is filled in below. The others stay zero, and a party given one of them would
    // have neither ammunition nor fuel.
    w.initialLoadout = 1;
    for (int c = 0; c < 6; ++c)
        w.sight[c] = 2;
    for (int j = 0; j < 4; ++j)
        w.armaments[j].kind = 0xFFFF;
    w.armaments[0].kind = 1;
    w.armaments[0].range = 1;
    for (int c = 0; c < 6; ++c)
        w.armaments[0].power[c] = 10;
    w.loadouts[1] = LoadoutRecord{{5, 0, 0, 0}, 6, 40};
}

void TinyMapTest::MakeMap(int n, uint16_t terrain) {
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            CellRecord& cell = Cell(x, y);
            std::memset(&cell, 0, sizeof cell);
            cell.terrain = x < n && y < n ? terrain : 0;
            // Zero is a valid nation-table, party or site value to the rules' lookups by index, so
            // clearing the record is not enough: empty references need their own markers.
            cell.siteOwner = kNoNation;
            cell.party = kNoIndex;
            cell.site = kNoIndex;
        }
    }
    for (int s = 0; s < kSiteCount; ++s) {
        std::memset(&Site(static_cast<uint16_t>(s)), 0, sizeof(SiteRecord));
        Site(static_cast<uint16_t>(s)).type = kNoIndex;
        for (int i = 0; i < 16; ++i)
            Site(static_cast<uint16_t>(s)).parties[i] = kNoIndex;
    }
    for (int u = 0; u < kPartyCount; ++u) {
        std::memset(&Party(static_cast<uint16_t>(u)), 0, sizeof(PartyRecord));
        Party(static_cast<uint16_t>(u)).weapon = kNoIndex;
    }
    for (int nation = 1; nation <= kNationCount; ++nation) {
        std::memset(&Nation(nation), 0, sizeof(NationRecord));
        Nation(nation).controller = kControllerAbsent;
        // All of a nation's slots count as in use, so a party is taken into account wherever it is
        // added.
        Nation(nation).partySlotsInUse = kPartiesPerNation;
    }
    MapHeader& header = Header();
    header.mapSize = static_cast<uint16_t>(n);
    header.turn = 1;
    header.turnLimit = 100;
    header.nationOnMove = 1;
    header.fogOfWar = 0;
}

void TinyMapTest::SetNation(int nation, uint16_t controller, uint16_t allies) {
    Nation(nation).controller = controller;
    // Nation n has bit n - 1. SetNation(1, kind, 0x2) therefore stores 0x3: itself and nation 2.
    Nation(nation).allianceMask = static_cast<uint16_t>(allies | (1u << (nation - 1)));
}

uint16_t TinyMapTest::AddSite(uint16_t type, int x, int y, uint16_t owner) {
    // The first site added after MakeMap gets index 0. The table must still have a free slot.
    uint16_t s = 0;
    while (Site(s).type != kNoIndex)
        ++s;
    // The row is read through a reference into the locked table, so everything taken from it has
    // to be copied before the release. The type must not be below kFirstSiteType.
    const SiteTypeRecord& row = LockSiteTypeTable()[type - kFirstSiteType];
    SiteRecord& site = Site(s);
    site.type = type;
    site.owner = owner;
    site.x = static_cast<uint16_t>(x);
    site.y = static_cast<uint16_t>(y);
    for (int c = 0; c < 6; ++c)
        site.sightRange[c] = row.sightRange[c];
    ApplySiteTypeRow(site, row);
    ReleaseSiteTypeTable();
    Cell(x, y).terrain = type;
    Cell(x, y).site = s;
    Cell(x, y).siteOwner = owner;
    return s;
}

uint16_t TinyMapTest::AddParty(int nation, uint16_t weapon, int x, int y) {
    // Each nation owns a block of kPartiesPerNation slots, so nation 1 starts at 0 and nation 2 at
    // kPartiesPerNation. The block must still have a free slot.
    uint16_t u = static_cast<uint16_t>((nation - 1) * kPartiesPerNation);
    while (Party(u).weapon != kNoIndex)
        ++u;
    PartyRecord& party = Party(u);
    const WeaponRecord& w = Weapon(weapon);
    std::memcpy(party.name, w.name, sizeof party.name);
    party.weapon = weapon;
    party.strength = 10;
    party.x = static_cast<uint16_t>(x);
    party.y = static_cast<uint16_t>(y);
    party.loadout = w.initialLoadout;
    for (int j = 0; j < 4; ++j)
        party.ammo[j] = w.loadouts[w.initialLoadout].ammo[j];
    party.fuel = w.loadouts[w.initialLoadout].fuel;
    party.morale = 30;
    for (int i = 0; i < kMaxCargo; ++i)
        party.cargo[i] = kNoIndex;
    party.carrier = kNoIndex;
    party.destX = kNoIndex;
    party.destY = kNoIndex;
    // A place off the grid gives a party that no cell names. When several parties share a hex, the
    // cell names the one added last.
    if (x < kMapGrid && y < kMapGrid)
        Cell(x, y).party = u;
    return u;
}

ReachQuery TinyMapTest::Query(uint16_t weapon, int x, int y, int points, int nation) {
    // The query points at the game's single reach grid and queue, so the next search overwrites
    // the result. Read it through Reach before running another.
    ReachQuery query{};
    query.grid = GetReachGrid();
    query.queue = GetReachQueueBuffer();
    query.startX = static_cast<uint16_t>(x);
    query.startY = static_cast<uint16_t>(y);
    query.weapon = &Weapon(weapon);
    query.movePoints = static_cast<int16_t>(points);
    query.nation = static_cast<uint16_t>(nation);
    return query;
}
