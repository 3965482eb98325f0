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

// Writes the three files into `outputDir`, each to a temporary name renamed over the old file,
// so that a failed build leaves the previous data set whole.
void WriteDataSet(const DataSetFiles& files, const std::string& outputDir);

// Writes `bytes` to `path` through a temporary file in the same folder; BuildError on failure.
void WriteFileAtomically(const std::string& path, const std::string& bytes);
