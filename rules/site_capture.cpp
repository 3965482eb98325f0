// A site changing hands after its occupation: the owners' site counts and statistics, a capital
// falling to a large city, the parties inside, and the rare surrender of a computer nation.
#include "rules/action_steps.h"
#include "rules/action_targets.h"
#include "rules/command_state.h"
#include "rules/labels.h"
#include "rules/map_redraw.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/party_removal.h"
#include "rules/rule_constants.h"
#include "rules/rule_dialogs.h"
#include "rules/site_event_display.h"
#include "rules/site_transfer.h"
#include "rules/site_type_row.h"
#include "rules/turn_stats.h"
#include "rules/victory.h"

namespace {

constexpr int kCapitalColumn = kCapitalType - kFirstSiteType;
constexpr int kLargeCityColumn = kLargeCityType - kFirstSiteType;

// The site and its cell take the large-city row: a fallen capital.
void BecomeLargeCity(SiteRecord& site, CellRecord& cell) {
    SiteTypeRecord row{};
    GetSiteTypeRow(kLargeCityType, &row);
    cell.terrain = kLargeCityType;
    site.type = kLargeCityType;
    for (int c = 0; c < 6; ++c)
        site.sightRange[c] = row.sightRange[c];
    site.stowFlags = row.stowFlags;
    site.capacity = row.capacity;
    site.groupWord = row.groupWord;
    site.income = row.income;
    if (site.durability > 0)
        site.durability = row.durability;
    site.occupationPoints = row.occupationPoints;
}

void SetSiteOwner(SiteRecord& site, CellRecord& cell, int nation) {
    cell.siteOwner = static_cast<uint16_t>(nation);
    site.owner = static_cast<uint16_t>(nation);
}

// Whether the old owner gives up: only a computer nation to a nation not played by the computer,
// and only when a surrender may be offered at all. In a network game the machine of the nation
// on move asks and every other machine takes its answer from the order.
int OwnerSurrenders(int owner) {
    CommandState& command = GetCommandState();
    const int onMove = GetMapHeader()->nationOnMove;
    const NationRecord* loser = GetNationRecord(owner);
    const NationRecord* winner = GetNationRecord(onMove);
    if (!CanOfferSurrender() || !loser || !winner || loser->controller != kControllerComputer ||
        winner->controller == kControllerComputer)
        return 0;
    if (IsSingleGame())
        return SurrenderDialogBox(onMove, owner);
    if (IsHumanNation(onMove))
        command.answer = static_cast<uint16_t>(SurrenderDialogBox(onMove, owner));
    return command.answer;
}

// The fall of `owner`: its parties go, a capital it still holds becomes a large city, its labels
// and sites go to nobody, and the fall is recorded this turn.
void FallNation(NationRecord& loser, int owner, uint16_t defeatedBy) {
    uint32_t hex = 0;
    DeleteNationParties(owner);
    SiteRecord* capital = GetCapitalPos(owner, &hex);
    if (CellRecord* capitalCell = capital ? GetCellPtr(capital->x, capital->y) : nullptr) {
        BecomeLargeCity(*capital, *capitalCell);
        loser.sitesOwned[kCapitalColumn] = 0;
        loser.sitesOwned[kLargeCityColumn] = static_cast<uint16_t>(loser.sitesOwned[kLargeCityColumn] + 1);
    }
    ClearVictoryLabels(owner);
    TransferNationSites(owner, kNeutralNation);
    loser.fallTurn = GetMapHeader()->turn;
    loser.defeatedBy = defeatedBy;
}

void PaintCapitalOf(int nation) {
    uint32_t hex = 0;
    if (GetCapitalPos(nation, &hex))
        PaintFallenCapital(static_cast<int>(hex & 0xFFFF), static_cast<int>(hex >> 16));
}

// The old owner falls to the capturer as a whole.
void ApplySurrender(SiteRecord& site, CellRecord& cell, int capturer, int owner) {
    NationRecord& loser = *GetNationRecord(owner);
    PaintCapitalOf(owner);
    SetSiteOwner(site, cell, capturer);
    FallNation(loser, owner, static_cast<uint16_t>(loser.defeatedBy + capturer + 128));
    DestroySiteParties(cell.site);
    RecordTurnStatsNoIncome(owner);
}

} // namespace

void CaptureSite(SiteRecord& site, CellRecord& cell) {
    const int capturer = GetCommandState().actingNation;
    const int owner = site.owner;
    NationRecord* winner = GetNationRecord(capturer);
    NationRecord* loser = GetNationRecord(owner); // none for a neutral site
    SiteTypeRecord row{};
    if (!winner || !GetSiteTypeRow(site.type, &row))
        return;
    const int column = site.type - kFirstSiteType;
    if (loser)
        AddSitesLost(owner, 1);
    site.occupyingNation = 0;
    int surrendered = 0;
    if (site.type == kCapitalType) {
        PaintFallenCapital(site.x, site.y);
        BecomeLargeCity(site, cell);
        if (loser)
            loser->sitesOwned[kCapitalColumn] = 0;
        winner->sitesOwned[kLargeCityColumn] = static_cast<uint16_t>(winner->sitesOwned[kLargeCityColumn] + 1);
        SetSiteOwner(site, cell, capturer);
        DestroySiteParties(cell.site);
    } else {
        if (loser && loser->sitesOwned[column] > 0) {
            surrendered = OwnerSurrenders(owner);
            if (surrendered) {
                ApplySurrender(site, cell, capturer, owner);
            } else {
                loser->sitesOwned[column] = static_cast<uint16_t>(loser->sitesOwned[column] - 1);
                winner->sitesOwned[column] = static_cast<uint16_t>(winner->sitesOwned[column] + 1);
                DestroySiteParties(cell.site);
            }
        } else if (owner == kNeutralNation) {
            // A neutral site's parties stay inside for the capturer.
            winner->sitesOwned[column] = static_cast<uint16_t>(winner->sitesOwned[column] + 1);
        }
        if (!surrendered) {
            SetSiteOwner(site, cell, capturer);
            if (site.durability > 0)
                site.durability = row.durability;
            site.occupationPoints = row.occupationPoints;
            AddSiteSighting(site, capturer);
        }
    }
    if (owner != kNoNation)
        CheckVictory();
}

void ApplyNationFall(int nation) {
    NationRecord* loser = GetNationRecord(nation);
    if (!loser || !GetMapHeader() || loser->fallTurn != 0) return;
    PaintCapitalOf(nation);
    FallNation(*loser, nation, 128);
    RecordTurnStatsNoIncome(nation);
    RedrawViewMap();
    CheckVictory();
}
