/*
 * Builds one small, consistent map image in memory, wraps it as a game image, and supplies the
 * temporary folder, byte file and snapshot helpers. The map is made in a fixed order: everything
 * is cleared, cells, sites and parties get their empty markers, and only then are the few real
 * sites and parties placed over them. The two placing helpers write a record and the cell that
 * names it together, so that both sides agree.
 */
#include "tests/scenario/image_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "model/game_arenas.h"
#include "model/party_record.h"

namespace {

void PlaceSite(MapImage& m, int index, uint16_t type, uint16_t owner, uint16_t x, uint16_t y) {
    SiteRecord& s = m.sites[index];
    s.type = type;
    s.owner = owner;
    s.x = x;
    s.y = y;
    s.capacity = 6;
    s.durability = 10;
    // Rows are 64 cells long, so the capital at (3, 4) lands in cell 4 * 64 + 3 = 259. The checker
    // compares a site's type with its cell's terrain, so both are set from the same value.
    CellRecord& c = m.cells[y * kMapGrid + x];
    c.terrain = type;
    c.siteOwner = owner;
    c.site = static_cast<uint16_t>(index);
}

PartyRecord& MakeParty(MapImage& m, int index, uint16_t weapon, uint16_t x, uint16_t y) {
    PartyRecord& p = m.parties[index];
    std::memset(&p, 0, sizeof p);
    std::memcpy(p.name, "TEST PARTY", 10);
    p.weapon = weapon;
    p.strength = 10;
    p.x = x;
    p.y = y;
    p.fuel = 50;
    p.morale = 30;
    // Index 0 is a real party, so zeroed links would all point at it; they are set to the empty
    // marker instead.
    for (uint16_t& c : p.cargo) c = kNoIndex;
    p.carrier = kNoIndex;
    p.destinationOrTarget = kNoIndex;
    p.destX = kNoIndex;
    p.destY = kNoIndex;
    // A party off the map is named by no cell, and its off-map position must not be used as a cell
    // index.
    if (x < kMapGrid) m.cells[y * kMapGrid + x].party = static_cast<uint16_t>(index);
    return p;
}

} // namespace

std::unique_ptr<MapImage> MakeSmallMap() {
    using namespace fixture;
    auto m = std::make_unique<MapImage>();
    std::memset(m.get(), 0, sizeof(MapImage));
    std::memcpy(m->header.magic, kFileMagic[kMapFile], 8);
    std::strcpy(m->comments.texts[0], "A small test map");

    MapHeader& h = m->mapHeader;
    std::strcpy(h.title, "Small map");
    h.turnLimit = 30;
    h.turn = 3;
    h.nationOnMove = 2;
    h.fogOfWar = 1;
    // Half the grid's width, which leaves hexes such as (40, 3) that are on the grid but outside
    // the map.
    h.mapSize = 32;
    h.gameStarted = 1;
    h.phase = 5;
    h.viewingNation = 2;
    h.scenarioNumber = 3;
    h.productionChoice = 1;

    const uint16_t controllers[4] = {kControllerPerson, kControllerComputer, kControllerAbsent, kControllerNone};
    for (uint16_t n = 0; n < kNationCount; ++n) {
        NationRecord& r = m->nations[n];
        std::snprintf(r.name, sizeof r.name, "NATION %u", n + 1u);
        r.controller = controllers[n];
        r.computerLevel = 2;
        r.allianceMask = static_cast<uint16_t>(1u << n);
        r.musicIndex = static_cast<uint16_t>(3 - n);
        r.partySlotsInUse = 200;
        r.funds = 5000 + n;
        r.marketRate = 100;
        r.productType = 10;
        r.victoryConditions = 1;
        r.hqX = kOffMap;
        r.hqY = kOffMap;
    }

    // Must run before the sites and parties are placed, or it would wipe their entries. Zero
    // cannot stand for empty here, as it names site 0 and party 0.
    for (CellRecord& c : m->cells) {
        c.terrain = kPlainTerrain;
        c.siteOwner = kNoNation;
        c.party = kNoIndex;
        c.site = kNoIndex;
    }
    for (SiteRecord& s : m->sites) {
        s.type = kNoIndex;
        s.owner = kNoNation;
        for (uint16_t& p : s.parties) p = kNoIndex;
    }
    PlaceSite(*m, kCapital, 27, 1, 3, 4);
    PlaceSite(*m, kPort, 31, 2, 10, 12);
    PlaceSite(*m, kMissileBase, 38, 0, 20, 5);
    m->sites[kMissileBase].variant = 2;
    m->sites[kPort].parties[0] = kStowed;

    // The weapon word marks a slot as free, so it is set in every slot before four of them are
    // filled.
    for (PartyRecord& p : m->parties) p.weapon = kNoIndex;
    MakeParty(*m, kTank, 5, 3, 4);
    PartyRecord& ship = MakeParty(*m, kShip, 100, 5, 5);
    ship.cargo[0] = kPassenger;
    ship.cargoCount = 1;
    ship.status = kPartyCarrying;
    PartyRecord& passenger = MakeParty(*m, kPassenger, 7, kOffMap, kOffMap);
    passenger.carrier = kShip;
    passenger.status = kPartyCarried;
    PartyRecord& stowed = MakeParty(*m, kStowed, 9, 10, 12);
    // MakeParty has just named the stowed party in its hex's cell. A stowed party keeps the port's
    // hex but is listed by the port, so the cell is emptied again.
    m->cells[12 * kMapGrid + 10].party = kNoIndex;
    stowed.status = kPartyStowed;

    for (PlaceLabelRecord& l : m->placeLabels) {
        l.value = kNoIndex;
        l.anchorX = kNoIndex;
        l.anchorY = kNoIndex;
    }
    std::strcpy(m->placeLabels[0].name, "Capital");
    m->placeLabels[0].anchorX = 3;
    m->placeLabels[0].anchorY = 4;
    m->cellExtra.cells[77] = 9;
    return m;
}

std::unique_ptr<GameImage> MakeSmallGame() {
    auto g = std::make_unique<GameImage>();
    std::memset(g.get(), 0, sizeof(GameImage));
    std::memcpy(&g->map, MakeSmallMap().get(), sizeof(MapImage));
    std::memcpy(g->map.header.magic, kFileMagic[kGameFile], 8);
    g->map.header.kind = 4;
    g->map.header.writtenByHeader = 1;
    // Turn 3 is the map's current turn. The incomes run 400, 800, 1200 and 1600, so no two nations
    // share a value.
    for (int n = 0; n < kNationCount; ++n) g->turnStats[n * kTurnStatsTurns + 3].income = 400 * (n + 1);
    return g;
}

TempFolder::TempFolder() {
    char pattern[] = "/tmp/velmora-files-XXXXXX";
    // mkdtemp replaces the six X characters in place, which is why the pattern is a writable
    // array.
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
}

TempFolder::~TempFolder() {
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void WriteBytes(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins the regions end to end in a fixed order, so two snapshots can be compared with a plain ==.
// The arenas have to be allocated before the call.
std::vector<uint8_t> SnapshotLiveState() {
    std::vector<uint8_t> all;
    auto add = [&all](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        all.insert(all.end(), b, b + n);
    };
    add(LockArenaA(), arena::kSizeA);
    add(LockArenaB(), arena::kSizeB);
    add(GetMapComments(), sizeof(MapComments));
    add(GetWorkBuffer(), arena::kWorkBufferSize);
    return all;
}
