/*
 * Completes a map image after its sources are read, then tests that the game can be played on it.
 * FinishMapImage derives site values, site counts and HQ hexes from the placed sites and parties;
 * CheckBuiltMap reads those results, so it must run second. CanStandOn and SiteTakesWeapon answer
 * single placement questions and are asked earlier, while parties are being placed. Faults go
 * through FieldReader::Fail, so the first one found ends the check.
 */
#include "tools/databuild/map_checks.h"

#include <string>

#include "model/party_record.h"
#include "model/site_types.h"
#include "model/terrain_table.h"
#include "scenario/image_check.h"

namespace {

constexpr int kCapitalType = 27;
constexpr int kLastCityType = 30;
constexpr int kPortType = 31;
constexpr int kAirportType = 32;
constexpr int kMissileBaseType = 38;
constexpr int kTunnelType = 40;
constexpr int kFortressType = 41;
constexpr int kFirstBuiltInWeapon = 583;
constexpr int kFortressWeapon = 590;
constexpr uint16_t kHqClass = 49;
constexpr int kShoal = 5, kShallowSea = 6, kRiver = 7, kDeepRiver = 8;
constexpr uint16_t kNoFuelLoss = 0x10;
constexpr uint16_t kFortressEntry = 0x20;

// Both the "none" and the "absent" controller mean that a nation takes no part.
bool Playing(const NationRecord& nation) {
    return nation.controller != kControllerNone && nation.controller != kControllerAbsent;
}

// `other` counts from 1 and must not be 0, since the shift uses other - 1: nation 2 is bit 1,
// value 2.
bool AlliedWith(const NationRecord& nation, int other) {
    const unsigned mask = nation.allianceMask;
    return (mask & (1u << (other - 1))) != 0;
}

std::string Hex(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

bool IsRiver(int terrain) { return terrain == kRiver || terrain == kDeepRiver; }

// Every three hexes that touch one another are two neighbours of a row and the hex both touch
// in the row above or below; where all three are river the river runs wider than one hex.
void CheckRiversRunSingle(const MapImage& image, const FieldReader& reader, const SourcePlace& place) {
    const int n = image.mapHeader.mapSize;
    const auto river = [&](int x, int y) { return IsRiver(image.cells[y * kMapGrid + x].terrain); };
    // Testing each pair of neighbours in a row with the hex above and the hex below covers both
    // kinds of triangle, so no other combination needs a look.
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x + 1 < n; ++x) {
            if (!river(x, y) || !river(x + 1, y)) continue;
            for (const int row : {y - 1, y + 1}) {
                // Odd rows stand half a hex to the east, so the shared neighbour shifts with the
                // row: the pair x 2 and 3 touches column 3 above and below when y is 1, but column
                // 2 when y is 2.
                const int column = x + (y & 1);
                if (row < 0 || row >= n || column >= n || !river(column, row)) continue;
                reader.Fail(place, "row " + std::to_string(y), "the river hexes " + Hex(x, y) + ", " + Hex(x + 1, y) +
                                                                 " and " + Hex(column, row) +
                                                                 " touch one another; a river runs one hex wide");
            }
        }
    }
}

// The condition dialog starts a game only with a person's nation and one more nation in play,
// and a nation of the computer is in play only while it holds a capital: the nation a person
// plays needs another nation with a capital.
void CheckGameCanStart(const MapImage& image, const FieldReader& reader, const SourcePlace& place) {
    // Indexed by nation number, so entry 0 stays unused; a capital owned by nobody is not
    // recorded.
    bool capital[kNationCount + 1] = {};
    for (const SiteRecord& site : image.sites) {
        if (site.type == kCapitalType && site.owner >= 1 && site.owner <= kNationCount) capital[site.owner] = true;
    }
    for (int a = 1; a <= kNationCount; ++a) {
        if (image.nations[a - 1].controller != kControllerPerson) continue;
        bool other = false;
        // The other nation must both take part and hold a capital. An ally counts as well, since
        // alliances are not looked at here.
        for (int b = 1; b <= kNationCount; ++b) other = other || (b != a && Playing(image.nations[b - 1]) && capital[b]);
        if (!other) {
            reader.Fail(place, "nation " + std::to_string(a), "a person plays it, but no other nation holds a capital, so "
                                                              "the game cannot start (the computer plays only with one)");
        }
    }
}

} // namespace

