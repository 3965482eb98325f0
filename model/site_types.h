#pragma once
// The constant parameters of the site types 27 to 42.
#include "model/map_records.h"

// The 16-row table (row = site type - 27). Callers lock, read and release.
const SiteTypeRecord* LockSiteTypeTable();
// Clears the locked-table pointer.
void ReleaseSiteTypeTable();
// The site's values that come whole from its type row: stowing flags, capacity, movement
// groups, income, and full durability and occupation points.
void ApplySiteTypeRow(SiteRecord& site, const SiteTypeRecord& row);
