#pragma once
// The rules of the condition dialogs over their working record, apart from any window: how a
// column's participation and level stand for a nation's controller kind and computer level,
// the limits and the five nation checks before a game may start, alliances made and broken in
// closed groups, and the working record filled from the game state and written back into it.
#include <cstdint>

#include "model/map_records.h"
#include "net/game_setting_block.h"

// A column's participation for a nation's controller kind: a person here or a network player
// (2, 4 to 8) 0, the computer (3) 1, anything else 2.
uint16_t ParticipationFromController(uint16_t kind);
// The controller kind for a participation: 0 a person (2) in a single game, in a network game
// the nation's own network kind when it has one (5 to 8), else 5 + this machine's player
// number; 1 the computer (3); 2 not taking part (1).
uint16_t ControllerFromParticipation(uint16_t participation, bool singleGame, uint16_t currentKind, int ownSlot);
// The column's level (0 Normal, 1 Hard) for a computer level (1 when 3 or more), and back
// (0 -> 2, 1 -> 3).
uint16_t LevelFromComputerLevel(uint16_t computerLevel);
uint16_t ComputerLevelFromLevel(uint16_t level);
// The participation the checks and the write read: a reduced column (bit column in `reduced`,
// whose combo offers only the computer and not taking part) holds its stored value + 1.
uint16_t ColumnParticipation(const ConditionRecord& record, int column, unsigned reduced);

// What the checks find; each has its message.
enum class ConditionCheck {
    kOk,
    kTurnLimit,        // "制限ターン数が1～100以外で設定されています。"
    kPartyLimit,       // "制限部隊数が1～40以外で設定されています。"
    kNoName,           // "国名称が設定されていません。"
    kBudget,           // "初期予算が1～9999999以外で設定されています。"
    kNoParticipants,   // "参加国が存在しません。"
    kAllyTakesNoPart,  // "不参戦の国と同盟を結んでいます。"
    kNoEnemy,          // "敵国がありません。"
};
// The message of a failed check (UTF-8); empty for kOk.
const char* ConditionCheckMessage(ConditionCheck check);

// Turn limit 1 to 100, then party limit 1 to 40.
ConditionCheck CheckConditionLimits(const ConditionRecord& record);
// Where each nation 1 to 4 stands in the game. A nation on the map that holds no capital yet
// (an expeditionary force) is not in play but still an ally or an enemy.
struct NationStanding {
    bool inPlay[kConditionColumns];
    bool fallen[kConditionColumns];
    bool onMap[kConditionColumns];
};
// The standing of the game state's nations (IsNationInPlay, the fall turn).
NationStanding CurrentNationStanding();
// The checks of column 0 to 3 (only a nation in play is checked), in order: a name that is not
// only blanks; a budget of 1 to 9,999,999 (0 accepted in view-only mode); at least one person
// and two taking part over the nations in play; no ally that takes no part or stands nowhere
// (neither in play, fallen nor on the map); an enemy left among the nations taking part that
// stand somewhere.
ConditionCheck CheckConditionNation(const ConditionRecord& record, int column, unsigned reduced,
                                    const NationStanding& standing);

// Nation `nation` (1 to 4) checked or unchecked in column `column` (0 to 3). Checking joins the
// two groups into one, every member taking the whole group; unchecking takes the nation out of
// the column's group and the column's group out of the nation's.
void ToggleConditionAlliance(ConditionRecord* record, int column, int nation, bool checked);
// Only one column may be played by this machine's person: when `column` became a person and no
// column is reduced, every other column in `enabled` (bit per column) that is a person becomes
// the computer. Answers the columns changed (bit per column).
unsigned KeepOnePersonColumn(ConditionRecord* record, int column, unsigned enabled, unsigned reduced);

// The general settings from the map header: the title (32 bytes), preview kind 0, fog and turn
// limit; a party limit the record does not hold yet becomes 40, so that a fresh dialog passes
// its own limits.
void FillConditionGeneral(ConditionRecord* record, const MapHeader& header);
// Fog and turn limit into the map header (nothing else of the general settings is applied).
void WriteConditionGeneral(const ConditionRecord& record, MapHeader* header);
// A column from the nation record: participation, name, the available production types and
// the position of the nation's own, level, budget, anthem, not playing, alliance mask. False
// (the column partly filled) when the nation's production type is not among the available ones.
bool FillConditionColumn(ConditionColumn* column, const NationRecord& nation);
// A column into the nation record (only for a nation in play): controller kind, name, the
// production type at the chosen position (mode 0 only), computer level, war funds, anthem and
// alliance mask.
void WriteConditionColumn(const ConditionRecord& record, int column, unsigned reduced, bool singleGame, int ownSlot,
                          NationRecord* nation);