bool CanStandOn(const WeaponRecord& weapon, int terrain) {
    // The range test comes before the table lookup. Terrain 0, which fills the cells outside the
    // map, takes no party.
    if (terrain <= 0 || terrain >= kTerrainTypeCount) return false;
    const int m = weapon.moveType;
    const uint16_t cost = GetBuiltInTerrainTable()[terrain].moveCost[m];
    // Movement types 0 and 1 skip the ability tests below; the entry cost alone decides.
    if (m <= 1) return cost != kImpassable;
    // Water a ship or a ground party enters only with the matching ability.
    const struct { int terrain; uint16_t ability; } kWater[] = {
        {kShoal, 0x40}, {kShallowSea, 0x20}, {kDeepRiver, 0x10}, {kRiver, 0x80}};
    for (const auto& water : kWater) {
        // Types 2 to 5 need the ability for all four waters. From type 6 on, terrain 7 is left to
        // the entry cost, while 5, 6 and 8 still need their ability bit.
        const bool rule = m >= 6 ? water.terrain != kRiver : true;
        if (rule && terrain == water.terrain && (weapon.ability & water.ability) == 0) return false;
    }
    return cost != kImpassable;
}

bool SiteTakesWeapon(int type, const WeaponRecord& weapon) {
    const int c = weapon.targetClass;
    // Types 27 to 30 share one rule: target classes 1, 2 and 5 enter, and so does a weapon of
    // another class whose handling word has bit 0x10.
    if (type >= kCapitalType && type <= kLastCityType) {
        return (weapon.handling & kNoFuelLoss) != 0 || c == 1 || c == 2 || c == 5;
    }
    switch (type) {
    case kPortType: return c == 3 || c == 4 || c == 5;
    case kAirportType: return c == 0 || c == 1 || c == 5;
    case kTunnelType: return c == 2;
    // A fortress goes by the weapon's carriableBy bit 0x20, not by its target class.
    case kFortressType: return (weapon.carriableBy & kFortressEntry) != 0;
    // Types not listed take nobody, a missile base (38) among them.
    default: return false;
    }
}

// Must run once per image, on counters that start at zero, because the site counts are added up in
// place. Parties have to be placed before it, as the HQ search reads them.
void FinishMapImage(MapImage& image, const WeaponTable& weapons) {
    MapHeader& header = image.mapHeader;
    const uint16_t n = header.mapSize;
    header.turn = 1;
    header.nationOnMove = 1;
    header.viewingNation = 1;
    header.productionChoice = 1;
    header.briefingView[2] = header.briefingView[3] = n;
    // The rows are read throughout the loop, so the table stays locked until the loop has ended.
    const SiteTypeRecord* rows = LockSiteTypeTable();
    for (int i = 0; i < kSiteCount; ++i) {
        SiteRecord& site = image.sites[i];
        // An unused slot has no type to index the table with, so it is skipped before the row is
        // taken.
        if (site.type == kNoIndex) continue;
        const SiteTypeRecord& row = rows[site.type - kFirstSiteType];
        for (int c = 0; c < 6; ++c) site.sightRange[c] = row.sightRange[c];
        ApplySiteTypeRow(site, row);
        if (site.type == kMissileBaseType || site.type == kFortressType) {
            // A missile base picks its weapon by variant: variant 2 gives 583 + 2 = 585, and
            // variants 0 to 6 end at 589, just below the fortress weapon 590.
            const int w = site.type == kFortressType ? kFortressWeapon : kFirstBuiltInWeapon + site.variant;
            const WeaponRecord& builtIn = weapons.records[static_cast<size_t>(w)];
            const LoadoutRecord& loadout = builtIn.loadouts[builtIn.initialLoadout];
            for (int a = 0; a < 4; ++a) site.builtInAmmo[a] = static_cast<uint8_t>(loadout.ammo[a] & 0xFF);
        }
        // Sites of owner 0 count as in play here but enter no nation's own count below.
        if (site.owner <= kNationCount) ++header.sitesInPlay[site.type - kFirstSiteType];
        if (site.owner >= 1 && site.owner <= kNationCount) {
            NationRecord& owner = image.nations[site.owner - 1];
            ++owner.sitesOwned[site.type - kFirstSiteType];
            if (site.type == kCapitalType) {
                // Where a nation holds several capitals, the last one in site order becomes its HQ
                // hex.
                owner.hqX = site.x;
                owner.hqY = site.y;
            }
        }
    }
    ReleaseSiteTypeTable();
    for (int nation = 0; nation < kNationCount; ++nation) {
        NationRecord& record = image.nations[nation];
        // The HQ party is just a fallback: a hex set from a capital stops the loop at once, and
        // otherwise the first party of class 49 in slot order ends it.
        for (int slot = 0; slot < kPartiesPerNation && record.hqX == kNoIndex; ++slot) {
            const PartyRecord& party = image.parties[nation * kPartiesPerNation + slot];
            if (party.weapon != kNoIndex && weapons.records[party.weapon].classCode == kHqClass) {
                record.hqX = party.x;
                record.hqY = party.y;
            }
        }
    }
}

