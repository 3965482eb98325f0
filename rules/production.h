#pragma once
// Production: a nation buys new parties at a site it owns with its war funds, at a price that
// follows its market rate. The production dialog works on a ProductionSession; every step of
// its bookkeeping is here, free of window code. In this system a site answers no producible
// kinds, so the dialog refuses before any purchase can be made.
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/party_record.h"

inline constexpr int kStockPlaces = 6;          // site places the dialog shows and fills
inline constexpr int kCandidateCount = 623;     // one place for every weapon
inline constexpr int kMaxNationParties = 200;   // party records of one nation
inline constexpr size_t kProductTypeNameBytes = 17;

// The producible kinds; kNoProductionKind when the site produces none.
enum ProductionKind : uint16_t {
    kProduceAir = 0,   // "空軍", button 26006
    kProduceArmy = 1,  // "陸軍", button 26004
    kProduceNavy = 2,  // "海軍", button 26005
};
inline constexpr uint16_t kNoProductionKind = 0xFFFF;
// Bits of the producible-kinds answer of LoadSiteStock.
inline constexpr int kProducibleAir = 1;
inline constexpr int kProducibleArmy = 2;
inline constexpr int kProducibleNavy = 4;

// One place of the stock list: an existing party (isNew 0) or a weapon bought in this dialog
// (isNew 1); index 0xFFFF for an empty place.
struct StockEntry {
    uint16_t index;
    uint16_t isNew;
};
using StockList = std::array<StockEntry, kStockPlaces>;
// One candidate: a weapon index (0xFFFF none) and a word nothing reads.
struct CandidateEntry {
    uint16_t weapon;
    uint16_t spare;
};
using CandidateList = std::array<CandidateEntry, kCandidateCount>;

// The state of one production dialog.
struct ProductionSession {
    uint16_t site = 0xFFFF;
    int nation = 0;               // the site's owner
    int32_t openingFunds = 0;     // restored on cancel
    uint16_t openingRate = 0;
    int partiesAtOpening = 0;     // the nation's used party records when the dialog opened
    int purchases = 0;            // bought in this dialog
    int producibleKinds = 0;      // the site's ProducibleKind bits
    uint16_t kind = kNoProductionKind;
    StockList stock{};
    CandidateList candidates{};
};

// price x 10 x rate / 100, truncated.
int32_t ProductionCost(uint16_t price, uint16_t rate);
// The production cost of weapon `weapon` at nation 1 to 4's market rate; 0 when either is unknown.
int32_t NationProductionCost(int nation, uint16_t weapon);

// 1 when site `site` is owned by a nation played by a person at this machine, that nation is on
// move and the site's capacity is above 0; 0 otherwise.
int CanSelProduction(uint16_t site);
// Fills the stock list from the site's first places (up to its capacity, at most 6) with flag
// 0, the rest empty; answers the site's producible kinds as ProducibleKind bits (always 0: no
// site of this system produces).
int LoadSiteStock(uint16_t site, StockList& stock);
// Fills the candidate list with 0xFFFF and answers the number of candidates of `kind` at the
// site (always 0).
int FillProductionCandidates(uint16_t kind, CandidateList& candidates, uint16_t site);
// The production kind a site of these producible-kind bits starts with: air, else army, and navy
// when navy is producible; kNoProductionKind for none.
uint16_t ChooseProductionKind(int producibleKinds);
// The rows of the allocation stock for the placing and retirement lists; always none (0 rows).
int GetAllocationStock(int mode, uint16_t* rows, size_t capacity);

// Opens a session on site `site`: the owner's funds and rate are remembered, the stock loaded,
// the candidates of the chosen kind filled. Answers the kind (kNoProductionKind: the site
// produces nothing and the dialog must refuse).
uint16_t BeginProduction(ProductionSession& session, uint16_t site);
// Makes `kind` current and fills its candidates again.
void SelectProductionKind(ProductionSession& session, uint16_t kind);
// Used stock places (existing parties and purchases).
int CountStockRows(const StockList& stock);
// 1 when one more purchase fits: the stock places in use stay below the site's capacity (at
// most 6) and the nation's parties with the purchases below 200.
int CanAddPurchase(const ProductionSession& session);
// Buys weapon `weapon`: refused (0) when it does not fit, the weapon is unknown or the funds do
// not cover the cost; else the funds fall by the cost, the weapon takes the first empty stock
// place with flag 1 and the purchase count grows (1).
int AddPurchase(ProductionSession& session, uint16_t weapon);
// Takes back the purchase in stock place `place` (flag 1 only): the funds rise by its cost and
// the later places move up one. 1 when done.
int RemovePurchase(ProductionSession& session, int place);
// Cancel: the nation's funds and market rate are put back as they were at opening.
void CancelProduction(const ProductionSession& session);
// OK: the funds spent in the dialog go to the nation's statistics and the purchases become
// parties in the site. Answers the number of parties created.
int FinishProduction(const ProductionSession& session);

// For every stock place with flag 1, in order, creates a party of `nation` in site `site`
// (PlacePurchasedParty) and relays the purchase in a network game. Answers the number created.
int CreatePurchasedParties(const StockList& stock, int nation, uint16_t site);
// The status of a party bought in the production dialog (and of a relayed purchase): acted and
// stowed in a site of the second kind, whatever the site's own stowing flags, so that every
// site replenishes what it produced.
inline constexpr uint16_t kBoughtPartyStatus = kPartyActed | kPartyStowed2;
// The one placement of a bought party, used for local and relayed production and by the
// computer's planner: the nation's first free party record and the site's first free place
// within its capacity; the new party has the weapon's name, strength 10, the site's hex, the
// initial loadout with full ammunition and fuel, the `status` its buyer gives, experience 0,
// morale 30, no cargo, no carrier and none of a freed record's victory, survival or destination
// roles; its cost at the nation's rate goes to the production spending of this turn. Funds are
// not touched. Answers the party index, 0xFFFF when there is no free record or place, or an
// argument is out of range.
uint16_t PlacePurchasedParty(int nation, uint16_t site, uint16_t weapon, uint16_t status);

// Used party records of nation index 0 to 3 (0..200); 0 for another index.
int CountNationParties(int nationIndex);
// The name of production type 0 to 22 (16 bytes and a NUL) into `name`; 0 when the type is 23
// or more or its lists name no weapon.
int GetProductTypeName(int type, char (&name)[kProductTypeNameBytes]);
// 1 when a site of type 27 (capital) is owned by `nation`.
int NationHasCapital(int nation);
