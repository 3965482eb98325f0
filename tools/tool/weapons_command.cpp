// velmora-tool weapons [DATA_DIR]: the loaded weapon table as JSON, one object per used record.
#include <cstdio>

#include "platform/codec/cp932.h"
#include "model/game_arenas.h"
#include "model/weapon_records.h"
#include "tools/tool/data_folder.h"
#include "tools/tool/json_writer.h"
#include "tools/tool/tool_command.h"

namespace {

// Weapon and armament names both pass through here as 16-byte CP932 fields and come out as UTF-8
// for the JSON.
std::string NameText(const char* field) {
    return Cp932ToUtf8(FixedFieldToString(field, 16));
}

// The count is given by hand, so it must not exceed the length of the array behind words.
void WriteWords(JsonWriter& json, const char* key, const uint16_t* words, int count) {
    json.Key(key);
    json.BeginArray();
    for (int i = 0; i < count; ++i) {
        json.Number(words[i]);
    }
    json.EndArray();
}

void WriteArmament(JsonWriter& json, const ArmamentRecord& armament) {
    json.BeginObject();
    json.Key("name");
    json.String(NameText(armament.name));
    json.Key("range");
    json.Number(armament.range);
    const ArmamentRecord copy = armament;  // packed: read the words from an aligned copy
    WriteWords(json, "power", copy.power, 6);
    json.Key("kind");
    json.Number(armament.kind);
    json.Key("munition");
    json.Number(armament.munition);
    json.EndObject();
}

void WriteLoadout(JsonWriter& json, const LoadoutRecord& loadout) {
    // Copied whole so that ammo is passed as a pointer into an aligned local, not into the packed
    // record.
    const LoadoutRecord copy = loadout;
    json.BeginObject();
    WriteWords(json, "ammo", copy.ammo, 4);
    json.Key("move");
    json.Number(copy.move);
    json.Key("fuel");
    json.Number(copy.fuel);
    json.EndObject();
}

void WriteWeapon(JsonWriter& json, int index, const WeaponRecord& weapon) {
    json.BeginObject();
    // Values are copied out of the packed record (never bound by reference).
    struct Field {
        const char* key;
        int64_t value;
    };
    // Each value is widened to int64_t here, and the order of the rows is the order of the keys in
    // the output.
    const Field fields[] = {
        {"target_class", weapon.targetClass},
        {"move_type", weapon.moveType},
        {"class_code", weapon.classCode},
        {"handling", weapon.handling},
        {"ability", weapon.ability},
        {"flags", weapon.flags},
        {"nationality", weapon.nationality},
        {"initial_loadout", weapon.initialLoadout},
        {"picture", weapon.picture},
        {"price", weapon.price},
        {"capacity", weapon.capacity},
    };
    // The table position has to be written out because unused records are skipped: if record 0 is
    // unused and record 1 is used, the first object carries index 1.
    json.Key("index");
    json.Number(index);
    json.Key("name");
    json.String(NameText(weapon.name));
    // The references bind to the local fields array, not to the packed record.
    for (const auto& [key, value] : fields) {
        json.Key(key);
        json.Number(value);
    }
    WriteWords(json, "sight", weapon.sight, 6);
    WriteWords(json, "defence", weapon.defence, 6);
    json.Key("armaments");
    json.BeginArray();
    // No slot is filtered out, even one with an empty name, so an armament's position in the array
    // is its slot number.
    for (const ArmamentRecord& armament : weapon.armaments) {
        WriteArmament(json, armament);
    }
    json.EndArray();
    json.Key("loadouts");
    json.BeginArray();
    for (const LoadoutRecord& loadout : weapon.loadouts) {
        WriteLoadout(json, loadout);
    }
    json.EndArray();
    json.EndObject();
}

int RunWeapons(int argc, char** argv) {
    if (argc > 1) {
        std::fprintf(stderr, "usage: velmora-tool weapons [DATA_DIR]\n");
        return 2;
    }
    // Without an argument the loader gets null, which stands for the default folder. A failed load
    // returns before any JSON is begun.
    if (!LoadDataFolder(argc == 1 ? argv[0] : nullptr)) {
        return 2;
    }
    const WeaponRecord* weapons = GetWeaponTable();
    JsonWriter json(stdout, true);
    json.BeginArray();
    for (int i = 0; i < kWeaponCount; ++i) {
        // An empty name marks an unused record.
        if (weapons[i].name[0] != '\0') {
            WriteWeapon(json, i, weapons[i]);
        }
    }
    json.EndArray();
    std::fputc('\n', stdout);
    // Comes after the last read through weapons.
    FreeGameArenas();
    // Write errors are left to FinishOutput in main, which flushes stdout and turns this 0 into 3
    // if the output failed.
    return 0;
}

// Nothing refers to this object; constructing it is what makes the subcommand known to main and
// --help.
const ToolCommandRegistration kRegistration({"weapons", "[DATA_DIR]",
                                             "print the weapon table of the data folder (default: the tool's own) as JSON",
                                             RunWeapons});

} // namespace
