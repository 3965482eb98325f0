/*
 * Compiles the text of one map source into a complete map image. BuildMapImage makes a MapBuilder,
 * whose Build reads the size in a first pass and the other lines in a second. Rows, nations, sites
 * and place names go into the image as they are read; road and party lines are queued until the
 * whole text is known. Then the roads are linked, the parties placed, the derived values filled in
 * and the result checked. The methods share the image, the running counts and the reader that
 * reports faults, and the first fault throws and ends the build.
 */
#include "tools/databuild/map_source.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <tuple>
#include <set>
#include <vector>

#include "platform/codec/cp932.h"
#include "model/party_record.h"
#include "model/site_types.h"
#include "model/terrain_table.h"
#include "tools/databuild/build_error.h"
#include "tools/databuild/field_reader.h"
#include "tools/databuild/map_checks.h"
#include "tools/databuild/source_text.h"
#include "tools/databuild/value_parsers.h"

namespace {

constexpr int kMaxTurnLimit = 100;
constexpr long kMaxFunds = 9999999;
constexpr int kFirstProductChoice = 10;
constexpr int kLastProductChoice = 22;
constexpr int kSiteVariants = 7;           // built-in weapons 583 to 589
constexpr int kMissileBaseType = 38;
constexpr uint16_t kFullMorale = 30;
constexpr uint16_t kFullStrength = 10;
constexpr uint16_t kMarketRate = 100;
constexpr uint16_t kReserved30 = 255;      // what a new game leaves there
constexpr uint16_t kNormalLevel = 2;
// Widths are in bytes of CP932 text, so 32 bytes hold sixteen two-byte characters.
constexpr size_t kTitleWidth = 32;
constexpr size_t kNationNameWidth = 16;

// A name's position is the controller value stored in the nation record, so the order must follow
// the controller constants.
const std::vector<std::string> kControllerNames = {"none", "absent", "person", "computer", "person2",
                                                   "net0", "net1", "net2", "net3"};
const std::vector<FlagName> kVictoryNames = {{"capitals", 1}, {"keysites", 2}, {"targets", 4}};
// "none" adds no bit; it lets a source say outright that there is no defeat condition.
const std::vector<FlagName> kDefeatNames = {{"none", 0}, {"survivors", 1}};

// Edge-link bits 0 to 5 join a hex to its north-east, east, south-east, north-west, west and
// south-west neighbour; odd rows stand half a hex to the east.
constexpr int kEdgeLinkRowStep[6] = {-1, 0, 1, -1, 0, 1};
// The first row of steps is for even y, the second for odd y. South-east (2) leads from (3, 4) to
// (3, 5), but from (3, 5) to (4, 6).
constexpr int kEdgeLinkColumnStep[2][6] = {{0, 1, 0, -1, -1, -1}, {1, 1, 1, 0, -1, 0}};
// The opposite of direction d is 5 - d: east (1) faces west (4), north-east (0) faces south-west
// (5).
constexpr int kOppositeEdgeLink[6] = {5, 4, 3, 2, 1, 0};

// The edge-link bit that joins (x, y) to (nx, ny); -1 when they are not neighbours.
int EdgeLinkDirection(int x, int y, int nx, int ny) {
    // A hex is not its own neighbour, so equal coordinates also end in -1.
    for (int d = 0; d < 6; ++d) {
        if (x + kEdgeLinkColumnStep[y & 1][d] == nx && y + kEdgeLinkRowStep[d] == ny) return d;
    }
    return -1;
}

// The river terrains 7 and 8 are not in this set, so ReadRoad lets a road run over a river hex.
bool IsWaterTerrain(int terrain) { return terrain == 4 || terrain == 5 || terrain == 6 || terrain == 9; }

std::string MapName(const std::string& sourceName) {
    // The folder and the extension are dropped: "maps/north.txt" is reported as "map north".
    return "map " + std::filesystem::path(sourceName).stem().string();
}

// The UTF-8 names of the terrain types, by number, for site lines.
std::vector<std::string> TerrainNames() {
    std::vector<std::string> names;
    const TerrainTypeRecord* table = GetBuiltInTerrainTable();
    for (int t = 0; t < kTerrainTypeCount; ++t) {
        // The table holds names as fixed CP932 fields, while sources are UTF-8, so they are
        // converted before any comparison. The position in the list must stay the terrain number.
        names.push_back(Cp932ToUtf8(FixedFieldToString(table[t].name, sizeof table[t].name)));
    }
    return names;
}

// A map image with no nation, site, party or label, every cell outside the map terrain 0.
void ClearImage(MapImage& image) {
    // Zero is the starting value for everything; the loops below then set the fields where 0 would
    // be a real index or hex, or where a new nation needs another default.
    std::memset(&image, 0, sizeof image);
    std::memcpy(image.header.magic, kFileMagic[kMapFile], sizeof image.header.magic);
    for (SiteRecord& site : image.sites) {
        site.type = kNoIndex;
        site.owner = kNoNation;
        // StowParty looks for kNoIndex in these entries, so filling them with 0xFF bytes relies on
        // kNoIndex having all bits set. The same holds for a party's cargo.
        std::memset(site.parties, 0xFF, sizeof site.parties);
    }
    for (NationRecord& nation : image.nations) {
        // FinishMapImage searches for an HQ party just while hqX is kNoIndex, and CheckBuiltMap
        // takes that value as "no HQ".
        nation.hqX = nation.hqY = kNoIndex;
        nation.productType = kFirstProductChoice;
        nation.marketRate = kMarketRate;
    }
    for (CellRecord& cell : image.cells) {
        cell.siteOwner = kNoNation;
        // Party 0 and site 0 are real entries, so an empty cell needs kNoIndex to be told from
        // them.
        cell.party = kNoIndex;
        cell.site = kNoIndex;
    }
    for (PlaceLabelRecord& label : image.placeLabels) {
        label.value = label.anchorX = label.anchorY = kNoIndex;
    }
    for (PartyRecord& party : image.parties) {
        party.weapon = kNoIndex;
        party.x = party.y = kOffMap;
        std::memset(party.cargo, 0xFF, sizeof party.cargo);
        party.carrier = kNoIndex;
        party.destX = party.destY = kNoIndex;
    }
}

// Builds one map. The counts, sets and queues grow while lines are read and are not reset, so an
// object serves for a single Build call.
class MapBuilder {
public:
    // The weapon table is kept by reference and must outlive the builder.
    MapBuilder(const std::string& sourceName, const WeaponTable& weapons)
        : reader_(MapName(sourceName)), weapons_(weapons) {
        ClearImage(image_);
    }

