// Destruction of a site: in place by a demolishing party, or by a bomber from beside it.
#include "rules/action_predicates.h"
#include "rules/action_steps.h"
#include "rules/action_targets.h"
#include "rules/cell_info.h"
#include "rules/command_state.h"
#include "rules/hex_repaint.h"
#include "rules/nation_predicates.h"
#include "rules/party_removal.h"
#include "rules/site_event_display.h"
#include "rules/site_type_row.h"
#include "rules/victory.h"

namespace {
constexpr uint16_t kBombsSites = 0x1000; // ability flag
constexpr int kDestructionPicture = 1;
} // namespace

// A hit takes the party's strength off the site's durability. A site at 30 hit with strength 12
// keeps 18 and the call ends there; strength 30 or more leaves 0 and the same call goes on to the
// destruction.
void ExecSiteAttack() {
    const CommandState& command = GetCommandState();
    const PartyView party = ViewParty(command.actingParty);
    const int x = command.targetPartyX;
    const int y = command.targetPartyY;
    const CellRecord* cell = GetCellPtr(x, y);
    if (!party || !cell || cell->site >= kSiteCount)
        return;
    SiteRecord& site = GetSiteTable()[cell->site];
    if (!IsSiteType(site.type) || IsSameOrAlliedNation(command.actingNation, site.owner))
        return;
    if (party.weapon->ability & kBombsSites) {
        const uint16_t slot = FindSiteAttackArmament(command.actingParty);
        if (slot != kNoIndex)
            --party.record->ammo[slot];
    }
    // A site already at 0 skips both the picture and the subtraction and is destroyed at once.
    if (site.durability > 0) {
        const uint16_t strength = party.record->strength;
        if (ShowsSiteActions())
            ShowSiteEvent(kDestructionPicture, strength);
        // The comparison keeps the unsigned word from wrapping: 5 - 8 would otherwise be stored as
        // 65533.
        site.durability = static_cast<uint16_t>(site.durability > strength ? site.durability - strength : 0);
        if (site.durability > 0)
            return;
    }
    // Reached only at durability 0. The victory test comes last, after the losses inside have been
    // applied.
    DestroySiteParties(cell->site);
    AddSiteSighting(site, site.owner);
    RepaintHexSite(x, y);
    CheckVictoryConditions();
}
