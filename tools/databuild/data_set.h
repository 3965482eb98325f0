#pragma once
// The data set the builder makes from the sources in data/: the bytes of "WEAPON.PRM",
// "THINKCMD.PRM" and "product.exp", each checked whole before any file is written.
#include <string>

struct DataSetFiles {
    std::string weapons;   // "WEAPON.PRM"
    std::string think;     // "THINKCMD.PRM"
    std::string products;  // "product.exp"
};

// Reads `sourceDir`/weapons/*.txt (in name order), `sourceDir`/thinkcmd.txt and
// `sourceDir`/product_types.txt; a BuildError names the first fault.
DataSetFiles BuildDataSet(const std::string& sourceDir);

// Writes the three files into `outputDir`: all of them to temporary names first, then each
// renamed over the old file, so that a failed build leaves the previous data set whole.
void WriteDataSet(const DataSetFiles& files, const std::string& outputDir);