    MapImage Build(const std::string& text, const std::string& sourceName) {
        const std::vector<SourceLine> lines = ReadSourceLines(text, sourceName);
        // Tracks the last line read, which gives faults about something missing a place to point
        // to; without any lines it stays at 0.
        SourcePlace end{sourceName, 0};
        // The size comes first so that rows, sites and parties can be checked as they come.
        for (const SourceLine& line : lines) {
            // Takes the first word without a test, so it needs lines that hold at least one word.
            if (SplitWords(line.text)[0] == "size") ReadSize(line);
            end = line.place;
        }
        // Must be settled before the second pass, because ReadHex and ReadRow take their limits
        // from size_.
        if (size_ == 0) reader_.Fail(end, "size", "missing");
        for (const SourceLine& line : lines) {
            ReadLine(line);
            end = line.place;
        }
        for (const char* key : {"title", "size", "turns", "fog"}) {
            if (!seen_.count(key)) reader_.Fail(end, key, "missing");
        }
        // ReadRow refuses a row too many, so what is left to find here is a row too few.
        if (rows_ != size_) {
            reader_.Fail(end, "row", std::to_string(rows_) + " rows, the size needs " + std::to_string(size_));
        }
        // Set before the last two steps, since both FinishMapImage and CheckBuiltMap read the size
        // from the header.
        image_.mapHeader.mapSize = static_cast<uint16_t>(size_);
        for (const RoadLine& road : roads_) ReadRoad(road.place, road.words);
        // The order from here on matters: parties need the terrain and the sites, FinishMapImage
        // needs the parties to find an HQ party, and CheckBuiltMap needs the HQ hexes it fills in.
        PlaceParties();
        FinishMapImage(image_, weapons_);
        CheckBuiltMap(image_, reader_, end);
        return image_;
    }

private:
    // One party line after parsing. It can stand for several parties, as count says, and
    // PlaceParties expands it.
    struct PartyLine {
        SourcePlace place;
        int nation, weapon, x, y, count, loadout;
        uint16_t status, target, survive;
        bool stowed;
    };

