#pragma once
// One complete action of one party expressed as data: the computer player issues its decisions as
// orders, and a network peer receives them as the same 56-byte record (little-endian). The
// pointer slots of the wire form are 0 here (a receiver rebuilds everything from indices), except
// the first, which carries the armament the acting machine chose, so that every machine fires it.
#include <cstddef>
#include <cstdint>

inline constexpr size_t kOrderRecordSize = 56;

// Order types and the command each runs.
enum OrderType : uint16_t {
    kOrderMove = 0,
    kOrderBattle = 1,
    kOrderMerge = 2,
    kOrderOccupy = 3,
    kOrderStore = 4,   // store or land
    kOrderLoad = 5,    // load or carrier landing
    kOrderDestroy = 6,
    kOrderFire = 7,
    kOrderRepair = 8,
    kOrderEndPhase = 9,
    // Replayed only, as a person's command on another machine gave them:
    kOrderTransform = 10,
    kOrderLoadout = 11, // a change of armament; the pack chosen in `answer`
};
// The types a machine issues (a type above 9 only redraws the map), and those a replay takes.
inline constexpr uint16_t kOrderTypeCount = 10;
inline constexpr uint16_t kReplayOrderTypeCount = 12;

// Where the ordered party is (OrderRecord::where).
enum OrderPlace : uint16_t {
    kOrderOnMap = 0,
    kOrderCarriedOnMap = 1,
    kOrderInSite = 2,
    kOrderCarriedInSite = 3,
};

#pragma pack(push, 1)
struct OrderRecord {
    uint16_t party;             // party index
    uint32_t armament;          // armament slot fired + 1; 0 when the order fired nothing
    uint32_t weaponSlot;        // pointer slots: always 0
    uint32_t cellSlot;
    uint32_t siteSlot;
    uint16_t where;             // OrderPlace
    uint16_t carrierOfParty;    // the party's carrier word (0xFFFF none)
    uint32_t carrierSlot;
    uint16_t listSlot;          // its place in the carrier's cargo list or the site's list
    uint16_t hasDestination;    // 1: move to the destination first
    uint16_t destX;
    uint16_t destY;
    uint32_t destCellSlot;
    uint32_t destSiteSlot;
    uint16_t type;              // OrderType
    uint16_t targetX;
    uint16_t targetY;
    uint16_t carrier;           // carrier of a load order, 0xFFFF none
    uint16_t answer;            // the remembered answer of the command state
    uint32_t seed;              // battle seed, filled after the order ran
};
#pragma pack(pop)
static_assert(sizeof(OrderRecord) == kOrderRecordSize);
static_assert(offsetof(OrderRecord, party) == 0 && offsetof(OrderRecord, armament) == 2);
static_assert(offsetof(OrderRecord, weaponSlot) == 6 && offsetof(OrderRecord, cellSlot) == 10);
static_assert(offsetof(OrderRecord, siteSlot) == 14 && offsetof(OrderRecord, where) == 18);
static_assert(offsetof(OrderRecord, carrierOfParty) == 20 && offsetof(OrderRecord, carrierSlot) == 22);
static_assert(offsetof(OrderRecord, listSlot) == 26 && offsetof(OrderRecord, hasDestination) == 28);
static_assert(offsetof(OrderRecord, destX) == 30 && offsetof(OrderRecord, destY) == 32);
static_assert(offsetof(OrderRecord, destCellSlot) == 34 && offsetof(OrderRecord, destSiteSlot) == 38);
static_assert(offsetof(OrderRecord, type) == 42 && offsetof(OrderRecord, targetX) == 44);
static_assert(offsetof(OrderRecord, targetY) == 46 && offsetof(OrderRecord, carrier) == 48);
static_assert(offsetof(OrderRecord, answer) == 50 && offsetof(OrderRecord, seed) == 52);

// An order of `type` for `party` with no destination, no target (255) and no carrier.
OrderRecord MakeOrder(uint16_t party, uint16_t type);
// Writes the record field by field, little-endian, with 0 in every pointer slot.
void SerializeOrder(const OrderRecord& order, uint8_t out[kOrderRecordSize]);
// Reads a record written by SerializeOrder; the pointer slots are read as 0.
OrderRecord ParseOrder(const uint8_t in[kOrderRecordSize]);
