#pragma once
// The game-setting exchange of a network game over the game state, apart from the dialog and
// the sockets: a player's choice gathered and taken in, the host's general settings and its
// decisions for every nation, and the final settings every joiner applies. Everything that came
// from a peer is checked before it touches the game state: a record that fails changes nothing.
#include <cstdint>

#include "model/map_records.h"
#include "net/game_setting_block.h"

// This machine's choice: the nation played by network kind 5 + `ownSlot`, with its name,
// production type, war funds, anthem and alliance mask. False when no nation is played from this
// slot: the record then names the slot and nation 0 (the choice of a player who watches).
bool CollectPlayerSetting(const NationRecord* nations, int ownSlot, PlayerSettingRecord* out);
// The host's settings: the general ones of the working record (the label target only while the
// victory labels are on) and, per nation, its controller kind, alliance mask, anthem, computer
// level, production type, war funds and name (1, 0, n - 1, 0, 0 for a nation not taking part).
void CollectGameSetting(const ConditionRecord& general, const NationRecord* nations, GameSettingRecord* out);

// A player's choice from slot `slot` (0 to 3) taken in: the nation named (1 to 4) gets network
// kind 5 + slot, the record's name, production type, budget, anthem and alliance mask, and
// computer level 2. Refused (false, nothing changed) for a record naming no nation (0: nothing
// chosen yet, also false), a nation not on the map, not taking part or played from another
// slot, or values out of range.
bool ApplyPlayerChoice(NationRecord* nations, int slot, const PlayerSettingRecord& record);
// The host's general settings into the map header (turn limit, fog) and into the working record
// of a joiner's dialog (turn and party limits, victory labels, label target, fog), so that the
// joiner's dialog holds the values the host chose. False (nothing changed) when out of range.
bool ApplyHostGeneral(const GameSettingRecord& game, MapHeader* header, ConditionRecord* general);
// The final settings on a joiner: the turn limit and fog, then for each nation its controller
// kind (a nation not taking part keeps only that; a nation not on the map stays so), alliance
// mask, anthem, computer level, production type, war funds and name. False (nothing changed)
// when any value is out of range.
bool ApplyFinalSettings(const GameSettingRecord& game, MapHeader* header, NationRecord* nations);