    struct RoadLine {
        SourcePlace place;
        std::vector<std::string> words;
    };

    void ReadSize(const SourceLine& line) {
        const std::vector<std::string> words = SplitWords(line.text);
        if (words.size() != 2) reader_.Fail(line.place, "size", "expected one number");
        // The upper limit is the grid's row length, so a map of any accepted size fits the cell
        // array.
        size_ = static_cast<int>(reader_.Number(line.place, "size", words[1], 1, kMapGrid));
    }

    void ReadLine(const SourceLine& line) {
        const std::vector<std::string> words = SplitWords(line.text);
        const std::string& key = words[0];
        const bool repeatable = key == "row" || key == "nation" || key == "site" || key == "party" || key == "road" ||
                                key == "place";
        // The insert stands first in the condition so that repeatable keys are recorded as well.
        // The keys that may come once fail on their second line.
        if (!seen_.insert(key).second && !repeatable) reader_.Fail(line.place, key, "given twice");
        // Cuts by the key's length, so the line has to begin with its key. Taking the rest as
        // text, not as words, keeps the blanks inside a title.
        const std::string rest(TrimText(std::string_view(line.text).substr(key.size())));
        if (key == "title") {
            if (rest.empty()) reader_.Fail(line.place, key, "empty");
            // FixedName has already refused text longer than the field, so nothing is cut off when
            // it is stored.
            StringToFixedField(reader_.FixedName(line.place, key, rest, kTitleWidth), image_.mapHeader.title, kTitleWidth);
        } else if (key == "size") {
            return;  // read first
        } else if (key == "turns") {
            image_.mapHeader.turnLimit = static_cast<uint16_t>(reader_.Number(line.place, key, rest, 1, kMaxTurnLimit));
        } else if (key == "fog") {
            if (rest != "on" && rest != "off") reader_.Fail(line.place, key, "'" + rest + "' is neither on nor off");
            image_.mapHeader.fogOfWar = rest == "on" ? 1 : 0;
        } else if (key == "row") {
            ReadRow(line.place, rest);
        } else if (key == "nation") {
            // Gets the whole text, not the words, because its parts are separated by semicolons
            // and a name may hold blanks.
            ReadNation(line.place, line.text);
        } else if (key == "site") {
            ReadSite(line.place, words);
        } else if (key == "party") {
            ReadParty(line.place, words);
        } else if (key == "road") {
            roads_.push_back({line.place, words});
        } else if (key == "place") {
            ReadPlace(line.place, words);
        } else {
            reader_.Fail(line.place, key, "unknown line");
        }
    }

    void ReadRow(const SourcePlace& place, const std::string& letters) {
        const std::string field = "row " + std::to_string(rows_);
        // Tested before the row is stored, so a surplus row cannot write below the map.
        if (rows_ == size_) reader_.Fail(place, field, "more rows than the size " + std::to_string(size_));
        // One byte stands for one hex. The length has to match before the loop, which indexes the
        // letters up to size_.
        if (static_cast<int>(letters.size()) != size_) {
            reader_.Fail(place, field, std::to_string(letters.size()) + " hexes, the size needs " + std::to_string(size_));
        }
        for (int x = 0; x < size_; ++x) {
            // A letter's position in kTerrainLetters is the terrain number itself, so changing the
            // order there changes what existing maps mean.
            const size_t terrain = kTerrainLetters.find(letters[static_cast<size_t>(x)]);
            if (terrain == std::string_view::npos) {
                reader_.Fail(place, field, std::string("'") + letters[static_cast<size_t>(x)] + "' at x " +
                                               std::to_string(x) + " is no terrain letter");
            }
            // Rows lie kMapGrid cells apart whatever the map's size; on a smaller map the cells to
            // the right keep terrain 0.
            image_.cells[rows_ * kMapGrid + x].terrain = static_cast<uint16_t>(terrain);
        }
        ++rows_;
    }

