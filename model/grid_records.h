#pragma once
// Per-hex working grids kept beside the map: the reach grid of range searches and the view-cell cache.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// One hex of the reach grid (64 x 64, row-major).
struct ReachCellRecord {
    uint16_t value;             // the computer player's own value; untouched by range searches
    uint16_t entryCost;         // during a search; 0 afterwards (reused as a score)
    uint16_t mark;              // during: 0 idle, 1 queued, 2 zone; after: 0 no, 1 yes, 2 zone, 3 attack position
    uint16_t cost;              // accumulated cost from the start, 0xFFFF unreached
};
static_assert(sizeof(ReachCellRecord) == 8);

// View flags (ViewCellRecord::flags).
enum ViewCellFlag : uint32_t {
    kViewActed = 0x01,
    kViewCarrying = 0x02,
    kViewVisible = 0x04,
    kViewInReach = 0x08,
    kViewSiteOccupied = 0x10,
    kViewTargetMark = 0x20,
};

// One hex of the view-cell cache (64 x 64, rows of 640 bytes).
struct ViewCellRecord {
    uint16_t weapon;            // icon drawn on the hex, 0xFFFF none
    uint16_t nation;            // icon tint, 0 when none
    uint16_t strength;          // digit shown, 0 when none
    uint32_t flags;             // ViewCellFlag bits
};
static_assert(sizeof(ViewCellRecord) == 10);
static_assert(offsetof(ViewCellRecord, flags) == 6);
#pragma pack(pop)

inline constexpr size_t kReachQueueBytes = 8192;
