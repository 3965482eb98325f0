// velmora-tool combat FILE ATTACKER DEFENDER [ARMAMENT]: what one party's fire at another of a
// map or game file would do, as CalcCombatResult computes it, printed as JSON: both parties with
// their ranks and hexes, the support bonus, and both sides' attack, defence, expected kills,
// machines destroyed and terrain term. Without ARMAMENT the attacker fires the strongest armament
// that reaches. The loss draws come from the standard generator seeded with 1, so a run repeats.
#include <cstdio>
#include <cstdlib>

#include "platform/codec/cp932.h"
#include "model/game_arenas.h"
#include "model/random_sources.h"
#include "rules/armament_choice.h"
#include "rules/cell_info.h"
#include "rules/combat.h"
#include "rules/exp_rank.h"
#include "rules/hex_geometry.h"
#include "tools/tool/game_file_load.h"
#include "tools/tool/json_writer.h"
#include "tools/tool/tool_command.h"

namespace {

constexpr const char* kUsage =
    "usage: velmora-tool combat FILE ATTACKER DEFENDER [ARMAMENT] (party indices 0 to 799, armament slot 0 to 3)\n";

// A whole number from `text` within [low, high]; -1 when it is not one.
long ParseIndex(const char* text, long low, long high) {
    // `end` catches text without digits and trailing characters, so "12x" gives -1. A number too
    // large for long is capped by strtol and then fails the range test. The -1 is unambiguous only
    // while `low` is 0 or more.
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= low && value <= high ? value : -1;
}

// Reads the record and weapon without a test, so `u` must be a used party; RunCombat makes sure of
// that first.
void WriteParty(JsonWriter& json, const char* key, uint16_t u) {
    const PartyView view = ViewParty(u);
    const PartyRecord& p = *view.record;
    char letter[3] = {};
    const int rank = GetPartyExpRank(p, letter);
    const CellRecord* cell = GetCellPtr(p.x, p.y);
    json.Key(key);
    json.BeginObject();
    Field(json, "party", u);
    Field(json, "nation", GetPartyNation(u));
    Field(json, "weapon", p.weapon);
    json.Key("name");
    // The name is a fixed-size CP932 field, converted because JSON text is UTF-8.
    json.String(Cp932ToUtf8(FixedFieldToString(view.weapon->name, sizeof view.weapon->name)));
    Field(json, "target_class", view.weapon->targetClass);
    Field(json, "strength", p.strength);
    Field(json, "experience", p.experience);
    Field(json, "morale", p.morale);
    Field(json, "rank", rank);
    json.Key("rank_letter");
    json.String(Cp932ToUtf8(FixedFieldToString(letter, 2)));
    Field(json, "rank_base", GetPartyRankBase(p));
    Field(json, "x", p.x);
    Field(json, "y", p.y);
    // Without a cell at the party's position the terrain is written as kNoIndex.
    Field(json, "hex_terrain", cell ? cell->terrain : kNoIndex);
    json.EndObject();
}

// Gives both sides the same keys. RunCombat zeroes the results beforehand, so a field the
// calculation leaves alone prints as 0.
void WriteResult(JsonWriter& json, const char* key, const CombatResult& r) {
    json.Key(key);
    json.BeginObject();
    Field(json, "fired", r.valid);
    Field(json, "slot", r.slot);
    Field(json, "kind", r.kind);
    Field(json, "attack", r.shownAttack);
    Field(json, "rolled_attack", r.rolledAttack);
    Field(json, "defence", r.defence);
    Field(json, "terrain_term", r.terrainTerm);
    Field(json, "expected_kills", r.kills);
    Field(json, "destroyed", r.losses);
    json.EndObject();
}

// Checks the arguments before loading, then the parties, then picks the armament, computes and
// prints. Exit 2 means bad arguments, an unloadable file or an unused party; 1 means that nothing
// reaches the target. Every exit after a successful load frees the arenas.
int RunCombat(int argc, char** argv) {
    // Too few arguments also give -1, so argv is not read past its end and the single test below
    // covers each case.
    const long a = argc >= 3 ? ParseIndex(argv[1], 0, kPartyCount - 1) : -1;
    const long d = argc >= 3 ? ParseIndex(argv[2], 0, kPartyCount - 1) : -1;
    // With three arguments the 0 only passes the test; the armament is chosen further down.
    const long chosen = argc == 4 ? ParseIndex(argv[3], 0, 3) : 0;
    if ((argc != 3 && argc != 4) || a < 0 || d < 0 || chosen < 0 || a == d) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!LoadGameFileForTool("combat", argv[0]))
        return 2;
    const uint16_t attacker = static_cast<uint16_t>(a);
    const uint16_t defender = static_cast<uint16_t>(d);
    // Both views must be tested here, since the code below and WriteParty use their records
    // directly.
    for (uint16_t u : {attacker, defender}) {
        if (!ViewParty(u)) {
            std::fprintf(stderr, "velmora-tool combat: party %u is not a used party\n", u);
            FreeGameArenas();
            return 2;
        }
    }
    uint16_t slot = static_cast<uint16_t>(chosen);
    if (argc == 3) {
        const PartyRecord& target = *ViewParty(defender).record;
        // Choosing needs the target's weapon and hex, so it has to wait until the file is loaded
        // and the defender is known to exist.
        slot = ChooseArmamentAtHex(attacker, *ViewParty(defender).weapon, target.x, target.y, kNoIndex);
        if (slot == kNoIndex) {
            std::fprintf(stderr, "velmora-tool combat: no armament of party %u reaches party %u\n", attacker,
                         defender);
            FreeGameArenas();
            return 1;
        }
    }
    const PartyRecord& ap = *ViewParty(attacker).record;
    const PartyRecord& dp = *ViewParty(defender).record;
    const int support = CalcSupportBonus(attacker, GetPartyNation(attacker), defender);
    const int distance = HexDistance(ap.x, ap.y, dp.x, dp.y);
    // Seeded right before the calculation; a draw slipped in between would change the printed
    // losses.
    SeedStandardRandom(1);
    CombatResult ar{};
    CombatResult dr{};
    // The result struct also carries input: the slot to fire must be set before the call.
    ar.slot = static_cast<uint8_t>(slot);
    // The return value is printed as "computed" and does not affect the exit status.
    const int computed = CalcCombatResult(0, attacker, defender, &ar, &dr, 0);

    JsonWriter json(stdout);
    json.BeginObject();
    WriteParty(json, "attacker", attacker);
    WriteParty(json, "defender", defender);
    Field(json, "armament", slot);
    Field(json, "distance", distance);
    Field(json, "support", support);
    Field(json, "computed", computed);
    WriteResult(json, "attacker_result", ar);
    WriteResult(json, "defender_result", dr);
    json.EndObject();
    std::fputc('\n', stdout);
    // Comes after the output because WriteParty still looks up the parties and cells.
    FreeGameArenas();
    return 0;
}

// RunCombat is reached only through this entry; its argv starts at FILE, without the command name.
const ToolCommandRegistration kRegistration(
    {"combat", "FILE ATTACKER DEFENDER [ARMAMENT]",
     "print what one party's fire at another of a map or game file would do, as JSON", RunCombat});

} // namespace
