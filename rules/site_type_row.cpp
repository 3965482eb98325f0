/*
 * Copies one type row while the table is locked, then releases the table.
 */
#include "rules/site_type_row.h"

#include "model/site_types.h"

int GetSiteTypeRow(uint16_t type, SiteTypeRecord* row) {
    if (type < kFirstSiteType || type >= kFirstSiteType + kSiteTypeCount)
        return 0;
    *row = LockSiteTypeTable()[type - kFirstSiteType];
    ReleaseSiteTypeTable();
    return 1;
}
