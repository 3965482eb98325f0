/*
 * Walks a whole MapImage and reports values out of range and tables that disagree with each other.
 * CheckMapImage takes the header first, then nations, sites, cells, labels and parties, and last
 * the carrier and stowing links. Two objects go along: Findings decides whether a problem ends the
 * walk or is only listed, and PartyLinks is filled by the site and carrier checks for later ones
 * to read. When problems are listed, the checks run on past bad values, so a value used as an
 * index is tested again before the lookup.
 */
#include "scenario/image_check.h"

#include <cstdarg>
#include <cstdio>

#include "model/party_record.h"
#include "model/site_types.h"
#include "model/weapon_records.h"
#include "rules/economy_limits.h"
#include "scenario/scenario_titles.h"

namespace {

constexpr int kLastTerrain = kTerrainTypeCount - 1;            // 42
constexpr int kLastSiteType = kFirstSiteType + kSiteTypeCount - 1;
constexpr int kMaxTurnLimit = kTurnStatsTurns - 1;             // 100
constexpr int kMaxStrength = 10;
constexpr int kMaxExperience = 250;
constexpr int kMaxMorale = 30;
constexpr int kLastController = kControllerNetSlot3;
constexpr int kLastProductType = 22;
constexpr int kLastScenario = 13;
constexpr int kMaxFunds = 9999999;
constexpr int kSiteVariants = kWeaponCount - 583;              // built-in weapons 583 + variant
constexpr uint16_t kLegacyNoSite = 255;                        // "no site" on plain terrain
// CheckPartyFields reports any used party with a flag outside this mask, so a new status flag has
// to be added here too.
constexpr uint16_t kKnownStatusFlags = kPartyActed | kPartyHeld | kPartyCarrying | kPartyCarried | kPartyStowed |
                                       kPartyStowed2 | kPartyDisabled | kPartyTransformed | kPartyFought |
                                       kPartySiteBound | kPartyPicked;
// Either bit alone counts as stowed; the tests only ask whether the masked status is 0.
constexpr uint16_t kSiteStowed = kPartyStowed | kPartyStowed2;

// Collects the problems found; without a list to fill, the first one ends the check.
class Findings {
public:
    // The pointer picks the mode. With null, Fail answers true at the first problem and callers
    // stop; with a list it answers false even for a problem, and they go on. The list is not owned
    // and must outlive this object.
    explicit Findings(ImageProblems* out) : out_(out) {}
    bool Ok() const { return ok_; }

    // Records a problem when `bad`; answers true when the caller should stop. Inlined, so a
    // field that passes costs one test.
    template <typename... Args>
    bool Fail(bool bad, const char* format, Args... args) {
        // The arguments are evaluated even when `bad` is false, so they must be readable either
        // way: an argument such as links.siteOf[p] needs p checked beforehand.
        return bad && Report(format, args...);
    }

private:
    // The format attribute counts the hidden this as argument 1, so the format is 2 and its values
    // begin at 3.
    bool Report(const char* format, ...) __attribute__((format(printf, 2, 3), noinline)) {
        ok_ = false;
        if (out_ == nullptr) return true;
        // vsnprintf cuts the text to 159 characters and ends it with a zero, so a longer message
        // is shortened.
        char text[160];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        out_->emplace_back(text);
        return false;
    }

