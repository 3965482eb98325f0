#pragma once
// The state of the one order in progress: which party is picked, where it came from, where it
// goes, which command waits for a target. Every order of a person, of the computer player and of
// a network peer runs through it (see move_state.h), and the whole record travels to the peers.
#include <cstdint>

#include "model/map_records.h"

#pragma pack(push, 1)
struct CommandState {
    uint16_t actingParty;  // 0xFFFF none
    uint16_t actingNation; // 1 to 4; 5 none
    uint16_t sourceX;      // where the party was picked; 255 none
    uint16_t sourceY;
    uint16_t targetX;      // the clicked destination; 255 none
    uint16_t targetY;
    uint16_t afterX;       // where the party ends after the action; 255 none
    uint16_t afterY;
    uint32_t selection;    // SelectionState
    uint32_t pending;      // PendingCommand
    uint16_t targetParty;  // the party a command acts on
    uint16_t targetNation;
    uint16_t targetPartyX;
    uint16_t targetPartyY;
    uint16_t answer;       // an answer kept across one order (0 after a full reset)
};
#pragma pack(pop)
static_assert(sizeof(CommandState) == 34);

enum SelectionState : uint32_t {
    kSelectNothing = 0,
    kSelectParty = 1,
    kSelectDestination = 2,
};

// The command waiting for its target; the number is also the command button's offset from
// 20040 (see command_buttons.h).
enum PendingCommand : uint32_t {
    kNoCommand = 0,
    kBattleCommand = 1,
    kFireCommand = 2,
    kOccupyCommand = 3,
    kTransformCommand = 4,
    kDestroyCommand = 5,
    kRepairCommand = 6,
    kMergeCommand = 7,
    kStoreCommand = 8,
    kLoadCommand = 9,
    kLoadoutCommand = 10,
};

// The one command state of the game.
CommandState& GetCommandState();

// Kept beside the state on this machine only.
struct MoveProgress {
    uint32_t stepsWalked; // steps of the last walk, charged as fuel when a command follows
    uint32_t endCost;     // accumulated reach cost of the hex where the walk ended
    int walking;          // 1 while the party walks its path
};
MoveProgress& GetMoveProgress();

// While set, the target predicates mark each valid target hex in the view cells (bit 0x20).
int GetTargetMarking();
void SetTargetMarking(int on);

// The cells the move saved in the work buffer before the party was written into them: the
// source hex as it was when the party was picked (byte 0) and the destination as it was before
// the walk (byte 22). The path of the walk follows at byte 200 (kMovePathOffset).
inline constexpr int kSavedStartCellOffset = 0;
inline constexpr int kSavedDestinationCellOffset = 22;
inline constexpr int kMovePathOffset = 200;
CellRecord GetSavedStartCell();
void SetSavedStartCell(const CellRecord& cell);
CellRecord GetSavedDestinationCell();
void SetSavedDestinationCell(const CellRecord& cell);
