#pragma once
// The party (unit) record, its status flags and the party-index arithmetic.
#include <cstddef>
#include <cstdint>

inline constexpr int kPartyCount = 800;
inline constexpr int kPartiesPerNation = 200;
inline constexpr int kMaxCargo = 6;

// Status flags (PartyRecord::status).
enum PartyStatus : uint16_t {
    kPartyActed = 0x0001,       // has acted in this phase
    kPartyHeld = 0x0002,        // from scenario files only
    kPartyCarrying = 0x0004,    // carries parties
    kPartyCarried = 0x0008,     // is carried by another party
    kPartyStowed = 0x0010,      // stowed inside a site (first kind)
    kPartyStowed2 = 0x0020,     // stowed inside a site (second kind)
    kPartyDisabled = 0x0040,    // from scenario files only
    kPartyTransformed = 0x0080,
    kPartyFought = 0x0100,      // fought since the last morale phase
    kPartySiteBound = 0x1000,   // built-in party of a missile base or fortress
    kPartyPicked = 0x8000,      // picked for moving, not yet committed
};
inline constexpr uint16_t kPartyNotOnMap = kPartyCarried | kPartyStowed | kPartyStowed2;

#pragma pack(push, 1)
struct PartyRecord {
    char name[16];              // "****************" marks a removed party
    uint16_t weapon;            // 0 to 622; 0xFFFF = free slot
    uint16_t strength;          // machines, 0 to 10
    uint16_t x;                 // 255 = not on the map
    uint16_t y;
    uint16_t loadout;           // 0 to 3
    uint16_t ammo[4];
    uint16_t fuel;
    uint16_t status;            // PartyStatus bits
    uint16_t experience;        // 0 to 250
    uint16_t morale;            // 0 to 30
    uint16_t cargoCount;
    uint16_t value;             // copied from the weapon's word at 264
    uint16_t cargo[kMaxCargo];  // carried parties, 0xFFFF none
    uint16_t carrier;           // 0xFFFF none
    uint16_t targetOrSite;      // victory target; for a site-bound party its site index
    uint16_t mustSurvive;
    uint16_t destinationOrTarget; // has a destination; for a munition its target party
    uint16_t destX;             // 0xFFFF none
    uint16_t destY;
    uint16_t munitionFlags;     // bit 0: launched munition
};
#pragma pack(pop)
static_assert(sizeof(PartyRecord) == 72);
static_assert(offsetof(PartyRecord, weapon) == 16 && offsetof(PartyRecord, strength) == 18);
static_assert(offsetof(PartyRecord, x) == 20 && offsetof(PartyRecord, y) == 22);
static_assert(offsetof(PartyRecord, loadout) == 24 && offsetof(PartyRecord, ammo) == 26);
static_assert(offsetof(PartyRecord, fuel) == 34 && offsetof(PartyRecord, status) == 36);
static_assert(offsetof(PartyRecord, experience) == 38 && offsetof(PartyRecord, morale) == 40);
static_assert(offsetof(PartyRecord, cargoCount) == 42 && offsetof(PartyRecord, value) == 44);
static_assert(offsetof(PartyRecord, cargo) == 46 && offsetof(PartyRecord, carrier) == 58);
static_assert(offsetof(PartyRecord, targetOrSite) == 60 && offsetof(PartyRecord, mustSurvive) == 62);
static_assert(offsetof(PartyRecord, destinationOrTarget) == 64 && offsetof(PartyRecord, destX) == 66);
static_assert(offsetof(PartyRecord, destY) == 68 && offsetof(PartyRecord, munitionFlags) == 70);

// Nation 1 to 4 of party u (u / 200 + 1); 0xFFFF for 0xFFFF and any index outside 0..799.
uint16_t GetPartyNation(uint16_t party);
// 1 when the value is the "none" index 0xFFFF.
int IsNoIndex(uint16_t value);
// Restores the cells' party words after a move was cancelled or ended.
void RepairCellPartyWords();
