// Repair of an own or allied site to its full durability.
#include "rules/action_steps.h"
#include "rules/action_targets.h"
#include "rules/cell_info.h"
#include "rules/command_state.h"
#include "rules/hex_repaint.h"
#include "rules/nation_predicates.h"
#include "rules/site_event_display.h"
#include "rules/site_type_row.h"

namespace {
constexpr int kRepairPicture = 2;
} // namespace

void RepairSite() {
    const CommandState& command = GetCommandState();
    const CellRecord* cell = GetCellPtr(command.targetX, command.targetY);
    SiteTypeRecord row{};
    if (!ViewParty(command.actingParty) || !cell || cell->site >= kSiteCount)
        return;
    SiteRecord& site = GetSiteTable()[cell->site];
    // The row lookup does two jobs: it rejects a record without a valid site type and supplies the
    // full durability used below.
    if (!GetSiteTypeRow(site.type, &row) || !IsSameOrAlliedNation(command.actingNation, site.owner))
        return;
    if (ShowsSiteActions())
        ShowSiteEvent(kRepairPicture, 0);
    // The damage and the party's strength play no part: with a row value of 50, a site at 7 and
    // one at 0 both end at 50.
    site.durability = row.durability;
    AddSiteSighting(site, site.owner);
    RepaintHexSite(command.afterX, command.afterY);
}
