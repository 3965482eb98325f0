#include "model/site_types.h"

namespace {

// income, sighting ranges per target class 0..5, stowing flags, capacity, group word,
// full durability, full occupation points.
constexpr SiteTypeRecord Row(uint16_t income, uint16_t range, uint16_t flags, uint16_t capacity,
                             uint16_t group, uint16_t durability, uint16_t occupation) {
    return {income, {range, range, range, range, range, range}, flags, capacity, group, durability, occupation};
}

constexpr SiteTypeRecord kSiteTypes[kSiteTypeCount] = {
    Row(500, 6, 3, 6, 10, 30, 60), // 27 capital
    Row(400, 5, 3, 4, 10, 20, 40), // 28 large city
    Row(300, 4, 1, 3, 10, 15, 30), // 29 middle city
    Row(200, 3, 1, 2, 10, 10, 20), // 30 small city
    Row(0, 5, 3, 6, 4, 15, 30),    // 31 port
    Row(0, 5, 3, 6, 9, 15, 30),    // 32 airport
    Row(0, 5, 0, 0, 0, 10, 20),    // 33 factory
    Row(0, 1, 0, 0, 0, 10, 20),    // 34 oil field
    Row(0, 1, 0, 0, 0, 10, 20),    // 35 nuclear plant
    Row(0, 1, 0, 0, 0, 10, 20),    // 36 dam
    Row(0, 1, 0, 0, 0, 10, 20),    // 37 bridge
    Row(0, 2, 0, 0, 0, 20, 40),    // 38 missile base
    Row(0, 2, 0, 0, 0, 20, 40),    // 39 missile base
    Row(0, 1, 0, 6, 2, 15, 30),    // 40 tunnel
    Row(0, 5, 1, 6, 10, 30, 60),   // 41 fortress
    Row(0, 1, 0, 0, 0, 10, 20),    // 42 urban area
};

const SiteTypeRecord* gLocked = nullptr;

} // namespace

const SiteTypeRecord* LockSiteTypeTable() {
    gLocked = kSiteTypes;
    return gLocked;
}

void ReleaseSiteTypeTable() { gLocked = nullptr; }

void ApplySiteTypeRow(SiteRecord& site, const SiteTypeRecord& row) {
    site.stowFlags = row.stowFlags;
    site.capacity = row.capacity;
    site.groupWord = row.groupWord;
    site.income = row.income;
    site.durability = row.durability;
    site.occupationPoints = row.occupationPoints;
}
