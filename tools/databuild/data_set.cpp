/*
 * Builds the data files of the game in memory from a directory of text sources, then writes them
 * out as one set. BuildDataSet runs the source parsers, turns their records into raw bytes and
 * returns everything in a DataSetFiles; it writes nothing, so a faulty source leaves the output
 * directory as it was. WriteDataSet takes that result and works in three stages: make the folders,
 * write each file under a temporary name, then rename the temporaries over the targets. Problems
 * found by the checks here are thrown as BuildError.
 */
#include "tools/databuild/data_set.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include "model/file_header.h"
#include "model/game_data.h"
#include "scenario/scenario_titles.h"
#include "tools/databuild/briefing_source.h"
#include "tools/databuild/build_error.h"
#include "tools/databuild/map_source.h"
#include "tools/databuild/product_source.h"
#include "tools/databuild/rank_source.h"
#include "tools/databuild/source_text.h"
#include "tools/databuild/think_source.h"
#include "tools/databuild/weapon_source.h"

namespace fs = std::filesystem;

namespace {

std::string HeaderBytes(FileKind kind) {
    FileHeader header;
    // Clears the whole header, padding included, so that bytes other than the magic are the same
    // in every build.
    std::memset(&header, 0, sizeof header);
    std::memcpy(header.magic, kFileMagic[kind], sizeof header.magic);
    return std::string(reinterpret_cast<const char*>(&header), sizeof header);
}

// Copies the records exactly as they lie in memory, so the layout of Record is the file format.
// Record must be a plain struct without pointers or owning members.
template <typename Record>
void AppendRecords(std::string& bytes, const std::vector<Record>& records) {
    bytes.append(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(Record));
}

// Catches a wrong record count or a changed struct size before anything is written.
void CheckSize(const std::string& bytes, size_t expected, const char* fileName) {
    if (bytes.size() != expected) {
        throw BuildError(std::string(fileName) + ": built " + std::to_string(bytes.size()) + " bytes, expected " +
                         std::to_string(expected));
    }
}

// Looks only at regular files directly in `dir`, not in subfolders. The extension must match
// exactly, dot included, which lets maps and briefings share one folder.
std::vector<SourceText> ReadSources(const fs::path& dir, const char* extension = ".txt") {
    std::vector<fs::path> paths;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            paths.push_back(entry.path());
        }
    }
    if (error) {
        throw BuildError(dir.string() + ": cannot list the sources: " + error.message());
    }
    // Directory order is unspecified; sorting makes the parsers see the sources in the same order
    // on every machine.
    std::sort(paths.begin(), paths.end());
    std::vector<SourceText> sources;
    for (const fs::path& path : paths) {
        sources.push_back({path.string(), ReadTextFile(path.string())});
    }
    return sources;
}

// The row of the scenario titled `name`, else kNoScenario.
int ScenarioRowOf(const std::string& name) {
    // The title must match the whole name exactly; the first matching row wins.
    for (int row = 0; row < kScenarioCount; ++row)
        if (name == GetScenarioTitle(row)) return row;
    return kNoScenario;
}

bool IsScenarioTitle(const std::string& name) { return ScenarioRowOf(name) != kNoScenario; }

// The briefings "map/TITLE.txt" from maps/TITLE.brief: each beside its map, and every scenario
// map (a map named after a scenario's title) with its briefing.
void AddBriefings(DataSetFiles& files, const fs::path& dir) {
    // Names with a briefing, compared below with the maps. This needs files.maps to be filled
    // already, so BuildDataSet calls this function after its map loop.
    std::set<std::string> briefed;
    for (const SourceText& source : ReadSources(dir, ".brief")) {
        const std::string name = fs::path(source.name).stem().string();
        // The map is looked for as a source file, so a map that is no scenario may have a briefing
        // too.
        if (!fs::exists(dir / (name + ".txt"))) throw BuildError(source.name + ": a briefing without its map " + name + ".txt");
        files.briefings.emplace_back("map/" + name + ".txt", BuildBriefingFile(source.text, source.name));
        briefed.insert(name);
    }
    for (const auto& [path, bytes] : files.maps) {
        // The path is the output name: "map/NAME.vez" gives NAME, the same stem as the source
        // file.
        const std::string name = fs::path(path).stem().string();
        if (IsScenarioTitle(name) && briefed.count(name) == 0) {
            throw BuildError((dir / (name + ".txt")).string() + ": the scenario's briefing " + name + ".brief is missing");
        }
    }
}

} // namespace

