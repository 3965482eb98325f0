#pragma once
// Lists of party indices in packed records (site party lists, cargo lists), read and written
// through copies so that no pointer into a packed record is kept.
#include <cstdint>
#include <cstring>

#include "model/map_records.h"

// Empties the first of the `count` (at most 16) places at `places` that holds `value`; with
// `compact` each later used place moves up by one. 1 when it was there.
inline int RemoveIndexPlace(void* places, int count, uint16_t value, int compact) {
    uint16_t local[16];
    if (count > 16)
        count = 16;
    std::memcpy(local, places, sizeof(uint16_t) * static_cast<size_t>(count));
    int i = 0;
    while (i < count && local[i] != value)
        ++i;
    if (i == count)
        return 0;
    local[i] = kNoIndex;
    if (compact) {
        int kept = i;
        for (int j = i + 1; j < count; ++j) {
            if (local[j] != kNoIndex)
                local[kept++] = local[j];
        }
        while (kept < count)
            local[kept++] = kNoIndex;
    }
    std::memcpy(places, local, sizeof(uint16_t) * static_cast<size_t>(count));
    return 1;
}
