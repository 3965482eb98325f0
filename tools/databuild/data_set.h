#pragma once
// The data set the builder makes from the sources in data/: the bytes of "WEAPON.PRM",
// "THINKCMD.PRM" and "product.exp", each checked whole before any file is written.
#include <string>
#include <utility>
#include <vector>

struct DataSetFiles {
    std::string weapons;   // "WEAPON.PRM"
    std::string think;     // "THINKCMD.PRM"
    std::string products;  // "product.exp"
    // The maps: "map/NAME.vez" within the output folder, and the image bytes.
    std::vector<std::pair<std::string, std::string>> maps;
    // The scenarios' briefings: "map/TITLE.txt" within the output folder, and the CP932 text.
    std::vector<std::pair<std::string, std::string>> briefings;
    std::string ranks;     // the commander-rank table, kCommanderRankFileName; empty without a source
};

// Reads `sourceDir`/weapons/*.txt (in name order), `sourceDir`/thinkcmd.txt,
// `sourceDir`/product_types.txt and, when they exist, `sourceDir`/maps/*.txt (maps),
// `sourceDir`/maps/*.brief (briefings, each beside its map; a map named after a scenario's
// title needs one) and
// `sourceDir`/commander_ranks.txt; a BuildError names the first fault.
DataSetFiles BuildDataSet(const std::string& sourceDir);

// Writes the files into `outputDir` (making the folders the maps and the rank table stand in): all of them to temporary names first, then each
// renamed over the old file, so that a failed build leaves the previous data set whole.
void WriteDataSet(const DataSetFiles& files, const std::string& outputDir);
