#include "shell/map_image_steps.h"

#include "display/map_prerender.h"
#include "display/whole_map_image.h"
#include "model/game_arenas.h"
#include "shell/game_flow_parts.h"
#include "shell/main_frame.h"

namespace {

// The game now in the tables is the map rendered; a failure shows when the view reads the
// images back.
void PrerenderStep(int raw) { PrerenderMapImages(GetMainFrame(), nullptr, raw); }

void RebuildStep() { RebuildMapImage(GetCellTable()); }

} // namespace

void InstallMapImageSteps() {
    GameFlowParts parts = GetGameFlowParts();
    parts.prerenderMapImages = PrerenderStep;
    parts.rebuildMapImage = RebuildStep;
    SetGameFlowParts(parts);
}
