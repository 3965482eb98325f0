// velmora-tool order FILE ORDER.json OUT: executes one order record on a map or game file and
// writes the resulting game file. The order is a JSON object of whole numbers with the keys
// party, has_destination, dest_x, dest_y, type, target_x, target_y, carrier, answer and seed (the
// order record without its local pointers; party and type are required). The order runs in the
// action phase of its party's nation with the computer acting, so no dialog opens; the battles of
// this game on one machine draw from the standard generator seeded with the order's seed, so a
// run repeats. A map that has not started is first prepared as a new game is. An order the rules
// refuse leaves the game unchanged: nothing is written, the reason goes to stderr, exit status 1.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/game_arenas.h"
#include "model/random_sources.h"
#include "rules/flow_flags.h"
#include "rules/game_setup.h"
#include "rules/orders.h"
#include "rules/sighting.h"
#include "rules/turn_flow.h"
#include "scenario/map_files.h"
#include "tools/tool/game_file_load.h"
#include "tools/tool/tool_command.h"

namespace {

constexpr size_t kMaxOrderFileBytes = 4096;

// One key of the order object: where its value goes and the largest value it takes.
struct OrderKey {
    const char* name;
    uint32_t max;
    bool required;
};
constexpr OrderKey kOrderKeys[] = {
    {"party", 0xFFFF, true},   {"has_destination", 0xFFFF, false}, {"dest_x", 0xFFFF, false},
    {"dest_y", 0xFFFF, false}, {"type", 0xFFFF, true},             {"target_x", 0xFFFF, false},
    {"target_y", 0xFFFF, false}, {"carrier", 0xFFFF, false},        {"answer", 0xFFFF, false},
    {"seed", 0xFFFFFFFF, false},
};
constexpr size_t kKeyCount = std::size(kOrderKeys);

// A strict reader of one flat object of whole numbers: no other value kinds, no unknown or
// repeated keys, nothing after the object.
class OrderJsonReader {
  public:
    explicit OrderJsonReader(const std::string& text) : text_(text) {}

    // Fills `values` (in kOrderKeys order); false with `error` set.
    bool Read(uint32_t values[kKeyCount], bool seen[kKeyCount], std::string* error) {
        SkipSpace();
        if (!Expect('{'))
            return Fail(error, "the order is not a JSON object");
        SkipSpace();
        bool first = true;
        while (!Peek('}')) {
            if (!first && !Expect(','))
                return Fail(error, "expected ',' or '}'");
            first = false;
            SkipSpace();
            std::string key;
            if (!ReadKey(&key))
                return Fail(error, "expected a key in double quotes");
            size_t k = 0;
            while (k < kKeyCount && key != kOrderKeys[k].name)
                ++k;
            if (k == kKeyCount)
                return Fail(error, "unknown key \"" + key + "\"");
            if (seen[k])
                return Fail(error, "key \"" + key + "\" given twice");
            SkipSpace();
            if (!Expect(':'))
                return Fail(error, "expected ':' after \"" + key + "\"");
            SkipSpace();
            uint64_t value = 0;
            if (!ReadNumber(&value) || value > kOrderKeys[k].max)
                return Fail(error, "\"" + key + "\" needs a whole number from 0 to " + std::to_string(kOrderKeys[k].max));
            seen[k] = true;
            values[k] = static_cast<uint32_t>(value);
            SkipSpace();
        }
        ++at_;
        SkipSpace();
        if (at_ != text_.size())
            return Fail(error, "text after the order object");
        for (size_t k = 0; k < kKeyCount; ++k) {
            if (kOrderKeys[k].required && !seen[k])
                return Fail(error, std::string("missing key \"") + kOrderKeys[k].name + "\"");
        }
        return true;
    }

