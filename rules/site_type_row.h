#pragma once
// The constant row of a site's type, looked up safely.
#include "model/map_records.h"

// A copy of the type row of `type` 27 to 42 into `row`; 0 for any other type.
int GetSiteTypeRow(uint16_t type, SiteTypeRecord* row);
// 1 for a site type 27 to 42 (a free site record has 0xFFFF).
inline int IsSiteType(uint16_t type) {
    return type >= kFirstSiteType && type < kFirstSiteType + kSiteTypeCount ? 1 : 0;
}