    // "nation N; name TEXT; controller KIND; allies M...; funds F; product P; victory W; defeat W"
    void ReadNation(const SourcePlace& place, const std::string& text) {
        std::vector<std::string> parts = SplitFields(text, ';');
        const std::vector<std::string> head = SplitWords(parts[0]);
        if (head.size() != 2) reader_.Fail(place, "nation", "a nation line starts 'nation N'");
        const int n = static_cast<int>(reader_.Number(place, "nation", head[1], 1, kNationCount));
        // The set holds the parsed number, so two spellings of one number still count as the same
        // nation.
        if (!nationsGiven_.insert(n).second) reader_.Fail(place, "nation " + head[1], "given twice");
        NationRecord& nation = image_.nations[n - 1];
        // Defaults come before the parts so that the parts can replace them. A line without
        // "controller" gives a computer nation.
        nation.controller = kControllerComputer;
        nation.computerLevel = kNormalLevel;
        // A nation's mask starts with its own bit: nation 2 starts with 2. "allies" adds to this
        // and does not replace it.
        nation.allianceMask = static_cast<uint16_t>(1u << (n - 1));
        nation.musicIndex = static_cast<uint16_t>(n - 1);
        nation.partySlotsInUse = kPartiesPerNation;
        nation.reserved30 = kReserved30;
        std::set<std::string> given;
        for (size_t i = 1; i < parts.size(); ++i) {
            const std::vector<std::string> words = SplitWords(parts[i]);
            // Must precede the uses of words[0] below.
            if (words.empty()) reader_.Fail(place, "nation " + head[1], "an empty part");
            const std::string field = "nation " + head[1] + " " + words[0];
            if (!given.insert(words[0]).second) reader_.Fail(place, field, "given twice");
            const std::string value(TrimText(std::string_view(parts[i]).substr(words[0].size())));
            if (words[0] == "name") {
                StringToFixedField(reader_.FixedName(place, field, value, kNationNameWidth), nation.name, kNationNameWidth);
            } else if (words[0] == "controller") {
                nation.controller = static_cast<uint16_t>(
                    reader_.NumberOrName(place, field, value, 0, kControllerNetSlot3, kControllerNames));
            } else if (words[0] == "allies") {
                // Ally m sets bit m - 1, so "allies 2" on nation 1 gives 1 | 2 = 3. Whether the
                // other nation agrees is left to CheckBuiltMap, as its line may come later.
                for (size_t w = 1; w < words.size(); ++w) {
                    const long m = reader_.Number(place, field, words[w], 1, kNationCount);
                    nation.allianceMask = static_cast<uint16_t>(nation.allianceMask | (1u << (m - 1)));
                }
            } else if (words[0] == "funds") {
                nation.funds = static_cast<int32_t>(reader_.Number(place, field, value, 0, kMaxFunds));
            } else if (words[0] == "product") {
                nation.productType =
                    static_cast<uint16_t>(reader_.Number(place, field, value, kFirstProductChoice, kLastProductChoice));
            } else if (words[0] == "victory") {
                // Words are combined: "capitals targets" gives 1 | 4 = 5. Leaving the part out
                // keeps 0, which CheckBuiltMap refuses for a playing nation.
                nation.victoryConditions = static_cast<uint16_t>(reader_.Flags(place, field, value, kVictoryNames, 0x7));
            } else if (words[0] == "defeat") {
                nation.defeatConditions = static_cast<uint16_t>(reader_.Flags(place, field, value, kDefeatNames, 0x1));
            } else {
                reader_.Fail(place, field, "unknown nation value");
            }
        }
        // The name is the one part without a default here.
        if (!given.count("name")) reader_.Fail(place, "nation " + head[1] + " name", "missing");
        // Done after the loop because "controller" may stand behind "allies" in the line.
        if (nation.controller == kControllerNone || nation.controller == kControllerAbsent) {
            nation.allianceMask = 0;  // a nation that does not take part is allied with nobody
        }
    }

