/*
 * Builds the commander-rank table from source blocks, each block filling the record its number
 * selects. Unlike a production type, a rank has no defaults: each block must give all six keys,
 * and after the last block a final pass demands that every rank was given. Blocks may come in any
 * order, because the sets of numbers and keys seen so far detect both repeats and gaps.
 */
#include "tools/databuild/rank_source.h"

#include <cstring>
#include <set>

#include "platform/codec/cp932.h"
#include "tools/databuild/build_error.h"
#include "tools/databuild/field_reader.h"
#include "tools/databuild/source_text.h"
#include "tools/databuild/value_parsers.h"

namespace {

// These limits also keep the narrowing casts below lossless: 200 and 3 fit in uint8_t, and 65535
// is the largest uint16_t. A higher limit needs a wider record field.
constexpr long kMaxParties = 200;
constexpr long kMaxNewness = 3;
constexpr long kMaxPoints = 65535;

// Sets flag[i] for every number i the value lists ("none" for no number).
void ReadFlagList(const FieldReader& reader, const SourceEntry& entry, uint8_t* flags, int count) {
    // The word counts only as the whole value; beside other words it is read as a number like
    // them.
    if (entry.value == "none") return;
    for (const std::string& word : SplitWords(entry.value)) {
        // The bound count - 1 keeps the index inside the flag array. A number listed twice just
        // sets its flag again.
        flags[reader.Number(entry.place, entry.key, word, 0, count - 1)] = 1;
    }
}

} // namespace

std::vector<CommanderRankRecord> BuildCommanderRanks(const std::string& text, const std::string& sourceName) {
    std::vector<CommanderRankRecord> ranks(kCommanderRankCount);
    // The flag lists only ever write ones, so the zeros for numbers not listed come from here.
    std::memset(ranks.data(), 0, ranks.size() * sizeof(CommanderRankRecord));
    std::set<int> given;
    SourcePlace end{sourceName, 0};
    for (const SourceBlock& block : ReadSourceBlocks(text, sourceName)) {
        const FieldReader reader("rank " + std::to_string(block.index));
        end = block.place;
        if (block.kind != "rank") reader.Fail(block.place, "block", "a rank source holds [rank N] blocks, not [" + block.kind + "]");
        if (block.index >= kCommanderRankCount) {
            reader.Fail(block.place, "index", "outside 0 to " + std::to_string(kCommanderRankCount - 1));
        }
        if (!given.insert(block.index).second) reader.Fail(block.place, "index", "given twice");
        CommanderRankRecord& rank = ranks[static_cast<size_t>(block.index)];
        std::set<std::string> keys;
        for (const SourceEntry& entry : block.entries) {
            const SourcePlace& at = entry.place;
            if (!keys.insert(entry.key).second) reader.Fail(at, entry.key, "given twice");
            if (entry.key == "name") {
                if (entry.value.empty()) reader.Fail(at, entry.key, "empty");
                StringToFixedField(reader.FixedName(at, entry.key, entry.value, sizeof rank.name), rank.name, sizeof rank.name);
            } else if (entry.key == "parties") {
                rank.maxParties = static_cast<uint8_t>(reader.Number(at, entry.key, entry.value, 1, kMaxParties));
            } else if (entry.key == "newness") {
                rank.newness = static_cast<uint8_t>(reader.Number(at, entry.key, entry.value, 0, kMaxNewness));
            } else if (entry.key == "points") {
                rank.promotionPoints = static_cast<uint16_t>(reader.Number(at, entry.key, entry.value, 0, kMaxPoints));
            } else if (entry.key == "branches") {
                ReadFlagList(reader, entry, rank.branches, kRankBranchCount);
            } else if (entry.key == "nationalities") {
                ReadFlagList(reader, entry, rank.nationalities, kRankNationalityCount);
            } else {
                reader.Fail(at, entry.key, "unknown key");
            }
        }
        // Even an empty flag list has to be stated, as "none", so a forgotten line is not taken
        // for one.
        for (const char* key : {"name", "parties", "newness", "points", "branches", "nationalities"}) {
            if (!keys.count(key)) reader.Fail(block.place, key, "missing");
        }
    }
    // With blocks 0 to 9 only, the loop reaches 10 and reports rank 10 at the last block's header.
    for (int r = 0; r < kCommanderRankCount; ++r) {
        if (!given.count(r)) FieldReader("rank " + std::to_string(r)).Fail(end, "index", "not given");
    }
    return ranks;
}
