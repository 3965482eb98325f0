#include "scenario/image_check.h"

#include <cstdarg>
#include <cstdio>

#include "model/party_record.h"
#include "model/weapon_records.h"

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

// Collects the problems found; without a list to fill, the first one ends the check.
class Findings {
public:
    explicit Findings(ImageProblems* out) : out_(out) {}
    bool Ok() const { return ok_; }

    // Records a problem when `bad`; answers true when the caller should stop. Inlined, so a
    // field that passes costs one test.
    template <typename... Args>
    bool Fail(bool bad, const char* format, Args... args) {
        return bad && Report(format, args...);
    }

private:
    bool Report(const char* format, ...) __attribute__((format(printf, 2, 3), noinline)) {
        ok_ = false;
        if (out_ == nullptr) return true;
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

bool CheckHeader(const MapHeader& h, Findings& f) {
    const unsigned limit = h.turnLimit;
    const bool started = h.gameStarted == 1;
    // Before the first turn's set-up the turn, the nation on move and the phase are not yet
    // set (a new map holds turn 0 and nation 5); the set-up overwrites them.
    const unsigned firstTurn = started ? 1 : 0;
    const unsigned lastMover = started ? kNationCount : kNoNation;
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
           f.Fail(h.scenarioNumber > kLastScenario, "map: scenario number %u is above %d", unsigned{h.scenarioNumber},
                  kLastScenario) ||
           f.Fail(h.briefingView[0] >= kMapGrid || h.briefingView[1] >= kMapGrid || h.briefingView[2] > kMapGrid ||
                      h.briefingView[3] > kMapGrid,
                  "map: briefing view (%u, %u, %u, %u) is off the grid", unsigned{h.briefingView[0]},
                  unsigned{h.briefingView[1]}, unsigned{h.briefingView[2]}, unsigned{h.briefingView[3]});
}

bool CheckNation(int n, const NationRecord& r, Findings& f) {
    const unsigned defeater = r.defeatedBy & ~0x80u;
    return f.Fail(r.controller > kLastController, "nation %d: controller kind %u is above %d", n,
                  unsigned{r.controller}, kLastController) ||
           f.Fail(r.computerLevel > 3, "nation %d: computer level %u is above 3", n, unsigned{r.computerLevel}) ||
           f.Fail(r.allianceMask > 0xF, "nation %d: alliance mask 0x%X names nations above 4", n,
                  unsigned{r.allianceMask}) ||
           f.Fail(r.musicIndex > 3, "nation %d: music index %u is above 3", n, unsigned{r.musicIndex}) ||
           f.Fail(r.partySlotsInUse > kPartiesPerNation, "nation %d: %u party slots in use, more than %d", n,
                  unsigned{r.partySlotsInUse}, kPartiesPerNation) ||
           f.Fail(!IsHexOrNone(r.hqX) || !IsHexOrNone(r.hqY), "nation %d: HQ hex (%u, %u) is off the grid", n,
                  unsigned{r.hqX}, unsigned{r.hqY}) ||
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

bool CheckSite(const MapImage& image, int i, Findings& f) {
    const SiteRecord& s = image.sites[i];
    if (s.type == kNoIndex) return false;
    if (f.Fail(s.type < kFirstSiteType || s.type > kLastSiteType, "site %d: type %u is outside %d to %d", i,
               unsigned{s.type}, kFirstSiteType, kLastSiteType) ||
        f.Fail(!IsHexCoordinate(s.x) || !IsHexCoordinate(s.y), "site %d: hex (%u, %u) is off the grid", i,
               unsigned{s.x}, unsigned{s.y}))
        return true;
    if (IsHexCoordinate(s.x) && IsHexCoordinate(s.y)) {
        const CellRecord& cell = image.cells[s.y * kMapGrid + s.x];
        if (f.Fail(cell.terrain != s.type, "site %d: type %u differs from the terrain %u of its hex (%u, %u)", i,
                   unsigned{s.type}, unsigned{cell.terrain}, unsigned{s.x}, unsigned{s.y}) ||
            f.Fail(cell.site != i, "site %d: its hex (%u, %u) names site %u", i, unsigned{s.x}, unsigned{s.y},
                   unsigned{cell.site}))
            return true;
    }
    if (f.Fail(s.owner > kNoNation, "site %d: owner %u is above %d", i, unsigned{s.owner}, kNoNation) ||
        f.Fail(s.capacity > 16, "site %d: capacity %u is above 16", i, unsigned{s.capacity}) ||
        f.Fail(s.occupyingNation > kNationCount, "site %d: occupying nation %u is above %d", i,
               unsigned{s.occupyingNation}, kNationCount) ||
        f.Fail(s.variant >= kSiteVariants, "site %d: variant %u is not below %d", i, unsigned{s.variant},
               kSiteVariants))
        return true;
    for (int j = 0; j < 16; ++j)
        if (f.Fail(!IsPartyIndexOrNone(s.parties[j]), "site %d: place %d holds party %u", i, j,
                   unsigned{s.parties[j]}))
            return true;
    return false;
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
    if (c.site == kNoIndex) return false;
    const bool siteHere = c.site < kSiteCount && image.sites[c.site].type != kNoIndex &&
                          image.sites[c.site].x == x && image.sites[c.site].y == y;
    const bool legacyNone = c.site == kLegacyNoSite && c.terrain < kFirstSiteType;
    return f.Fail(!siteHere && !legacyNone, "cell (%d, %d): names site %u, which is not on this hex", x, y,
                  unsigned{c.site});
}

bool CheckPlaceLabel(int i, const PlaceLabelRecord& r, Findings& f) {
    return f.Fail(!(IsHexCoordinate(r.anchorX) || r.anchorX == kNoIndex) ||
                      !(IsHexCoordinate(r.anchorY) || r.anchorY == kNoIndex),
                  "place label %d: anchor (%u, %u) is off the grid", i, unsigned{r.anchorX}, unsigned{r.anchorY});
}

bool CheckPartyFields(const MapImage& image, int p, Findings& f) {
    const PartyRecord& r = image.parties[p];
    if (f.Fail(r.weapon >= kWeaponCount, "party %d: weapon %u is not below %d", p, unsigned{r.weapon}, kWeaponCount) ||
        f.Fail(r.strength > kMaxStrength, "party %d: strength %u is above %d", p, unsigned{r.strength}, kMaxStrength) ||
        f.Fail(r.loadout > 3, "party %d: loadout %u is above 3", p, unsigned{r.loadout}) ||
        f.Fail(!IsHexOrNone(r.x) || !IsHexOrNone(r.y), "party %d: hex (%u, %u) is off the grid", p, unsigned{r.x},
               unsigned{r.y}) ||
        f.Fail(r.experience > kMaxExperience, "party %d: experience %u is above %d", p, unsigned{r.experience},
               kMaxExperience) ||
        f.Fail(r.morale > kMaxMorale, "party %d: morale %u is above %d", p, unsigned{r.morale}, kMaxMorale) ||
        f.Fail(r.cargoCount > kMaxCargo, "party %d: carries %u parties, more than %d", p, unsigned{r.cargoCount},
               kMaxCargo) ||
        f.Fail(!IsHexOrNone(r.destX) || !IsHexOrNone(r.destY), "party %d: destination (%u, %u) is off the grid", p,
               unsigned{r.destX}, unsigned{r.destY}))
        return true;
    if ((r.status & kPartySiteBound) != 0) {
        const unsigned site = r.targetOrSite;
        if (f.Fail(site >= kSiteCount || image.sites[site].type == kNoIndex,
                   "party %d: bound to site %u, which is not in use", p, site))
            return true;
    }
    return (r.munitionFlags & 1) != 0 &&
           f.Fail(!IsPartyIndexOrNone(r.destinationOrTarget), "party %d: munition target %u is not below %d", p,
                  unsigned{r.destinationOrTarget}, kPartyCount);
}

// Carriers and cargo: every cargo place names a real party other than the carrier; a used party
// sits in one cargo list at most, and its carrier word (when set) names that carrier; no chain
// of carriers comes back to where it began.
bool CheckCarriers(const MapImage& image, Findings& f) {
    uint16_t carrierOf[kPartyCount];
    for (uint16_t& c : carrierOf) c = kNoIndex;
    for (int c = 0; c < kPartyCount; ++c) {
        const PartyRecord& carrier = image.parties[c];
        if (carrier.weapon == kNoIndex) continue;
        for (int j = 0; j < kMaxCargo; ++j) {
            const unsigned p = carrier.cargo[j];
            if (p == kNoIndex) continue;
            if (f.Fail(p >= kPartyCount, "party %d: cargo place %d holds party %u", c, j, p) ||
                f.Fail(p == static_cast<unsigned>(c), "party %d: carries itself", c))
                return true;
            if (p >= kPartyCount || p == static_cast<unsigned>(c) || image.parties[p].weapon == kNoIndex) continue;
            const unsigned back = image.parties[p].carrier;
            if (f.Fail(carrierOf[p] != kNoIndex, "party %u: in the cargo of both %u and %d", p,
                       unsigned{carrierOf[p]}, c) ||
                f.Fail(back != kNoIndex && back != static_cast<unsigned>(c),
                       "party %u: carried by %d, but its carrier word names %u", p, c, back))
                return true;
            carrierOf[p] = static_cast<uint16_t>(c);
        }
    }
    for (int p = 0; p < kPartyCount; ++p) {
        const PartyRecord& r = image.parties[p];
        if (r.weapon == kNoIndex || r.carrier == kNoIndex) continue;
        if (f.Fail(r.carrier != carrierOf[p], "party %d: its carrier %u does not list it as cargo", p,
                   unsigned{r.carrier}))
            return true;
    }
    // Each party has one carrier at most, so following carriers from any party either ends or
    // runs in a circle; a walk longer than the table has found a circle.
    for (int p = 0; p < kPartyCount; ++p) {
        unsigned at = static_cast<unsigned>(p);
        int steps = 0;
        while (carrierOf[at] != kNoIndex && steps <= kPartyCount) {
            at = carrierOf[at];
            ++steps;
            if (at == static_cast<unsigned>(p)) break;
        }
        if (f.Fail(carrierOf[at] != kNoIndex, "party %d: its chain of carriers runs in a circle", p)) return true;
    }
    return false;
}

} // namespace

int CheckMapImage(const MapImage& image, ImageProblems* problems) {
    Findings f(problems);
    if (CheckHeader(image.mapHeader, f)) return 0;
    for (int n = 0; n < kNationCount; ++n)
        if (CheckNation(n + 1, image.nations[n], f)) return 0;
    for (int i = 0; i < kSiteCount; ++i)
        if (CheckSite(image, i, f)) return 0;
    for (int k = 0; k < kCellCount; ++k)
        if (CheckCell(image, k, f)) return 0;
    for (int i = 0; i < kPlaceLabelCount; ++i)
        if (CheckPlaceLabel(i, image.placeLabels[i], f)) return 0;
    for (int p = 0; p < kPartyCount; ++p)
        if (image.parties[p].weapon != kNoIndex && CheckPartyFields(image, p, f)) return 0;
    if (CheckCarriers(image, f)) return 0;
    return f.Ok() ? 1 : 0;
}