  private:
    static bool Fail(std::string* error, const std::string& why) {
        *error = why;
        return false;
    }
    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    bool Peek(char c) const { return at_ < text_.size() && text_[at_] == c; }
    bool Expect(char c) {
        if (!Peek(c))
            return false;
        ++at_;
        return true;
    }
    bool ReadKey(std::string* key) {
        if (!Expect('"'))
            return false;
        while (at_ < text_.size() && ((text_[at_] >= 'a' && text_[at_] <= 'z') || text_[at_] == '_'))
            key->push_back(text_[at_++]);
        return Expect('"');
    }
    // Digits only, no sign, fraction, exponent or leading zero; at most ten of them.
    bool ReadNumber(uint64_t* value) {
        const size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9' && at_ - start < 11)
            *value = *value * 10 + static_cast<uint64_t>(text_[at_++] - '0');
        const size_t digits = at_ - start;
        const bool more = at_ < text_.size() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E' ||
                                                 (text_[at_] >= '0' && text_[at_] <= '9'));
        return digits > 0 && digits <= 10 && !more && (digits == 1 || text_[start] != '0');
    }

    const std::string& text_;
    size_t at_ = 0;
};

bool ReadOrderFile(const char* path, OrderRecord* order) {
    std::ifstream file(path, std::ios::binary);
    std::string text;
    if (file)
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file || text.size() > kMaxOrderFileBytes) {
        std::fprintf(stderr, "velmora-tool order: %s: not a readable order file of at most %zu bytes\n", path,
                     kMaxOrderFileBytes);
        return false;
    }
    uint32_t values[kKeyCount] = {};
    bool seen[kKeyCount] = {};
    std::string error;
    if (!OrderJsonReader(text).Read(values, seen, &error)) {
        std::fprintf(stderr, "velmora-tool order: %s: %s\n", path, error.c_str());
        return false;
    }
    // Absent keys: no destination, no target, no carrier.
    *order = MakeOrder(static_cast<uint16_t>(values[0]), static_cast<uint16_t>(values[4]));
    const auto word = [&](size_t k, uint16_t absent) { return seen[k] ? static_cast<uint16_t>(values[k]) : absent; };
    order->hasDestination = word(1, 0);
    order->destX = word(2, kOffMap);
    order->destY = word(3, kOffMap);
    order->targetX = word(5, kOffMap);
    order->targetY = word(6, kOffMap);
    order->carrier = word(7, kNoIndex);
    order->answer = word(8, 0);
    order->seed = values[9];
    return true;
}

// The blocks an order changes: header, sites, nations, cells, parties and statistics.
std::vector<uint8_t> GameBlocks() {
    std::vector<uint8_t> bytes(LockArenaA(), LockArenaA() + arena::kCellExtra);
    bytes.insert(bytes.end(), LockArenaB(), LockArenaB() + arena::kSettings);
    return bytes;
}

int Refuse(const char* why) {
    std::fprintf(stderr, "velmora-tool order: refused: %s\n", why);
    FreeGameArenas();
    return 1;
}

int RunOrderCommand(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmora-tool order FILE ORDER.json OUT\n");
        return 2;
    }
    OrderRecord order{};
    if (!ReadOrderFile(argv[1], &order))
        return 2;
    if (!LoadGameFileForTool("order", argv[0]))
        return 2;
    MapHeader* header = GetMapHeader();
    if (header->gameStarted == 0) {
        InitSitesFromTypes();
        InitNations();
        BeginGame();
        ComputeSighting();
    }
    // The action phase of the party's nation, played by the computer.
    const uint16_t nation = GetPartyNation(order.party);
    if (nation >= 1 && nation <= kNationCount)
        header->nationOnMove = nation;
    header->phase = kPhaseAction;
    SetComputerActing(1);
    SeedStandardRandom(order.seed);
    if (const char* why = CheckOrder(order))
        return Refuse(why);
    const std::vector<uint8_t> before = GameBlocks();
    if (!ExecuteOrder(&order) || GameBlocks() == before)
        return Refuse("the rules did not carry the order out; nothing changed");
    if (!WriteGameFile(argv[2])) {
        std::fprintf(stderr, "velmora-tool order: %s: cannot write the game file\n", argv[2]);
        FreeGameArenas();
        return 2;
    }
    FreeGameArenas();
    return 0;
}

const ToolCommandRegistration kRegistration(
    {"order", "FILE ORDER.json OUT",
     "execute one order record (JSON: party, has_destination, dest_x, dest_y, type, target_x, target_y, "
     "carrier, answer, seed) in its nation's action phase and write the resulting game file",
     RunOrderCommand});

} // namespace
