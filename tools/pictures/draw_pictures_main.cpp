// Draws the shell's pictures into the given folder as <id>.bmp.
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/win_resources.h"
#include "platform/win_test_seams.h"
#include "tools/art/bmp_writer.h"
#include "tools/pictures/campaign_pictures.h"
#include "tools/pictures/command_pictures.h"
#include "tools/pictures/icon_pictures.h"
#include "tools/pictures/label_pictures.h"
#include "tools/pictures/map_action_pictures.h"
#include "tools/pictures/opening_pictures.h"
#include "tools/pictures/panel_pictures.h"
#include "tools/pictures/product_pictures.h"
#include "tools/pictures/report_pictures.h"
#include "tools/pictures/rule_dialog_pictures.h"
#include "tools/pictures/scenario_pictures.h"
#include "tools/pictures/setting_pictures.h"
#include "tools/pictures/shell_pictures.h"
#include "tools/pictures/think_pictures.h"

// Returns 2 for a wrong argument count, 1 as soon as a picture cannot be drawn or written, and 0
// when all are done. Files written before a failure stay in place.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: velmora-pictures <bitmap folder> <resource folder> <art source folder>\n");
        return 2;
    }
    SetScriptedAnswersOnly(TRUE);
    SetResourceFolder(argv[2]);
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // With an error code the call does not throw; a folder that could not be made shows up when
    // the first picture is written.
    std::filesystem::create_directories(folder, ec);
    std::map<int, ArtImage> pictures = DrawShellPictures();
    // merge keeps the entry already present when two sets share an id, so the order of these calls
    // decides which picture wins.
    pictures.merge(DrawWindowIcons());
    pictures.merge(DrawRuleDialogPictures());
    pictures.merge(DrawCommandPictures());
    pictures.merge(DrawProductPictures());
    pictures.merge(DrawPanelPictures());
    pictures.merge(DrawLabelPictures());
    pictures.merge(DrawMapActionPictures());
    const auto write = [](const std::filesystem::path& path, const ArtImage& image) {
        std::string error;
        // WriteBmp8 fills the error text, which is printed here so that callers need only stop on
        // false.
        if (WriteBmp8(path.string(), image, GamePalette(), &error)) return true;
        std::fprintf(stderr, "velmora-pictures: %s\n", error.c_str());
        return false;
    };
    for (const auto& [id, image] : pictures) {
        if (!write(folder / (std::to_string(id) + ".bmp"), image)) return 1;
    }
    if (!write(folder / "category.BMP", DrawCategorySheet())) return 1;
    for (const auto& [name, image] : DrawSpeakerPictures())
        if (!write(folder / (name + ".bmp"), image)) return 1;
    // The think-progress window reads its animation from the program folder.
    const std::filesystem::path program = std::filesystem::path(argv[2]).parent_path();
    // The program folder is the parent of the resource folder: out/res gives out. A trailing slash
    // would change that, as out/res/ gives out/res.
    if (!write(program / kThinkStripFile, DrawThinkStrip())) return 1;
    std::map<std::string, ArtImage> programPictures;
    try {
        // The scenario pictures depend on the art source folder given as the third argument, and a
        // fault there ends the run with a message instead of an uncaught exception.
        programPictures = DrawScenarioPictures(ArtSources(argv[3]));
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "velmora-pictures: %s\n", fault.what());
        return 1;
    }
    // So do the status table's share-bar patterns.
    programPictures.merge(DrawStatusPatterns());
    programPictures.merge(DrawLabelCardSheet());
    programPictures.merge(DrawReportPictures());
    programPictures.merge(DrawCampaignPictures());
    programPictures.merge(DrawOpeningPictures());
    // Like merge, emplace leaves an existing entry of the same name untouched.
    programPictures.emplace("logo_s.bmp", DrawSettingLogo());
    // Keys may contain subfolders, and this one is created before the loop writes into it. The
    // hatch from DrawCampaignPictures goes to resources/bitmaps, which this call does not create,
    // so that folder has to exist by now, for example as the bitmap folder made at the start.
    std::filesystem::create_directories(program / "tv2open", ec);
    for (const auto& [file, image] : programPictures)
        if (!write(program / file, image)) return 1;
    return 0;
}