    // A hex "X Y" on the map, from words[at] and words[at + 1].
    std::pair<int, int> ReadHex(const SourcePlace& place, const std::string& field, const std::vector<std::string>& words,
                                size_t at) const {
        // Keeps the two lookups below within the words. The limits of size_ - 1 mean that a
        // returned pair can index the cells without another test.
        if (words.size() < at + 2) reader_.Fail(place, field, "the hex X Y is missing");
        const int x = static_cast<int>(reader_.Number(place, field + " x", words[at], 0, size_ - 1));
        const int y = static_cast<int>(reader_.Number(place, field + " y", words[at + 1], 0, size_ - 1));
        return {x, y};
    }

    // "site TYPE X Y OWNER [variant V] [key]"
    void ReadSite(const SourcePlace& place, const std::vector<std::string>& words) {
        // Static, so the names are converted once, at the first site line, and reused for later
        // maps.
        static const std::vector<std::string> names = TerrainNames();
        const std::string field = "site " + std::to_string(siteCount_);
        if (siteCount_ == kSiteCount) reader_.Fail(place, field, "more than " + std::to_string(kSiteCount) + " sites");
        if (words.size() < 5) reader_.Fail(place, field, "a site line reads 'site TYPE X Y OWNER'");
        // The range applies to numbers; a name comes back as its bare position in the terrain
        // list.
        const int type = static_cast<int>(reader_.NumberOrName(place, field + " type", words[1], kFirstSiteType,
                                                               kFirstSiteType + kSiteTypeCount - 1, names));
        // Catches the name of an ordinary terrain, which NumberOrName accepts although it lies
        // below the site types.
        if (type < kFirstSiteType) reader_.Fail(place, field + " type", words[1] + " is no site type");
        const auto [x, y] = ReadHex(place, field, words, 2);
        CellRecord& cell = image_.cells[y * kMapGrid + x];
        // Compares with the row already read, so a hex's row line must stand above its site line;
        // until then the cell still shows terrain 0.
        if (cell.terrain != type) {
            reader_.Fail(place, field + " type", names[static_cast<size_t>(type)] + " at (" + std::to_string(x) + ", " +
                                                     std::to_string(y) + "), but the row shows " +
                                                     names[cell.terrain]);
        }
        // Without this the second site would take over the cell, and the first would stay in the
        // site list with no cell leading to it.
        if (cell.site != kNoIndex) reader_.Fail(place, field, "a second site on the same hex");
        SiteRecord& site = image_.sites[siteCount_];
        site.type = static_cast<uint16_t>(type);
        site.owner = static_cast<uint16_t>(reader_.Number(place, field + " owner", words[4], 0, kNationCount));
        site.x = static_cast<uint16_t>(x);
        site.y = static_cast<uint16_t>(y);
        for (size_t i = 5; i < words.size(); ++i) {
            if (words[i] == "key") {
                site.keySite = 1;
            } else if (words[i] == "variant" && i + 1 < words.size()) {
                // The increment consumes the number after the word. A "variant" at the end of the
                // line has none and falls through to the unknown value fault.
                site.variant = static_cast<uint16_t>(reader_.Number(place, field + " variant", words[++i], 0, kSiteVariants - 1));
                if (type != kMissileBaseType) reader_.Fail(place, field + " variant", "only a missile base (38) has one");
            } else {
                reader_.Fail(place, field, "unknown site value '" + words[i] + "'");
            }
        }
        // The cell and the site point at each other: the cell keeps the site's position in the
        // list and a copy of its owner, which must match site.owner.
        cell.site = static_cast<uint16_t>(siteCount_);
        cell.siteOwner = site.owner;
        ++siteCount_;
    }