// Expects an image that FinishMapImage has completed, since the HQ test reads hqX. Structure is
// checked first, then parties, then each nation's terms, which need the party and site summaries
// gathered before them.
void CheckBuiltMap(const MapImage& image, const FieldReader& reader, const SourcePlace& place) {
    const int n = image.mapHeader.mapSize;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const CellRecord& cell = image.cells[y * kMapGrid + x];
            // The reading of site lines makes sure that a site matches its row; this is the other
            // direction, a site letter in a row that no site line claimed.
            if (cell.terrain >= kFirstSiteType && cell.site == kNoIndex) {
                reader.Fail(place, "site", "the row shows site type " + std::to_string(cell.terrain) + " at " + Hex(x, y) +
                                               ", but no site line places it");
            }
        }
    }
    CheckRiversRunSingle(image, reader, place);
    CheckGameCanStart(image, reader, place);
    bool keySite[kNationCount + 1] = {};
    bool target[kNationCount + 1] = {};
    bool survivor[kNationCount + 1] = {};
    for (const SiteRecord& site : image.sites) {
        // A key site of owner 0 lands in entry 0, which the nation loop does not read, so it
        // cannot satisfy a "keysites" victory.
        if (site.type != kNoIndex && site.keySite != 0 && site.owner <= kNationCount) keySite[site.owner] = true;
    }
    for (int p = 0; p < kPartyCount; ++p) {
        const PartyRecord& party = image.parties[p];
        if (party.weapon == kNoIndex) continue;
        // A party's nation follows from its slot: the first kPartiesPerNation slots belong to
        // nation 1, the next ones to nation 2.
        const int owner = p / kPartiesPerNation + 1;
        if (!Playing(image.nations[owner - 1])) {
            reader.Fail(place, "party nation", "party " + std::to_string(p) + " belongs to nation " +
                                                   std::to_string(owner) + ", which takes no part");
        }
        target[owner] = target[owner] || party.targetOrSite != 0;
        survivor[owner] = survivor[owner] || party.mustSurvive != 0;
    }
    for (int a = 1; a <= kNationCount; ++a) {
        const NationRecord& nation = image.nations[a - 1];
        if (!Playing(nation)) continue;
        const std::string field = "nation " + std::to_string(a);
        bool enemyKeySite = false, enemyTarget = false;
        for (int b = 1; b <= kNationCount; ++b) {
            // Nations that take no part are left out, so neither their key sites nor their
            // alliance masks matter.
            if (b == a || !Playing(image.nations[b - 1])) continue;
            const bool ab = AlliedWith(nation, b);
            if (ab != AlliedWith(image.nations[b - 1], a)) {
                reader.Fail(place, field + " allies", "allied with nation " + std::to_string(b) + ", which is not allied with it");
            }
            enemyKeySite = enemyKeySite || (!ab && keySite[b]);
            enemyTarget = enemyTarget || (!ab && target[b]);
        }
        if (nation.hqX == kNoIndex) reader.Fail(place, field, "plays, but has neither a capital nor an HQ party (class 49)");
        // At least one victory word is required, whereas defeat conditions may be 0.
        if (nation.victoryConditions == 0) reader.Fail(place, field + " victory", "none given");
        // Bits 2 and 4 need something an enemy owns, and an enemy is a playing nation that is not
        // allied. Bit 1, capitals, has no such test here.
        if ((nation.victoryConditions & 2) != 0 && !enemyKeySite) {
            reader.Fail(place, field + " victory", "keysites, but no enemy holds a key site");
        }
        if ((nation.victoryConditions & 4) != 0 && !enemyTarget) {
            reader.Fail(place, field + " victory", "targets, but no enemy party is a target");
        }
        if ((nation.defeatConditions & 1) != 0 && !survivor[a]) {
            reader.Fail(place, field + " defeat", "survivors, but none of its parties must survive");
        }
    }
    ImageProblems problems;
    // The general image check comes last, so that the tests above can name the source field first.
    // It reports one problem and counts the rest: three problems end in "(and 2 more)".
    if (!CheckMapImage(image, &problems)) {
        const std::string more = problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : "";
        reader.Fail(place, "image check", problems.front() + more);
    }
}
