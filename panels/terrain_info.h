#pragma once
// The selected-terrain popup: the current hex's terrain name, tile and site values over the
// background picture 8003; a click on the tile of a missile base or fortress shows the armament
// of its built-in weapon.
#include <cstdint>
#include <vector>

#include "panels/party_info.h"
#include "platform/win_types.h"

inline constexpr int kTerrainInfoPicture = 8003;
inline constexpr int kTerrainInfoWidth = 152;
inline constexpr int kTerrainInfoHeight = 60;

// The popup's texts for a hex of `terrain` (none for 0) with site `site` (0xFFFF, or an owner of
// 5, for none): the name at (48, 6), the sight at (72, 24), the income at (116, 24), the
// durability at (42, 44) and the remaining occupation points at (132, 44).
std::vector<InfoText> BuildTerrainInfoTexts(int terrain, int siteOwner, uint16_t site);

int RegisterTerrainInfoClass(HINSTANCE instance);
HWND CreateTerrainInfoWindow(HWND owner);
