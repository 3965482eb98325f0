#include "tools/mapart/unit_sheet.h"

#include <string>

#include "tools/art/party_icon_kinds.h"
#include "tools/mapart/tile_pixels.h"

namespace {

constexpr int kNations = 4;
constexpr int kBlockColumns = 6;
constexpr int kSheetHeight = 800;

} // namespace

ArtImage DrawUnitSheet(const ArtSources& art, int size) {
    ArtImage sheet(kNations * kBlockColumns * size, kSheetHeight, 0);
    for (int nation = 1; nation <= kNations; ++nation) {
        // The small icons draw their shapes without the fine outline, and a badge edge of one
        // whole pixel, so that nothing blurs.
        SvgFields fields = OwnerFields(nation);
        fields["LINE"] = size == 32 ? "0.7" : "0";
        fields["EDGE"] = size == 32 ? "1.4" : "2";
        for (int kind = 0; kind < kPartyIconKindCount; ++kind) {
            const std::string name = "units/" + std::string(kPartyIconKinds[static_cast<size_t>(kind)].name);
            const ArtImage icon = ToTile(art.Render(name, size, fields), TileShape::kSquare, false);
            PasteTile(sheet, icon, (nation - 1) * kBlockColumns * size, kind * size);
        }
    }
    return sheet;
}
