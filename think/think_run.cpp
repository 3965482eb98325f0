// A think run: the command list of the think data walked command by command, each command making
// its passes over the thinking nation's 200 party slots, one party per step. Every run ends: at
// most 64 commands of at most 256 passes (a stored 0), each pass at most 200 handled parties and
// one step over the skipped rest, so at most 64 x 256 x 201 steps before the end order, which
// ends the phase or, refused, the run.
#include "model/game_arenas.h"
#include "rules/flow_flags.h"
#include "rules/nation_predicates.h"
#include "think/think_letters.h"
#include "think/think_state.h"

namespace {

constexpr uint16_t kLaunchedMunition = 0x0001;
constexpr ThinkCommandRecord kEndOfList{};

bool IsLetter(uint8_t letter) {
    return letter >= 'A' && letter <= 'Z';
}

// The command at `index` of the list, or the end of the list once the index reaches the count:
// a list without a zero letter ends after its last record instead of running past it.
ThinkCommandRecord CommandAt(const ThinkState& state, int index) {
    const ThinkData* data = GetThinkData();
    if (!data || index >= state.commandCount)
        return kEndOfList;
    return data->commands[index];
}

uint16_t CountCommands(const ThinkData& data) {
    uint16_t count = 0;
    while (count < kThinkCommandMax && data.commands[count].letter != 0)
        ++count;
    return count;
}

bool NationHasParty(const ThinkState& state) {
    for (int u = state.firstParty; u < state.endParty; ++u) {
        if (state.parties[u].weapon != kNoIndex)
            return true;
    }
    return false;
}

// A carried or stowed party is left alone when a party of another, non-allied nation stands on
// its hex (it could not come out there); a hex off the grid counts as blocked.
bool IsBlockedInside(const ThinkState& state, const PartyRecord& party) {
    if (!IsThinkHex(party.x, party.y))
        return true;
    const uint16_t there = state.cells[party.y * kMapGrid + party.x].party;
    if (there >= kPartyCount)
        return false;
    const uint16_t nation = GetPartyNation(there);
    return nation != state.nation && !IsAlliedNation(state.nation, nation);
}

bool IsSkipped(const ThinkState& state, const PartyRecord& party) {
    if (party.weapon >= kWeaponCount) // a free slot (or a weapon outside the table)
        return true;
    if (party.status & kPartyActed)
        return true;
    return (party.status & kPartyNotOnMap) && IsBlockedInside(state, party);
}

// The current command is done: the next one is copied in.
void NextCommand(ThinkState& state) {
    ++state.commandIndex;
    state.command = CommandAt(state, state.commandIndex);
}

int Percent(const ThinkState& state) {
    return state.commandCount ? state.commandIndex * 100 / state.commandCount : 100;
}

void HandleParty(ThinkState& state) {
    PartyRecord& party = state.parties[state.cursor];
    state.order = MakeOrder(state.cursor, kOrderMove);
    if (IsMunitionPhase()) {
        if (party.munitionFlags & kLaunchedMunition) {
            if (const ThinkLetterHandler munition = GetThinkLetterHandler('F'))
                munition();
        }
        return;
    }
    if (const ThinkLetterHandler handler = GetThinkLetterHandler(state.command.letter))
        handler();
}

} // namespace

int PrepareThinkRun(ReachCellRecord* grid, uint8_t* workArea) {
    if (!SetUpThinkState(grid, workArea))
        return 0;
    ThinkState& state = GetThinkState();
    const ThinkData* data = GetThinkData();
    state.cursor = state.firstParty;
    state.commandIndex = 0;
    state.commandCount = data ? CountCommands(*data) : 0;
    state.command = CommandAt(state, 0);
    if (!NationHasParty(state) || state.command.letter == 0)
        return 0;
    return 1;
}

int ThinkStep() {
    ThinkState& state = GetThinkState();
    if (state.command.letter == 0) {
        // The end order ends the phase. One that is refused (the phase is no longer one the
        // computer acts in) ends the run here, so the idle work stops calling.
        if (!IssueEndOrder())
            SetComputerActing(0);
        return 100;
    }
    bool exhausted = !IsLetter(state.command.letter);
    if (!exhausted) {
        while (state.cursor < state.endParty && IsSkipped(state, state.parties[state.cursor]))
            ++state.cursor;
        if (state.cursor < state.endParty) {
            HandleParty(state);
            ++state.cursor;
        }
        if (state.cursor >= state.endParty) {
            state.command.repeat = static_cast<uint8_t>(state.command.repeat - 1);
            exhausted = state.command.repeat == 0;
            state.cursor = state.firstParty;
        }
    }
    if (exhausted) {
        NextCommand(state);
        state.cursor = state.firstParty;
    }
    return Percent(state);
}