    ImageProblems* out_;
    bool ok_ = true;
};

bool IsHexCoordinate(unsigned v) { return v < kMapGrid; }
// A coordinate that is on the grid or one of the two "not on the map" values.
bool IsHexOrNone(unsigned v) { return v < kMapGrid || v == kOffMap || v == kNoIndex; }
bool IsPartyIndexOrNone(unsigned v) { return v < kPartyCount || v == kNoIndex; }
// A coordinate on the grid must also lie inside the map's own n x n hexes.
bool IsInsideMapOrNone(unsigned v, unsigned size) { return v < size || v == kOffMap || v == kNoIndex; }

// Where the references between tables lead, gathered once: the site whose places list a party
// and the carrier whose cargo places list it.
struct PartyLinks {
    // The first site to list a party stays here; later listings are reported and do not replace
    // it.
    uint16_t siteOf[kPartyCount];
    uint16_t carrierOf[kPartyCount];
};

bool CheckHeader(const MapHeader& h, Findings& f) {
    const unsigned limit = h.turnLimit;
    const bool started = h.gameStarted == 1;
    // Before the first turn's set-up the turn, the nation on move and the phase are not yet
    // set (a new map holds turn 0 and nation 5); the set-up overwrites them.
    const unsigned firstTurn = started ? 1 : 0;
    // Only a flag of exactly 1 brings the strict bounds. An invalid flag such as 2 is judged by
    // the looser ones, besides being reported itself when problems are listed.
    const unsigned lastMover = started ? kNationCount : kNoNation;
    // The || chain ends at the first Fail that answers true; when listing, it runs to its end and
    // can record several problems. The first two briefing view values must be below kMapGrid,
    // while the last two may equal it.
    return f.Fail(limit < 1 || limit > kMaxTurnLimit, "map: turn limit %u is outside 1 to %d", limit, kMaxTurnLimit) ||
           f.Fail(h.gameStarted > 1, "map: game-started flag %u is not 0 or 1", unsigned{h.gameStarted}) ||
           f.Fail(h.turn < firstTurn || h.turn > limit, "map: turn %u is outside %u to the limit %u",
                  unsigned{h.turn}, firstTurn, limit) ||
           f.Fail(h.nationOnMove < 1 || h.nationOnMove > lastMover, "map: nation on move %u is outside 1 to %u",
                  unsigned{h.nationOnMove}, lastMover) ||
           f.Fail(h.phase > 7, "map: phase %u is above 7", unsigned{h.phase}) ||
           f.Fail(h.fogOfWar > 1, "map: fog-of-war flag %u is not 0 or 1", unsigned{h.fogOfWar}) ||
           f.Fail(h.mapSize < 1 || h.mapSize > kMapGrid, "map: size %u is outside 1 to %d", unsigned{h.mapSize}, kMapGrid) ||
           f.Fail(h.viewingNation > kNationCount, "map: viewing nation %u is above %d", unsigned{h.viewingNation},
                  kNationCount) ||
           f.Fail(h.scenarioNumber > kLastScenario && h.scenarioNumber != kNoScenario,
                  "map: scenario number %u is neither 0 to %d nor %d (no scenario)", unsigned{h.scenarioNumber},
                  kLastScenario, kNoScenario) ||
           f.Fail(h.briefingView[0] >= kMapGrid || h.briefingView[1] >= kMapGrid || h.briefingView[2] > kMapGrid ||
                      h.briefingView[3] > kMapGrid,
                  "map: briefing view (%u, %u, %u, %u) is off the grid", unsigned{h.briefingView[0]},
                  unsigned{h.briefingView[1]}, unsigned{h.briefingView[2]}, unsigned{h.briefingView[3]});
}

bool CheckNation(int n, const NationRecord& r, unsigned size, Findings& f) {
    // The market rate of a nation that takes no part is never read.
    const bool takesPart = r.controller != kControllerNone && r.controller != kControllerAbsent;
    // Bit 0x80 is taken off before the comparison, so 0x83 names nation 3 and passes, while 0x85
    // leaves 5 and is reported. A word of 0 passes too.
    const unsigned defeater = r.defeatedBy & ~0x80u;
    return f.Fail(r.controller > kLastController, "nation %d: controller kind %u is above %d", n,
                  unsigned{r.controller}, kLastController) ||
           f.Fail(r.computerLevel > 3, "nation %d: computer level %u is above 3", n, unsigned{r.computerLevel}) ||
           f.Fail(r.allianceMask > 0xF, "nation %d: alliance mask 0x%X names nations above 4", n,
                  unsigned{r.allianceMask}) ||
           f.Fail(r.musicIndex > 3, "nation %d: music index %u is above 3", n, unsigned{r.musicIndex}) ||
           f.Fail(r.partySlotsInUse > kPartiesPerNation, "nation %d: %u party slots in use, more than %d", n,
                  unsigned{r.partySlotsInUse}, kPartiesPerNation) ||
           f.Fail(!IsInsideMapOrNone(r.hqX, size) || !IsInsideMapOrNone(r.hqY, size),
                  "nation %d: HQ hex (%u, %u) is outside the map of %u x %u hexes", n, unsigned{r.hqX},
                  unsigned{r.hqY}, size, size) ||
           f.Fail(takesPart && (r.marketRate < kMinMarketRate || r.marketRate > kMaxMarketRate),
                  "nation %d: market rate %u is outside %u to %u", n, unsigned{r.marketRate},
                  unsigned{kMinMarketRate}, unsigned{kMaxMarketRate}) ||
           f.Fail(r.funds < 0 || r.funds > kMaxFunds, "nation %d: funds %d are outside 0 to %d", n, int{r.funds},
                  kMaxFunds) ||
           f.Fail(r.fallTurn > kMaxTurnLimit, "nation %d: fall turn %u is above %d", n, unsigned{r.fallTurn},
                  kMaxTurnLimit) ||
           f.Fail(r.defeatedBy > 0xFF || defeater > kNationCount, "nation %d: defeated-by word %u names no nation", n,
                  unsigned{r.defeatedBy}) ||
           f.Fail(r.productType > kLastProductType, "nation %d: production type %u is above %d", n,
                  unsigned{r.productType}, kLastProductType) ||
           f.Fail(r.victoryConditions > 0xF, "nation %d: victory conditions 0x%X are unknown", n,
                  unsigned{r.victoryConditions}) ||
           f.Fail(r.defeatConditions > 1, "nation %d: defeat conditions 0x%X are unknown", n,
                  unsigned{r.defeatConditions});
}

bool CheckSitePlaces(const MapImage& image, int i, PartyLinks& links, Findings& f) {
    const SiteRecord& s = image.sites[i];
    for (int j = 0; j < 16; ++j) {
        const unsigned p = s.parties[j];
        if (p == kNoIndex) continue;
        if (f.Fail(p >= kPartyCount, "site %d: place %d holds party %u", i, j, p)) return true;
        if (p >= kPartyCount) continue;
        const PartyRecord& r = image.parties[p];
        // siteOf is filled in this same loop, so a party listed twice within one site is caught
        // here as well as one listed in two sites.
        if (f.Fail(r.weapon == kNoIndex, "site %d: place %d names the free party slot %u", i, j, p) ||
            f.Fail(links.siteOf[p] != kNoIndex, "party %u: listed in the places of both site %u and site %d", p,
                   unsigned{links.siteOf[p]}, i))
            return true;
        if (r.weapon == kNoIndex || links.siteOf[p] != kNoIndex) continue;
        // The link is stored before the status and position tests, so a stowed party on the wrong
        // hex still counts as listed and CheckStowedParties does not report it a second time.
        links.siteOf[p] = static_cast<uint16_t>(i);
        if (f.Fail((r.status & kSiteStowed) == 0, "party %u: listed in site %d, but not stowed (status 0x%X)", p, i,
                   unsigned{r.status}) ||
            f.Fail(r.x != s.x || r.y != s.y, "party %u: listed in site %d at (%u, %u), but stands on (%u, %u)", p, i,
                   unsigned{s.x}, unsigned{s.y}, unsigned{r.x}, unsigned{r.y}))
            return true;
    }
    return false;
}

bool CheckSite(const MapImage& image, int i, PartyLinks& links, Findings& f) {
    const SiteRecord& s = image.sites[i];
    // A type of kNoIndex marks an unused slot whose other fields, places included, are not read. A
    // party marked stowed that only such a slot lists is reported later by CheckStowedParties.
    if (s.type == kNoIndex) return false;
    const unsigned size = image.mapHeader.mapSize;
    if (f.Fail(s.type < kFirstSiteType || s.type > kLastSiteType, "site %d: type %u is outside %d to %d", i,
               unsigned{s.type}, kFirstSiteType, kLastSiteType) ||
        f.Fail(!IsHexCoordinate(s.x) || !IsHexCoordinate(s.y), "site %d: hex (%u, %u) is off the grid", i,
               unsigned{s.x}, unsigned{s.y}) ||
        f.Fail(s.x >= size || s.y >= size, "site %d: hex (%u, %u) is outside the map of %u x %u hexes", i,
               unsigned{s.x}, unsigned{s.y}, size, size))
        return true;
    // When listing, control comes here even after an off-grid hex, and this test keeps the index
    // inside the cell table. Cells lie row by row: hex (3, 2) is at 2 * kMapGrid + 3.
    if (IsHexCoordinate(s.x) && IsHexCoordinate(s.y)) {
        const CellRecord& cell = image.cells[s.y * kMapGrid + s.x];
        // Site and cell must name each other; this tests the way from site to cell and CheckCell
        // the way back. Two sites on one hex cannot both pass, since the cell holds a single site
        // number.
        if (f.Fail(cell.terrain != s.type, "site %d: type %u differs from the terrain %u of its hex (%u, %u)", i,
                   unsigned{s.type}, unsigned{cell.terrain}, unsigned{s.x}, unsigned{s.y}) ||
            f.Fail(cell.site != i, "site %d: its hex (%u, %u) names site %u", i, unsigned{s.x}, unsigned{s.y},
                   unsigned{cell.site}))
            return true;
    }
    // The type becomes an index counted from kFirstSiteType, so one outside the range must not
    // reach the lookup. Durability and occupation points may equal the full values of the type but
    // not exceed them.
    if (s.type >= kFirstSiteType && s.type <= kLastSiteType) {
        const SiteTypeRecord& full = LockSiteTypeTable()[s.type - kFirstSiteType];
        ReleaseSiteTypeTable();
        if (f.Fail(s.durability > full.durability, "site %d: durability %u is above the full %u of its type", i,
                   unsigned{s.durability}, unsigned{full.durability}) ||
            f.Fail(s.occupationPoints > full.occupationPoints,
                   "site %d: occupation points %u are above the full %u of its type", i,
                   unsigned{s.occupationPoints}, unsigned{full.occupationPoints}))
            return true;
    }
    if (f.Fail(s.owner > kNoNation, "site %d: owner %u is above %d", i, unsigned{s.owner}, kNoNation) ||
        f.Fail(s.stowFlags > 3, "site %d: stowing flags 0x%X are unknown", i, unsigned{s.stowFlags}) ||
        f.Fail(s.capacity > 16, "site %d: capacity %u is above 16", i, unsigned{s.capacity}) ||
        f.Fail(s.occupyingNation > kNationCount, "site %d: occupying nation %u is above %d", i,
               unsigned{s.occupyingNation}, kNationCount) ||
        f.Fail(s.variant >= kSiteVariants, "site %d: variant %u is not below %d", i, unsigned{s.variant},
               kSiteVariants))
        return true;
    return CheckSitePlaces(image, i, links, f);
}

bool CheckCell(const MapImage& image, int k, Findings& f) {
    const CellRecord& c = image.cells[k];
    const int x = k % kMapGrid;
    const int y = k / kMapGrid;
    if (f.Fail(c.terrain > kLastTerrain, "cell (%d, %d): terrain %u is above %d", x, y, unsigned{c.terrain},
               kLastTerrain) ||
        f.Fail(c.siteOwner > kNoNation, "cell (%d, %d): site owner %u is above %d", x, y, unsigned{c.siteOwner},
               kNoNation) ||
        f.Fail(!IsPartyIndexOrNone(c.party), "cell (%d, %d): party %u is not below %d", x, y, unsigned{c.party},
               kPartyCount))
        return true;
    if (c.party < kPartyCount) {
        const PartyRecord& r = image.parties[c.party];
        // The weapon test in the second condition keeps a reference to a free slot from being
        // recorded twice, once as free and once for its leftover coordinates.
        if (f.Fail(r.weapon == kNoIndex, "cell (%d, %d): names the free party slot %u", x, y, unsigned{c.party}) ||
            f.Fail(r.weapon != kNoIndex && (r.x != x || r.y != y), "cell (%d, %d): names party %u, which stands on (%u, %u)",
                   x, y, unsigned{c.party}, unsigned{r.x}, unsigned{r.y}))
            return true;
    }
    if (c.site == kNoIndex) return false;
    // The range test comes first, so && stops before a site number past the table is used as an
    // index.
    const bool siteHere = c.site < kSiteCount && image.sites[c.site].type != kNoIndex &&
                          image.sites[c.site].x == x && image.sites[c.site].y == y;
    // The allowance for 255 holds only on terrain below kFirstSiteType; on a site's terrain 255
    // has to be a used site on this very hex.
    const bool legacyNone = c.site == kLegacyNoSite && c.terrain < kFirstSiteType;
    return f.Fail(!siteHere && !legacyNone, "cell (%d, %d): names site %u, which is not on this hex", x, y,
                  unsigned{c.site});
}

// Each anchor coordinate may be kNoIndex on its own, but kOffMap, which party and HQ coordinates
// allow, gets no allowance here.
bool CheckPlaceLabel(int i, const PlaceLabelRecord& r, unsigned size, Findings& f) {
    return f.Fail(!(r.anchorX < size || r.anchorX == kNoIndex) || !(r.anchorY < size || r.anchorY == kNoIndex),
                  "place label %d: anchor (%u, %u) is outside the map of %u x %u hexes", i, unsigned{r.anchorX},
                  unsigned{r.anchorY}, size, size);
}

bool CheckPartyFields(const MapImage& image, int p, Findings& f) {
    const PartyRecord& r = image.parties[p];
    const unsigned size = image.mapHeader.mapSize;
    // Coordinates go through three tests: each on the grid or an off-map value, both on the grid
    // or both off it, and inside this map's size. A hex on the grid but beyond the edge of a
    // smaller map passes the first two and fails the third.
    if (f.Fail(r.weapon >= kWeaponCount, "party %d: weapon %u is not below %d", p, unsigned{r.weapon}, kWeaponCount) ||
        f.Fail(r.strength > kMaxStrength, "party %d: strength %u is above %d", p, unsigned{r.strength}, kMaxStrength) ||
        f.Fail(r.loadout > 3, "party %d: loadout %u is above 3", p, unsigned{r.loadout}) ||
        f.Fail(!IsHexOrNone(r.x) || !IsHexOrNone(r.y), "party %d: hex (%u, %u) is off the grid", p, unsigned{r.x},
               unsigned{r.y}) ||
        f.Fail(IsHexCoordinate(r.x) != IsHexCoordinate(r.y), "party %d: hex (%u, %u) is half on the map", p,
               unsigned{r.x}, unsigned{r.y}) ||
        f.Fail(!IsInsideMapOrNone(r.x, size) || !IsInsideMapOrNone(r.y, size),
               "party %d: hex (%u, %u) is outside the map of %u x %u hexes", p, unsigned{r.x}, unsigned{r.y}, size,
               size) ||
        f.Fail((r.status & ~kKnownStatusFlags) != 0, "party %d: status 0x%X holds flags the rules never set", p,
               unsigned{r.status}) ||
        f.Fail((r.status & kPartyCarried) != 0 && (r.status & kSiteStowed) != 0,
               "party %d: status 0x%X is both carried and stowed", p, unsigned{r.status}) ||
        f.Fail(r.experience > kMaxExperience, "party %d: experience %u is above %d", p, unsigned{r.experience},
               kMaxExperience) ||
        f.Fail(r.morale > kMaxMorale, "party %d: morale %u is above %d", p, unsigned{r.morale}, kMaxMorale) ||
        f.Fail(r.cargoCount > kMaxCargo, "party %d: carries %u parties, more than %d", p, unsigned{r.cargoCount},
               kMaxCargo) ||
        f.Fail(!IsInsideMapOrNone(r.destX, size) || !IsInsideMapOrNone(r.destY, size),
               "party %d: destination (%u, %u) is outside the map of %u x %u hexes", p, unsigned{r.destX},
               unsigned{r.destY}, size, size))
        return true;
    // targetOrSite is checked as a site number only under this flag; without it the word passes
    // whatever it holds. A number past the table fails before the site is looked up.
    if ((r.status & kPartySiteBound) != 0) {
        const unsigned site = r.targetOrSite;
        if (f.Fail(site >= kSiteCount || image.sites[site].type == kNoIndex,
                   "party %d: bound to site %u, which is not in use", p, site))
            return true;
    }
    // Likewise, destinationOrTarget has to be a party index or kNoIndex only when bit 0 of
    // munitionFlags is set.
    return (r.munitionFlags & 1) != 0 &&
           f.Fail(!IsPartyIndexOrNone(r.destinationOrTarget), "party %d: munition target %u is not below %d", p,
                  unsigned{r.destinationOrTarget}, kPartyCount);
}

// Carriers and cargo: every cargo place names a real party other than the carrier and counts in
// the carrier's cargo count; a used party sits in one cargo list at most, carries the carried
// flag, and its carrier word (when set) names that carrier; no chain of carriers comes back to
// where it began.
bool CheckCarriers(const MapImage& image, PartyLinks& links, Findings& f) {
    uint16_t* carrierOf = links.carrierOf;
    // This pass builds carrierOf from the cargo lists. The loops after it need the array complete,
    // because a carrier may stand after its cargo in the table.
    for (int c = 0; c < kPartyCount; ++c) {
        const PartyRecord& carrier = image.parties[c];
        if (carrier.weapon == kNoIndex) continue;
        unsigned listed = 0;
        for (int j = 0; j < kMaxCargo; ++j) {
            const unsigned p = carrier.cargo[j];
            if (p == kNoIndex) continue;
            // Counted before the entry is checked, so a bad entry still counts as an occupied
            // place in the comparison with cargoCount.
            ++listed;
            if (f.Fail(p >= kPartyCount, "party %d: cargo place %d holds party %u", c, j, p) ||
                f.Fail(p == static_cast<unsigned>(c), "party %d: carries itself", c))
                return true;
            if (p >= kPartyCount || p == static_cast<unsigned>(c) || image.parties[p].weapon == kNoIndex) continue;
            const PartyRecord& cargo = image.parties[p];
            const unsigned back = cargo.carrier;
            if (f.Fail(carrierOf[p] != kNoIndex, "party %u: in the cargo of both %u and %d", p,
                       unsigned{carrierOf[p]}, c) ||
                f.Fail(back != kNoIndex && back != static_cast<unsigned>(c),
                       "party %u: carried by %d, but its carrier word names %u", p, c, back) ||
                f.Fail((cargo.status & kPartyCarried) == 0, "party %u: carried by %d, but not marked carried (status 0x%X)",
                       p, c, unsigned{cargo.status}))
                return true;
            // When listing, a second carrier replaces the first, so a party keeps one link at
            // most, as the walk below requires. A party that carries itself is skipped above, so
            // no link leads straight back to its own party.
            carrierOf[p] = static_cast<uint16_t>(c);
        }
        if (f.Fail(carrier.cargoCount != listed, "party %d: cargo count %u differs from the %u parties in its cargo places",
                   c, unsigned{carrier.cargoCount}, listed))
            return true;
    }
    for (int p = 0; p < kPartyCount; ++p) {
        const PartyRecord& r = image.parties[p];
        if (r.weapon == kNoIndex) continue;
        // The opposite direction: a carrier word or a carried flag on the party must be backed by
        // a cargo list. A carrier word of kNoIndex passes the first test even when a carrier lists
        // the party.
        if (f.Fail(r.carrier != kNoIndex && r.carrier != carrierOf[p], "party %d: its carrier %u does not list it as cargo",
                   p, unsigned{r.carrier}) ||
            f.Fail((r.status & kPartyCarried) != 0 && carrierOf[p] == kNoIndex,
                   "party %d: marked carried, but no carrier lists it", p))
            return true;
    }
    // Each party has one carrier at most, so following carriers from any party either ends or
    // runs in a circle; a walk longer than the table has found a circle.
    for (int p = 0; p < kPartyCount; ++p) {
        unsigned at = static_cast<unsigned>(p);
        int steps = 0;
        // If 2 is carried by 5 and 5 by 2, the walk from 2 is back after two steps. If 9 is
        // carried by 5 as well, its walk never meets 9 again and ends at the step limit, so 9 is
        // reported too.
        while (carrierOf[at] != kNoIndex && steps <= kPartyCount) {
            at = carrierOf[at];
            ++steps;
            if (at == static_cast<unsigned>(p)) break;
        }
        // A chain that ends leaves `at` on a party without a carrier, so a link still set here
        // means a circle. A chain without a circle has fewer steps than there are parties, so the
        // limit never cuts one short.
        if (f.Fail(carrierOf[at] != kNoIndex, "party %d: its chain of carriers runs in a circle", p)) return true;
    }
    return false;
}

// A party stowed in a site is listed in that site's places (which also holds it to the site's hex).
bool CheckStowedParties(const MapImage& image, const PartyLinks& links, Findings& f) {
    for (int p = 0; p < kPartyCount; ++p) {
        const PartyRecord& r = image.parties[p];
        // This relies on siteOf being complete, so it has to run after the last site was checked.
        // Whether the listing site shares the party's hex was tested when the link was stored.
        if (r.weapon == kNoIndex || (r.status & kSiteStowed) == 0) continue;
        if (f.Fail(links.siteOf[p] == kNoIndex, "party %d: stowed (status 0x%X), but no site lists it", p,
                   unsigned{r.status}))
            return true;
    }
    return false;
}

} // namespace