    // "place X Y NAME": the next place label, anchored at the hex. The map view finds the first
    // label at a hex, so a second one there would never show.
    void ReadPlace(const SourcePlace& place, const std::vector<std::string>& words) {
        const std::string field = "place " + std::to_string(placeCount_);
        if (placeCount_ == kPlaceLabelCount) {
            reader_.Fail(place, field, "more than " + std::to_string(kPlaceLabelCount) + " place names");
        }
        // Exactly four words are allowed, so a place name cannot contain a blank.
        if (words.size() != 4) reader_.Fail(place, field, "a place line reads 'place X Y NAME'");
        const auto [x, y] = ReadHex(place, field, words, 1);
        for (int i = 0; i < placeCount_; ++i) {
            const PlaceLabelRecord& other = image_.placeLabels[i];
            if (other.anchorX == x && other.anchorY == y) {
                reader_.Fail(place, field, "a second place name on (" + std::to_string(x) + ", " + std::to_string(y) + ")");
            }
        }
        PlaceLabelRecord& label = image_.placeLabels[placeCount_];
        // The name's byte limit comes from the label's own field, so it follows the record's
        // layout.
        StringToFixedField(reader_.FixedName(place, field + " name", words[3], sizeof label.name), label.name,
                           sizeof label.name);
        // Replaces the kNoIndex that marks an unused label.
        label.value = 0;
        label.anchorX = static_cast<uint16_t>(x);
        label.anchorY = static_cast<uint16_t>(y);
        ++placeCount_;
    }

    // "road X Y X Y ...": read once every row is known, so that the terrain can be checked.
    void ReadRoad(const SourcePlace& place, const std::vector<std::string>& words) {
        // The key word plus pairs makes an odd count, and two hexes make five words. An even count
        // means that a Y is missing.
        if (words.size() < 5 || words.size() % 2 == 0) {
            reader_.Fail(place, "road", "a road line reads 'road X Y X Y ...', two hexes at least");
        }
        // A negative x marks that there is no previous hex yet, so the first hex is tested for
        // terrain but linked to nothing.
        std::pair<int, int> from{-1, -1};
        for (size_t at = 1; at < words.size(); at += 2) {
            // Hexes are counted from 0 in messages: words 1, 3 and 5 give hexes 0, 1 and 2.
            const std::string field = "road hex " + std::to_string(at / 2);
            const std::pair<int, int> to = ReadHex(place, field, words, at);
            const uint16_t terrain = image_.cells[to.second * kMapGrid + to.first].terrain;
            if (terrain == 0 || IsWaterTerrain(terrain)) {
                reader_.Fail(place, field, "(" + std::to_string(to.first) + ", " + std::to_string(to.second) +
                                               ") is water or outside the land (terrain " + std::to_string(terrain) + ")");
            }
            if (from.first >= 0) {
                const int direction = EdgeLinkDirection(from.first, from.second, to.first, to.second);
                // Also refuses the same hex given twice in a row.
                if (direction < 0) reader_.Fail(place, field, "is not next to the hex before it");
                // Both ends get a link, or the road would exist from one side only. From (3, 4) to
                // (4, 4) the direction is 1, so the first hex gets bit 1 (value 2) and the second
                // bit 4 (value 16). OR keeps the links of other roads.
                image_.cells[from.second * kMapGrid + from.first].edgeLinks |= static_cast<uint16_t>(1u << direction);
                image_.cells[to.second * kMapGrid + to.first].edgeLinks |=
                    static_cast<uint16_t>(1u << kOppositeEdgeLink[direction]);
            }
            from = to;
        }
    }