DataSetFiles BuildDataSet(const std::string& sourceDir) {
    const fs::path root(sourceDir);
    // The weapons come first because both the product types and the maps are built against this
    // table.
    const WeaponTable weapons = BuildWeaponTable(ReadSources(root / "weapons"));
    const std::string thinkPath = (root / "thinkcmd.txt").string();
    const ThinkData think = BuildThinkData(ReadTextFile(thinkPath), thinkPath);
    const std::string productPath = (root / "product_types.txt").string();
    const std::vector<ProductTypeRecord> products = BuildProductTypes(ReadTextFile(productPath), productPath, weapons);

    DataSetFiles files;
    files.weapons = HeaderBytes(kWeaponFile);
    AppendRecords(files.weapons, weapons.records);
    // The think data is one struct written whole; unlike the weapon and product files it gets no
    // HeaderBytes in front.
    files.think.assign(reinterpret_cast<const char*>(&think), sizeof think);
    files.products = HeaderBytes(kProductFile);
    AppendRecords(files.products, products);
    // These three files have a fixed size, so their checks come before the optional parts.
    CheckSize(files.weapons, kWeaponFileSize, kWeaponFileName);
    CheckSize(files.think, kThinkFileSize, kThinkFileName);
    CheckSize(files.products, kProductFileSize, kProductFileName);
    // Maps are optional: without the folder the set simply has no maps and no briefings.
    if (fs::is_directory(root / "maps")) {
        for (const SourceText& source : ReadSources(root / "maps")) {
            MapImage image = BuildMapImage(source.text, source.name, weapons);
            // The file name without its extension decides both the output name and the scenario
            // the map belongs to.
            const std::string name = fs::path(source.name).stem().string();
            // A game begun on the map shows its own scenario's briefing, or none.
            image.mapHeader.scenarioNumber = static_cast<uint16_t>(ScenarioRowOf(name));
            files.maps.emplace_back("map/" + name + ".vez",
                                    std::string(reinterpret_cast<const char*>(&image), sizeof image));
        }
        AddBriefings(files, root / "maps");
    }
    // The ranks are optional as well. Without the source files.ranks stays empty, which tells
    // WriteDataSet to leave that file out.
    const fs::path rankPath = root / "commander_ranks.txt";
    if (fs::exists(rankPath)) {
        AppendRecords(files.ranks, BuildCommanderRanks(ReadTextFile(rankPath.string()), rankPath.string()));
    }
    return files;
}

namespace {

// Writes `bytes` to `path` + ".new"; BuildError (and no temporary left) on failure.
std::string WriteTemporary(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".new";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test must come after it. A failed open, write or close
    // all leave the stream in a failed state, and one test covers them.
    out.close();
    if (!out) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw BuildError(temporary + ": cannot be written");
    }
    return temporary;
}

// Replaces an existing target. On failure the temporary is removed and the reason from the system
// goes into the message.
void RenameOver(const std::string& temporary, const std::string& path) {
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw BuildError(path + ": cannot be replaced: " + error.message());
    }
}

} // namespace

void WriteDataSet(const DataSetFiles& files, const std::string& outputDir) {
    const fs::path dir(outputDir);
    // Pairs each target path with a pointer to its bytes, which avoids copying the files. The
    // pointers lead into `files`, which must stay unchanged until the function ends.
    std::vector<std::pair<std::string, const std::string*>> outputs = {
        {(dir / kWeaponFileName).string(), &files.weapons},
        {(dir / kThinkFileName).string(), &files.think},
        {(dir / kProductFileName).string(), &files.products},
    };
    for (const auto& [name, bytes] : files.maps) {
        outputs.emplace_back((dir / name).string(), &bytes);
    }
    for (const auto& [name, bytes] : files.briefings) {
        outputs.emplace_back((dir / name).string(), &bytes);
    }
    // When there are no ranks, a rank file already in the output directory is left as it is.
    if (!files.ranks.empty()) {
        outputs.emplace_back((dir / kCommanderRankFileName).string(), &files.ranks);
    }
    // Makes the folders before the first temporary is written, including the "map" folder from the
    // names. A folder that already exists is no error.
    for (const auto& output : outputs) {
        const fs::path folder = fs::path(output.first).parent_path();
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) {
            throw BuildError(folder.string() + ": cannot be made: " + error.message());
        }
    }
    // Every file is written whole before any old one is replaced, so a full disk cannot leave
    // a data set mixed from two builds.
    std::vector<std::string> temporaries;
    // If one file cannot be written, the temporaries finished so far are removed and the error is
    // passed on. WriteTemporary has already removed the one that failed, and no target has been
    // touched.
    try {
        for (const auto& [path, bytes] : outputs) {
            temporaries.push_back(WriteTemporary(path, *bytes));
        }
    } catch (const BuildError&) {
        for (const std::string& temporary : temporaries) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
        }
        throw;
    }
    // Both lists were filled in the same order, so temporaries[i] belongs to outputs[i].
    for (size_t i = 0; i < temporaries.size(); ++i) {
        RenameOver(temporaries[i], outputs[i].first);
    }
}
