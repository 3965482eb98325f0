#pragma once
// What the status table's five pages show: sites per category, income, visible parties per
// category, kills and losses over the turns.
#include <array>
#include <vector>

#include "panels/status_scales.h"
#include "platform/gdi_types.h"

inline constexpr int kSiteCategories = 5;  // 空港, 港湾, 軍事施設, 施設, 都市
inline constexpr int kPartyCategories = 6; // 航空機, ヘリ, 車両, 人, 艦船, 司令部
enum StatusPage : int { kPageSites = 0, kPageIncome, kPageForces, kPageKills, kPageLosses };

// The site category 0..4 of site type 27..42; -1 for another type.
int SiteCategoryOfType(int siteType);
// Sites of the category owned by nation 1..4, or in play on the whole map for nation 0.
int SiteCategoryCount(int nation, int category);
// The party category 0..5 of a weapon class; -1 for classes 31, 35 and any other.
int PartyCategoryOfClass(int classCode);
// Nation 1..4's parties on the map per category that the person's nation sees (none without one).
std::array<int, kPartyCategories> VisiblePartyCounts(int nation);
// A graph page's value of nation 1..4 for a turn (income / 100, kills, losses); 0 otherwise.
int GraphValue(int page, int nation, int turn);
// The nation's polyline on a graph page: turns 0 to current turn - 1, ending before the turn of
// its fall.
std::vector<POINT> GraphPoints(int page, int nation, const GraphScale& scale);
// The largest value of the page over the four nations and turns 0 to current turn - 1.
int LargestGraphValue(int page);
// The largest site count of any nation in any category.
int LargestSiteCount();
