/*
 * Turns the parsed blocks of a source into a fixed table of production types, indexed by block
 * number. BuildProductTypes empties the whole table first, then checks each block and lets
 * ReadList fill one weapon list per list key. Weapons are looked up in the weapon table passed in,
 * so that table must be built beforehand. Every check relies on Fail not returning, because the
 * code after it uses the value just tested.
 */
#include "tools/databuild/product_source.h"

#include <cstring>
#include <set>

#include "platform/codec/cp932.h"
#include "tools/databuild/build_error.h"
#include "tools/databuild/field_reader.h"
#include "tools/databuild/source_text.h"
#include "tools/databuild/value_parsers.h"

namespace {

constexpr long kLastListedWeapon = 254;  // a list entry is one byte, 0xFF meaning empty
constexpr uint16_t kProducibleFlag = 0x10;
constexpr uint16_t kNoClass = 0xFFFF;
const char* const kListKeys[3] = {"air", "ground", "sea"};

// Fills only the first entries of the list, one per word in source order; the rest keep the empty
// marker the caller has already written there.
void ReadList(const FieldReader& reader, const SourceEntry& entry, const WeaponTable& weapons, uint8_t* list) {
    const std::vector<std::string> words = SplitWords(entry.value);
    if (words.size() > static_cast<size_t>(kProductListLength)) {
        reader.Fail(entry.place, entry.key, std::to_string(words.size()) + " weapons, more than " +
                                                std::to_string(kProductListLength));
    }
    // The set lives for one call, so a weapon is refused twice in one list but may stand in both
    // the air and the ground list.
    std::set<long> seen;
    for (size_t i = 0; i < words.size(); ++i) {
        const long w = reader.Number(entry.place, entry.key, words[i], 0, kLastListedWeapon);
        const WeaponRecord& weapon = weapons.records[w];
        const std::string which = "weapon " + std::to_string(w);
        if (!weapons.listed[w]) {
            reader.Fail(entry.place, entry.key, which + " is not listed");
        }
        if ((weapon.flags & kProducibleFlag) == 0 || weapon.price == 0 || weapon.classCode == kNoClass) {
            reader.Fail(entry.place, entry.key, which + " is not producible (flag producible, a price and a class)");
        }
        if (!seen.insert(w).second) {
            reader.Fail(entry.place, entry.key, which + " stands twice");
        }
        list[i] = static_cast<uint8_t>(w);
    }
}

} // namespace

std::vector<ProductTypeRecord> BuildProductTypes(const std::string& text, const std::string& sourceName,
                                                 const WeaponTable& weapons) {
    std::vector<ProductTypeRecord> types(kProductTypeCount);
    // The order of the two fills matters: the zero fill covers the lists too, and a list entry of
    // 0 would mean weapon 0, not an empty place.
    for (ProductTypeRecord& type : types) {
        std::memset(&type, 0, sizeof type);
        std::memset(type.lists, kProductListEmpty, sizeof type.lists);
    }
    std::set<int> given;
    for (const SourceBlock& block : ReadSourceBlocks(text, sourceName)) {
        std::string name;
        // The name is fetched ahead of the checks so that every message about the block can carry
        // it; without a name entry the brackets stay empty.
        for (const SourceEntry& entry : block.entries) {
            if (entry.key == "name") {
                name = entry.value;
            }
        }
        const FieldReader reader("production type " + std::to_string(block.index) + " (" + name + ")");
        if (block.kind != "product") {
            reader.Fail(block.place, "block", "a production-type source holds [product N] blocks, not [" + block.kind + "]");
        }
        // Only the upper bound needs a test, since ReadSourceBlocks refuses negative numbers. It
        // must come before the index is used on the table.
        if (block.index >= kProductTypeCount) {
            reader.Fail(block.place, "index", "outside 0 to " + std::to_string(kProductTypeCount - 1));
        }
        if (!given.insert(block.index).second) {
            reader.Fail(block.place, "index", "given twice");
        }
        ProductTypeRecord& type = types[block.index];
        std::set<std::string> keys;
        for (const SourceEntry& entry : block.entries) {
            if (!keys.insert(entry.key).second) {
                reader.Fail(entry.place, entry.key, "given twice");
            }
            if (entry.key == "name") {
                if (entry.value.empty()) {
                    reader.Fail(entry.place, entry.key, "empty");
                }
                StringToFixedField(reader.FixedName(entry.place, entry.key, entry.value, sizeof type.name), type.name,
                                   sizeof type.name);
                continue;
            }
            int list = 0;
            // Finds the list by its key: "ground" stops at 1, while an unknown key runs to 3,
            // which must be refused before it indexes type.lists.
            while (list < 3 && entry.key != kListKeys[list]) {
                ++list;
            }
            if (list == 3) {
                reader.Fail(entry.place, entry.key, "unknown key");
            }
            ReadList(reader, entry, weapons, type.lists[list]);
        }
        // Only the name is required; a list key left out leaves that list empty.
        if (!keys.count("name")) {
            reader.Fail(block.place, "name", "missing");
        }
    }
    return types;
}
