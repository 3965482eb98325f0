#pragma once
// The party sheets "unit32.bmp" (768 x 800) and "unit16.bmp" (384 x 800): a block of six tile
// columns per nation 1 to 4, the icon in the block's first column, one row per icon kind
// (tools/art/party_icon_kinds.h), index 0 around the icon.
#include "tools/art/bmp_writer.h"
#include "tools/mapart/art_source.h"

ArtImage DrawUnitSheet(const ArtSources& art, int size);