int CheckMapImage(const MapImage& image, ImageProblems* problems) {
    Findings f(problems);
    if (CheckHeader(image.mapHeader, f)) return 0;
    // When listing, a size already reported as wrong is still used from here on, which is why the
    // checks of table indexes compare with kMapGrid and not only with this size.
    const unsigned size = image.mapHeader.mapSize;
    for (int n = 0; n < kNationCount; ++n)
        if (CheckNation(n + 1, image.nations[n], size, f)) return 0;
    PartyLinks links;
    // PartyLinks has no initial values. Without this fill, parties would appear to be listed
    // already when the sites are checked.
    for (uint16_t& s : links.siteOf) s = kNoIndex;
    for (uint16_t& c : links.carrierOf) c = kNoIndex;
    for (int i = 0; i < kSiteCount; ++i)
        if (CheckSite(image, i, links, f)) return 0;
    for (int k = 0; k < kCellCount; ++k)
        if (CheckCell(image, k, f)) return 0;
    for (int i = 0; i < kPlaceLabelCount; ++i)
        if (CheckPlaceLabel(i, image.placeLabels[i], size, f)) return 0;
    // The weapon test comes first so that leftover fields in a free slot are not judged.
    for (int p = 0; p < kPartyCount; ++p)
        if (image.parties[p].weapon != kNoIndex && CheckPartyFields(image, p, f)) return 0;
    if (CheckCarriers(image, links, f) || CheckStowedParties(image, links, f)) return 0;
    // When listing, the checks above all answer false and the walk arrives here, so the result
    // comes from Ok(). The size of the list would not do, since problems are appended and the
    // caller's list may already hold entries.
    return f.Ok() ? 1 : 0;
}
