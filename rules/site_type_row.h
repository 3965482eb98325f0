#pragma once
// The constant row of a site's type, looked up safely.
#include "model/map_records.h"

// A copy of the type row of `type` 27 to 42 into `row`; 0 for any other type.
int GetSiteTypeRow(uint16_t type, SiteTypeRecord* row);
