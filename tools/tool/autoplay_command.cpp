// velmora-tool autoplay FILE [--turns N] [--seed S] [--out GAME_FILE]: plays a map or game file
// with every active nation played by the computer (at the level the file gives it) until the game
// ends or N turns have passed, and prints one JSON object:
//   turns    the turns played
//   over     true when the game ended (victory test or turn limit)
//   nations  four objects: active (takes part, has not fallen and still holds its capital),
//            fall_turn, defeated_by, sites (owned), parties (slots in use), funds
//   digest   FNV-1a 64 (hex) of the final game image after its 16-byte file header, i.e. of
//            every byte a game file of this game holds behind its header
// The battles of a game on this machine draw from the standard generator; both it and the game
// generator are seeded with S (default 1) and nothing reads the clock, so a file and a seed give
// one digest on every run. With --out the final game is written as a game file.
//
// The run drives the game flow the way the program's message loop does: while the computer acts
// (the nation on move, or its munitions), one think step per pass; when the flow waits for the
// continue message, ContinueGame. The tool shows no battle scene or animation (its display calls
// show nothing).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "model/byte_digest.h"
#include "model/game_arenas.h"
#include "model/random_sources.h"
#include "rules/flow_flags.h"
#include "rules/game_active.h"
#include "rules/game_setup.h"
#include "rules/nation_parties.h"
#include "rules/nation_predicates.h"
#include "rules/sighting.h"
#include "rules/turn_flow.h"
#include "rules/victory.h"
#include "scenario/image_install.h"
#include "scenario/map_files.h"
#include "think/think_state.h"
#include "tools/tool/game_file_load.h"
#include "tools/tool/owned_sites.h"
#include "tools/tool/tool_command.h"
#include "tools/tool/tool_game_state.h"

namespace {

struct AutoplayArgs {
    const char* file = nullptr;
    long turns = kMaxTurnLimit;
    uint32_t seed = 1;
    const char* out = nullptr;
};

bool ParseWhole(const char* text, unsigned long long max, unsigned long long* value) {
    if (!text || !*text || *text == '-')
        return false;
    char* end = nullptr;
    *value = std::strtoull(text, &end, 10);
    return *end == '\0' && *value <= max;
}

bool ParseArgs(int argc, char** argv, AutoplayArgs* args) {
    for (int i = 0; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        unsigned long long value = 0;
        if (std::strcmp(argv[i], "--turns") == 0 && hasValue) {
            if (!ParseWhole(argv[++i], kMaxTurnLimit, &value) || value < 1)
                return false;
            args->turns = static_cast<long>(value);
        } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
            if (!ParseWhole(argv[++i], 0xFFFFFFFFull, &value))
                return false;
            args->seed = static_cast<uint32_t>(value);
        } else if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
            args->out = argv[++i];
        } else if (argv[i][0] != '-' && !args->file) {
            args->file = argv[i];
        } else {
            return false;
        }
    }
    return args->file != nullptr;
}

uint64_t GameDigest() {
    auto image = std::make_unique<GameImage>();
    CaptureGameSections(*image);
    const auto* bytes = reinterpret_cast<const uint8_t*>(image.get());
    return DigestBytes(bytes + sizeof(FileHeader), sizeof(GameImage) - sizeof(FileHeader));
}

void PrintResult(long turns, bool over) {
    std::printf("{\"turns\": %ld, \"over\": %s, \"nations\": [", turns, over ? "true" : "false");
    for (int n = 1; n <= kNationCount; ++n) {
        const NationRecord& nation = GetNationTable()[n - 1];
        std::printf("%s{\"active\": %s, \"fall_turn\": %d, \"defeated_by\": %d, \"sites\": %d, \"parties\": %d, "
                    "\"funds\": %lld}",
                    n > 1 ? ", " : "", IsNationInPlay(n) ? "true" : "false", nation.fallTurn, nation.defeatedBy,
                    CountOwnedSites(n), CountUsedPartySlots(n), static_cast<long long>(nation.funds));
    }
    std::printf("], \"digest\": \"%016llx\"}\n", static_cast<unsigned long long>(GameDigest()));
}

// A fresh map is prepared as a new game is; then every active nation is the computer's.
void PrepareGame(uint32_t seed) {
    if (GetMapHeader()->gameStarted == 0) {
        InitSitesFromTypes();
        InitNations();
    }
    for (int n = 1; n <= kNationCount; ++n) {
        if (IsNationActive(n))
            GetNationTable()[n - 1].controller = kControllerComputer;
    }
    ClearAutoPlay();
    SetComputerActing(0);
    ResetThinkState();
    SeedRandom(seed);
    SeedStandardRandom(seed);
}

// Where the flow stands; a ContinueGame that leaves it unchanged with nobody acting is stuck.
struct FlowPlace {
    int turn, nation, phase;
    bool operator==(const FlowPlace&) const = default;
};
FlowPlace CurrentPlace() {
    const MapHeader& h = *GetMapHeader();
    return {h.turn, h.nationOnMove, h.phase};
}

int RunAutoplay(int argc, char** argv) {
    AutoplayArgs args;
    if (!ParseArgs(argc, argv, &args)) {
        std::fprintf(stderr,
                     "usage: velmora-tool autoplay FILE [--turns N] [--seed S] [--out GAME_FILE] (N 1 to %d, S 0 to "
                     "4294967295)\n",
                     kMaxTurnLimit);
        return 2;
    }
    if (!LoadGameFileForTool("autoplay", args.file))
        return 2;
    PrepareGame(args.seed);
    SetToolGameActive(2);
    BeginGame();
    const int firstTurn = GetMapHeader()->turn;
    const bool overBefore = GetMapHeader()->phase == kPhaseGameOver;
    bool stuck = false;
    while (IsGameActive() && GetMapHeader()->phase != kPhaseGameOver) {
        if (GetComputerActing()) {
            ThinkStep();
            continue;
        }
        if (GetMapHeader()->turn - firstTurn >= args.turns)
            break;
        const FlowPlace before = CurrentPlace();
        ContinueGame();
        if (!GetComputerActing() && IsGameActive() && CurrentPlace() == before) {
            stuck = true;
            break;
        }
    }
    const bool over = GetMapHeader()->phase == kPhaseGameOver;
    // The turn the game ended in was played; a game that was over before plays none.
    const long played = overBefore ? 0 : GetMapHeader()->turn - firstTurn + (over ? 1 : 0);
    int status = 0;
    if (stuck) {
        std::fprintf(stderr, "velmora-tool autoplay: the flow waits for a person in turn %d\n", GetMapHeader()->turn);
        status = 1;
    }
    PrintResult(played, over);
    if (args.out && !WriteGameFile(args.out)) {
        std::fprintf(stderr, "velmora-tool autoplay: %s: cannot write the game file\n", args.out);
        status = 2;
    }
    FreeGameArenas();
    return status;
}

const ToolCommandRegistration kRegistration(
    {"autoplay", "FILE [--turns N] [--seed S] [--out GAME_FILE]",
     "play a map or game file with every active nation played by the computer until the game ends or N "
     "turns have passed; JSON: turns, over, nations, digest (FNV-1a 64 of the game image); --out writes the game",
     RunAutoplay});

} // namespace