    // "party NATION WEAPON X Y [count C] [loadout L] [stowed] [held] [disabled] [target] [survive]"
    void ReadParty(const SourcePlace& place, const std::vector<std::string>& words) {
        const std::string field = "party line";
        if (words.size() < 5) reader_.Fail(place, field, "a party line reads 'party NATION WEAPON X Y'");
        // Starts from zeros, so status, target, survive and stowed are off unless the line names
        // them.
        PartyLine party{};
        party.place = place;
        party.nation = static_cast<int>(reader_.Number(place, "party nation", words[1], 1, kNationCount));
        party.weapon = static_cast<int>(reader_.Number(place, "party weapon", words[2], 0, kWeaponCount - 1));
        // A number in range may still have no weapon behind it, so the record is used only after
        // this test.
        if (!weapons_.listed[static_cast<size_t>(party.weapon)]) {
            reader_.Fail(place, "party weapon", "weapon " + words[2] + " is not listed");
        }
        std::tie(party.x, party.y) = ReadHex(place, "party", words, 3);
        party.count = 1;
        // The weapon's own first loadout applies unless the line gives one.
        party.loadout = weapons_.records[static_cast<size_t>(party.weapon)].initialLoadout;
        for (size_t i = 5; i < words.size(); ++i) {
            const std::string& word = words[i];
            // The two options that need a number; as the last word of a line they are refused as
            // unknown.
            if ((word == "count" || word == "loadout") && i + 1 < words.size()) {
                // `word` stays bound to the option's name while the index moves on to its number,
                // so the tests after the increment still see "count" or "loadout". A count runs
                // from 1 to kMapGrid, a loadout from 0 to 3.
                const long value = reader_.Number(place, "party " + word, words[++i], word == "count" ? 1 : 0,
                                                  word == "count" ? kMapGrid : 3);
                (word == "count" ? party.count : party.loadout) = static_cast<int>(value);
            } else if (word == "stowed") {
                party.stowed = true;
            } else if (word == "held") {
                party.status |= kPartyHeld;
            } else if (word == "disabled") {
                party.status |= kPartyDisabled;
            } else if (word == "target") {
                party.target = 1;
            } else if (word == "survive") {
                party.survive = 1;
            } else {
                reader_.Fail(place, "party", "unknown party value '" + word + "'");
            }
        }
        // Parties in the open stand side by side to the east: x 5 with count 3 uses 5, 6 and 7 and
        // needs a size of at least 8. Stowed ones share one hex, so kMaxCargo limits them instead.
        if (party.stowed ? party.count > kMaxCargo : party.x + party.count > size_) {
            reader_.Fail(place, "party count", std::to_string(party.count) + " parties do not fit from (" +
                                                   std::to_string(party.x) + ", " + std::to_string(party.y) + ")");
        }
        // Nothing is placed yet; site lines and nation lines may still follow.
        parties_.push_back(party);
    }

    // The parties take their nation's slots in line order, once every site is known.
    void PlaceParties() {
        // The next free slot of each nation, counted across all party lines.
        int used[kNationCount] = {};
        for (const PartyLine& line : parties_) {
            // Checked here and not in ReadParty, so a nation line may stand below its parties.
            if (!nationsGiven_.count(line.nation)) {
                reader_.Fail(line.place, "party nation", "nation " + std::to_string(line.nation) + " has no nation line");
            }
            for (int k = 0; k < line.count; ++k) {
                // A reference, so the increment below moves the nation's counter on.
                int& slot = used[line.nation - 1];
                if (slot == kPartiesPerNation) {
                    reader_.Fail(line.place, "party", "nation " + std::to_string(line.nation) + " has more than " +
                                                          std::to_string(kPartiesPerNation) + " parties");
                }
                // Each nation owns one block of slots: the first party of nation 2 gets index
                // kPartiesPerNation. CheckBuiltMap divides by the same constant to find the owner
                // again.
                const int index = (line.nation - 1) * kPartiesPerNation + slot++;
                // Stowed parties all stay on the site's hex; the others step one hex east each
                // time.
                const int x = line.stowed ? line.x : line.x + k;
                MakeParty(line, index, x, line.y);
            }
        }
    }

