// Letter S: occupy the site the party stands on.
#include "think/think_letter_handlers.h"
#include "think/think_letter_tools.h"
#include "think/think_state.h"
#include "think/think_targets.h"

int ThinkLetterS() {
    if (!(ThinkWeapon().ability & kAbilityOccupy) || GetPartyCondition() != 0 || !CanLeavePosition(ThinkParty()) ||
        !StandsAlone())
        return 0;
    const PartyRecord& party = ThinkParty();
    // A transformed party occupies at once; the order execution judges the hex.
    if (party.status & kPartyTransformed)
        return IssueOccupyOrder(0, party.x, party.y);
    const SiteRecord* site = SiteAt(party.x, party.y);
    const CellRecord& cell = LetterCell(party.x, party.y);
    if (!site || IsFriendlyNation(cell.siteOwner))
        return 0;
    if (cell.terrain == kCapitalType)
        ChooseTargetNation();
    return IssueOccupyOrder(0, party.x, party.y);
}
