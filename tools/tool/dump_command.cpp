// velmora-tool dump FILE: a map, game or work file as JSON (header, map header, nations, the
// used sites and parties, and the terrain rows). Exit 0 valid, 1 fails the checks (the first
// problem on stderr), 2 unreadable.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/codec/cp932.h"
#include "scenario/image_check.h"
#include "scenario/image_file_read.h"
#include "tools/tool/json_writer.h"
#include "tools/tool/tool_command.h"

namespace {

// Cuts the field to a string by its width first and converts second, because JsonWriter copies
// bytes from 0x80 up unchanged and so needs text that is already UTF-8.
std::string TextOf(const char* field, size_t width) { return Cp932ToUtf8(FixedFieldToString(field, width)); }

// The magic as printable ASCII.
std::string MagicOf(const FileHeader& header) {
    std::string magic;
    for (char c : header.magic) {
        if (c == '\0') break;
        // A byte of 0x80 or more turns into '?' whether char is signed (negative, fails the first
        // test) or unsigned (fails the second).
        magic += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return magic;
}

// Compares the printable form of the magic with each known one. An unknown magic is returned as it
// reads, so the "kind" member still shows what the file holds.
std::string KindOf(const FileHeader& header) {
    static constexpr std::pair<int, const char*> kKinds[] = {{kMapFile, "map"}, {kGameFile, "game"}, {kWorkFile, "work"}};
    const std::string magic = MagicOf(header);
    for (const auto& [kind, name] : kKinds)
        if (magic == kFileMagic[kind]) return name;
    return magic;
}

// The words of `values` that are not 0xFFFF.
void IndexList(JsonWriter& json, const char* key, const uint16_t* values, int count) {
    json.Key(key);
    json.BeginArray();
    // Skipped words leave no gap, so a position in the output is not a slot number: 5, 0xFFFF, 9
    // is written as [5,9].
    for (int i = 0; i < count; ++i)
        if (values[i] != kNoIndex) json.Number(values[i]);
    json.EndArray();
}

void WriteHeader(JsonWriter& json, const FileHeader& header) {
    json.Key("header");
    json.BeginObject();
    json.Key("magic");
    json.String(MagicOf(header));
    Field(json, "kind_byte", header.kind);
    Field(json, "written", header.writtenByHeader);
    Field(json, "accessor_byte", header.accessorMark);
    json.EndObject();
}

void WriteMapHeader(JsonWriter& json, const MapHeader& h) {
    json.Key("map");
    json.BeginObject();
    json.Key("title");
    json.String(TextOf(h.title, sizeof h.title));
    Field(json, "turn_limit", h.turnLimit);
    Field(json, "turn", h.turn);
    Field(json, "nation_on_move", h.nationOnMove);
    Field(json, "fog", h.fogOfWar);
    Field(json, "size", h.mapSize);
    Field(json, "started", h.gameStarted);
    Field(json, "phase", h.phase);
    Field(json, "scenario", h.scenarioNumber);
    json.EndObject();
}

void WriteNations(JsonWriter& json, const MapImage& m) {
    json.Key("nations");
    json.BeginArray();
    // Each nation is written, with no index member, so its position in the array is the only thing
    // that tells which record it came from.
    for (const NationRecord& n : m.nations) {
        json.BeginObject();
        json.Key("name");
        json.String(TextOf(n.name, sizeof n.name));
        Field(json, "controller", n.controller);
        Field(json, "level", n.computerLevel);
        Field(json, "alliance", n.allianceMask);
        Field(json, "funds", n.funds);
        Field(json, "fall_turn", n.fallTurn);
        Field(json, "market_rate", n.marketRate);
        Field(json, "production_type", n.productType);
        Field(json, "victory", n.victoryConditions);
        Field(json, "defeat", n.defeatConditions);
        json.EndObject();
    }
    json.EndArray();
}

void WriteSites(JsonWriter& json, const MapImage& m) {
    json.Key("sites");
    json.BeginArray();
    for (int i = 0; i < kSiteCount; ++i) {
        const SiteRecord s = m.sites[i];  // an aligned copy for the word arrays
        // An unused site is left out, which is why the index is written with the others: output
        // positions no longer match the table.
        if (s.type == kNoIndex) continue;
        json.BeginObject();
        Field(json, "index", i);
        Field(json, "type", s.type);
        Field(json, "owner", s.owner);
        Field(json, "x", s.x);
        Field(json, "y", s.y);
        Field(json, "durability", s.durability);
        Field(json, "occupation", s.occupationPoints);
        Field(json, "key", s.keySite);
        // IndexList has no bound of its own, so this count must not exceed the length of
        // s.parties.
        IndexList(json, "parties", s.parties, 16);
        json.EndObject();
    }
    json.EndArray();
}

void WriteParties(JsonWriter& json, const MapImage& m) {
    json.Key("parties");
    json.BeginArray();
    for (int i = 0; i < kPartyCount; ++i) {
        const PartyRecord p = m.parties[i];  // an aligned copy for the word arrays
        // The weapon word decides whether a party slot is in use; the other fields of an unused
        // slot are never looked at.
        if (p.weapon == kNoIndex) continue;
        json.BeginObject();
        Field(json, "index", i);
        // The nation is not read from the record but follows from the slot: slots 0 to
        // kPartiesPerNation - 1 give 1, slot kPartiesPerNation gives 2.
        Field(json, "nation", i / kPartiesPerNation + 1);
        Field(json, "weapon", p.weapon);
        Field(json, "strength", p.strength);
        Field(json, "x", p.x);
        Field(json, "y", p.y);
        Field(json, "fuel", p.fuel);
        json.Key("ammo");
        json.BeginArray();
        // Ammo is written in full, without the kNoIndex filter used for cargo, so here a position
        // does match its slot.
        for (uint16_t a : p.ammo) json.Number(a);
        json.EndArray();
        Field(json, "loadout", p.loadout);
        Field(json, "status", p.status);
        Field(json, "experience", p.experience);
        Field(json, "morale", p.morale);
        Field(json, "carrier", p.carrier);
        IndexList(json, "cargo", p.cargo, kMaxCargo);
        json.EndObject();
    }
    json.EndArray();
}

void WriteTerrain(JsonWriter& json, const MapImage& m) {
    // The size comes from the file and CheckMapImage runs only after the dump, so it is capped
    // here to keep the cell index inside the grid.
    const int size = m.mapHeader.mapSize < kMapGrid ? m.mapHeader.mapSize : kMapGrid;
    json.Key("terrain");
    json.BeginArray();
    for (int y = 0; y < size; ++y) {
        json.BeginArray();
        // Rows in the table lie kMapGrid cells apart whatever the map size: x 3, y 2 is cell 2 *
        // kMapGrid + 3.
        for (int x = 0; x < size; ++x) json.Number(m.cells[y * kMapGrid + x].terrain);
        json.EndArray();
    }
    json.EndArray();
}

// The arguments start after the command's name, so argv[0] is FILE. The JSON goes out before the
// checks run, which means a file that fails them is still dumped whole and only the exit status
// and stderr tell the difference.
int RunDump(int argc, char** argv) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: velmora-tool dump FILE\n");
        return 2;
    }
    auto file = std::make_unique<EditWorkFile>();
    const ImageRead read = ReadAnyImageFile(argv[0], *file);
    if (read != ImageRead::kOk) {
        std::fprintf(stderr, "velmora-tool dump: %s: %s\n", argv[0], DescribeImageRead(read));
        return 2;
    }
    const MapImage& m = file->map;
    // Created only after a good read, so the early returns with status 2 put nothing on stdout.
    JsonWriter json(stdout);
    json.BeginObject();
    json.Key("kind");
    json.String(KindOf(m.header));
    WriteHeader(json, m.header);
    WriteMapHeader(json, m.mapHeader);
    WriteNations(json, m);
    WriteSites(json, m);
    WriteParties(json, m);
    WriteTerrain(json, m);
    json.EndObject();
    std::fputc('\n', stdout);
    ImageProblems problems;
    // front() relies on CheckMapImage having added at least one problem whenever it returns false.
    if (CheckMapImage(m, &problems)) return 0;
    std::fprintf(stderr, "velmora-tool dump: %s: %s\n", argv[0], problems.front().c_str());
    return 1;
}

// Constructed during static initialization, before main; this object is the only link from the
// command name to RunDump.
const ToolCommandRegistration kRegistration({"dump", "FILE",
                                             "print a map, game or work file as JSON (exit 1 when it fails the checks)",
                                             RunDump});

} // namespace