    void MakeParty(const PartyLine& line, int index, int x, int y) {
        // Fills the party's record first and then places it, either on the cell or inside the
        // site.
        const WeaponRecord weapon = weapons_.records[static_cast<size_t>(line.weapon)];
        const LoadoutRecord loadout = weapon.loadouts[line.loadout];
        const std::string hex = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        // An empty loadout entry shows up as no movement or no fuel, so a wrong loadout number
        // stops here.
        if (loadout.move == 0 || loadout.fuel == 0) {
            reader_.Fail(line.place, "party loadout", "loadout " + std::to_string(line.loadout) + " of weapon " +
                                                          std::to_string(line.weapon) + " has no movement or fuel");
        }
        PartyRecord& party = image_.parties[index];
        // Copies as many bytes as the party's name field holds, so the weapon's name field must
        // not be shorter.
        std::memcpy(party.name, weapon.name, sizeof party.name);
        party.weapon = static_cast<uint16_t>(line.weapon);
        party.strength = kFullStrength;
        party.x = static_cast<uint16_t>(x);
        party.y = static_cast<uint16_t>(y);
        party.loadout = static_cast<uint16_t>(line.loadout);
        // Ammunition and fuel start at the full values of the chosen loadout, not of the weapon's
        // first one.
        for (int a = 0; a < 4; ++a) party.ammo[a] = loadout.ammo[a];
        party.fuel = loadout.fuel;
        party.status = line.status;
        party.morale = kFullMorale;
        party.value = weapon.partyValue;
        party.targetOrSite = line.target;
        party.mustSurvive = line.survive;
        CellRecord& cell = image_.cells[y * kMapGrid + x];
        // A stowed party does not enter cell.party, so one more party may stand in the open on the
        // same hex, and the terrain test is left out for it.
        if (line.stowed) {
            StowParty(line, index, cell, hex);
            return;
        }
        // A cell holds one party index, so a second party would replace the first, which would
        // then stand on the map without its cell knowing it.
        if (cell.party != kNoIndex) reader_.Fail(line.place, "party", "a second party on " + hex);
        if (!CanStandOn(weapon, cell.terrain)) {
            reader_.Fail(line.place, "party", "weapon " + std::to_string(line.weapon) + " cannot stand on the terrain " +
                                                  std::to_string(cell.terrain) + " of " + hex);
        }
        cell.party = static_cast<uint16_t>(index);
    }

    void StowParty(const PartyLine& line, int index, const CellRecord& cell, const std::string& hex) {
        // The kNoIndex test must come first, since the owner is looked up with that index. Sites
        // of an ally or of nobody are refused too.
        if (cell.site == kNoIndex || image_.sites[cell.site].owner != line.nation) {
            reader_.Fail(line.place, "party stowed", hex + " holds no site of nation " + std::to_string(line.nation));
        }
        SiteRecord& site = image_.sites[cell.site];
        const WeaponRecord weapon = weapons_.records[static_cast<size_t>(line.weapon)];
        // Asked per site type, so the same weapon may be taken by a port and refused by a tunnel.
        if (!SiteTakesWeapon(site.type, weapon)) {
            reader_.Fail(line.place, "party stowed", "the site at " + hex + " does not take weapon " +
                                                         std::to_string(line.weapon));
        }
        const SiteTypeRecord& row = LockSiteTypeTable()[site.type - kFirstSiteType];
        // Copied out before the table is released, because the row belongs to the locked table.
        const uint16_t capacity = row.capacity;
        ReleaseSiteTypeTable();
        // Places fill from the front, so the first kNoIndex is the next free one. With a capacity
        // of 0 the search ends at once and the site counts as full.
        int place = 0;
        while (place < capacity && site.parties[place] != kNoIndex) ++place;
        if (place == capacity) {
            reader_.Fail(line.place, "party stowed", "the site at " + hex + " is full (" + std::to_string(capacity) + ")");
        }
        site.parties[place] = static_cast<uint16_t>(index);
        // Added with OR so that "held" and "disabled" from the line survive.
        image_.parties[index].status = static_cast<uint16_t>(image_.parties[index].status | kPartyStowed);
    }

    FieldReader reader_;
    const WeaponTable& weapons_;
    MapImage image_;
    // Keys met so far, used both to refuse repeats and to find required lines that are missing.
    std::set<std::string> seen_;
    std::set<int> nationsGiven_;
    std::vector<PartyLine> parties_;
    std::vector<RoadLine> roads_;
    // 0 means that no size line has been read; ReadSize accepts 1 as the least value, so the two
    // cannot be confused.
    int size_ = 0;
    int rows_ = 0;
    // Counts the sites read and is also the index of the next free site record; placeCount_ works
    // the same way for labels.
    int siteCount_ = 0;
    int placeCount_ = 0;
};

} // namespace

// Returns the finished image by value, so the builder can go at the end of the call.
MapImage BuildMapImage(const std::string& text, const std::string& sourceName, const WeaponTable& weapons) {
    auto builder = std::make_unique<MapBuilder>(sourceName, weapons);  // it holds a whole image
    return builder->Build(text, sourceName);
}
