// Occupation: a party spends its strength on a site's occupation points until the site falls.
#include "rules/action_steps.h"
#include "rules/cell_info.h"
#include "rules/command_state.h"
#include "rules/hex_repaint.h"
#include "rules/nation_predicates.h"
#include "rules/site_event_display.h"
#include "rules/site_type_row.h"

namespace {
constexpr uint16_t kOccupies = 0x0001; // ability flag
constexpr int kOccupationPicture = 0;
} // namespace

// The occupy ability is checked only here; OccupySite relies on its caller for that.
void Occupy() {
    const PartyView party = ViewParty(GetCommandState().actingParty);
    if (party && (party.weapon->ability & kOccupies))
        OccupySite();
}

// Returns 1 only when the site is captured. A refused attempt and an occupation still in progress
// both give 0.
int OccupySite() {
    const CommandState& command = GetCommandState();
    const PartyView party = ViewParty(command.actingParty);
    CellRecord* cell = GetCellPtr(command.targetX, command.targetY);
    SiteTypeRecord row{};
    if (!party || !cell || cell->site >= kSiteCount)
        return 0;
    SiteRecord& site = GetSiteTable()[cell->site];
    if (!GetSiteTypeRow(site.type, &row) || IsSameOrAlliedNation(command.actingNation, site.owner))
        return 0;
    // A site already at 0 points skips the struggle and its display and is captured at once.
    if (site.occupationPoints > 0) {
        const int onMove = GetMapHeader()->nationOnMove;
        // Another alliance starting on the site starts from the full points.
        if (site.occupyingNation == 0 || !IsAlliedNation(site.occupyingNation, onMove)) {
            // The new occupier is recorded together with the full points, so an ally continuing
            // later keeps the progress made.
            site.occupyingNation = static_cast<uint16_t>(onMove);
            site.occupationPoints = row.occupationPoints;
        }
        if (IsHumanNation(onMove) || IsHumanNation(site.owner))
            ShowSiteEvent(kOccupationPicture, party.record->strength);
        const uint16_t strength = party.record->strength;
        // The comparison keeps the unsigned points from wrapping below zero. With 100 points and
        // strength 40, successive calls leave 60, then 20, then 0, and the third goes on to the
        // capture.
        site.occupationPoints = static_cast<uint16_t>(site.occupationPoints > strength ? site.occupationPoints - strength : 0);
        if (site.occupationPoints > 0)
            return 0;
    }
    CaptureSite(site, *cell);
    RepaintHexSite(command.afterX, command.afterY);
    return 1;
}
