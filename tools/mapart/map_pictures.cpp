/*
 * Gathers the map's pictures into one list by calling the drawing function of each sheet and
 * pairing the result with its output path. Nothing is written here: the main program saves the
 * list after adding the battle pictures. Sheets with a 32 and a 16 pixel form are drawn once for
 * each size.
 */
#include "tools/mapart/map_pictures.h"

#include "tools/mapart/chooser_pictures.h"
#include "tools/mapart/event_pictures.h"
#include "tools/mapart/marker_sheet.h"
#include "tools/mapart/overlay_sheets.h"
#include "tools/mapart/terrain_sheet.h"
#include "tools/mapart/unit_sheet.h"
#include "tools/mapart/view_pictures.h"

std::vector<MapPicture> DrawMapPictures(const ArtSources& art) {
    // Entries are evaluated from top to bottom, and an exception from any of them leaves the
    // caller with no list at all, so no picture is saved.
    return {
        {"ter32.bmp", DrawTerrainSheet(art, 32)},
        {"ter16.bmp", DrawTerrainSheet(art, 16)},
        {"Beach_32.bmp", DrawBeachSheet(art, 32)},
        {"Beach_16.bmp", DrawBeachSheet(art, 16)},
        {"Road_32.bmp", DrawRoadSheet(art, 32)},
        {"Road_16.bmp", DrawRoadSheet(art, 16)},
        {"unit32.bmp", DrawUnitSheet(art, 32)},
        {"unit16.bmp", DrawUnitSheet(art, 16)},
        {"labelIn.bmp", DrawLabelOverlay(art)},
        {"campMark.bmp", DrawCampMarks(art)},
        {"event.bmp", DrawEventFace()},
        {"build.bmp", DrawSitePictures(art)},
        {"resources/bitmaps/8010.bmp", DrawSiteSheet(art)},
        {"resources/bitmaps/8011.bmp", DrawMarkerSheet(art)},
        {"resources/bitmaps/8012.bmp", DrawWorkCell(32)},
        {"resources/bitmaps/8013.bmp", DrawWorkCell(16)},
        {"resources/bitmaps/8020.bmp", DrawDigitStrip(art)},
        {"resources/bitmaps/HQTERA.BMP", DrawHqStrip(art)},
        {"resources/bitmaps/8796.bmp", DrawDifficultyMarks()},
        {"resources/bitmaps/8975.bmp", DrawNationButtonSheet()},
    };
}
