#pragma once
// The move state machine: a party is picked, its range shown, a destination clicked, the party
// walks there hex by hex (and may be stopped next to an enemy it could not see), and the move is
// confirmed, followed by a command or cancelled. Every order of a person, of the computer player
// and of a network peer runs through these operations (see command_state.h for the state).
#include <cstdint>

#include "model/map_records.h"
#include "model/weapon_records.h"
#include "rules/cell_info.h"

// Click on party `party` at hex (x, y) with nothing picked: picks it (state 1), saves the start
// cell and writes the party into it. 1 picked; 0 and no change when refused (state not 0, not of
// the nation on move, acted, held or disabled, a launched munition while no computer acts).
int SelectMoveParty(uint16_t party, int x, int y);
// Click in state 1 on hex (x, y); `party` is the party standing there or 0xFFFF. Runs a pending
// command's target click, or walks to a reachable hex. 1 when something was done; 0 and no change
// for a click that does not fit.
int SelectMoveTarget(uint16_t party, int x, int y);
// Click in state 2 on hex (x, y) with `party` standing there: confirms the move or runs the
// pending command's target click. 1 when something was done; 0 and no change otherwise.
int ConfirmMoveTarget(uint16_t party, int x, int y);
// 1 when the path traced over the reach grid leads from the source to hex (x, y) (the source
// itself needs no step).
int IsPathTracedTo(int x, int y);
// Walks the acting party along the traced path to the hex after the action. 1 when it was stopped
// by an enemy (the move is then committed and the state reset), 0 otherwise.
int WalkMovePath();
// Commits a walked move, charging fuel for the accumulated cost of the end hex.
void FinishMove();
// The same, charging fuel for the number of steps walked (before an attack or fire step).
void FinishMoveBeforeAction();
// Commits the move to the target hex before a command acts there (fuel is charged by the command).
void CommitUnitMove();
// Charges `party` fuel for the steps walked; a party out of fuel crashes or keeps fuel 0.
void ConsumeMoveFuel(uint16_t party);
// Fuel a move costs: `value` (0 to 255) itself, except for a jet (movement type 0 without handling
// flag 0x10), which pays at least half its loadout's movement points. 0 to 255.
uint8_t MoveFuelCost(uint16_t weapon, uint16_t loadout, uint8_t value);
// Out of fuel: an aircraft that is neither stowed nor carried is lost (the fall notice for a
// nation not played by the computer, the loss statistics, the record deleted with its cargo) and
// 1 is answered; any other party gets fuel 0 and 0 is answered.
int CrashParty(uint16_t party);
// Back to state 0: no acting party, nation 5, every hex 255, no selection, no pending command.
// With `repair` the cells' party words are repaired first and the remembered answer is cleared.
void ResetMoveState(int repair);
// Adds the moving nation's sighting around every hex of the walked path and around the hex after.
void UpdatePathSighting(uint16_t weapon, uint16_t loadout);
// 1 when `enemy` (of a nation neither the mover's nor allied with it) has an armament that could
// strike `mover` as it passes: its best armament against the mover, of a kind that may fire back.
int CanStrikeMover(uint16_t enemy, uint16_t mover);
// 1 when hex (x, y) was reached by the last range computation (its accumulated cost is set).
int IsReachable(int x, int y);
// 1 when the launched munition `munition` has arrived: it stands at most one hex from its
// destination, or its target party is gone, stowed, carried or out of its nation's sight.
int HasMunitionArrived(uint16_t munition);
// The cell the acting party stands in as it was before it came, with its hex: the saved start
// cell and the source while the party has not moved (or nothing was chosen), else the saved
// destination cell and the target hex.
CellRecord GetMoveStartCell(int* x, int* y);
// GetMoveStartCell as a cell digest: hex, terrain, sighting words, edge links, site and party
// (with their records; none for 0xFFFF) of that saved cell.
void GetActingCellInfo(CellInfoRecord* info);
// 1 when party `party` may leave its place here: not blocked by a non-allied party on its hex,
// and, when carried, its carrier allows unloading where it stands.
int CanUnloadParty(uint16_t party);
// CanUnloadParty on a record, without the occupied-hex test.
int CanUnloadPartyRecord(const PartyRecord& party);
// 1 when `party`, standing in a cell of the sighting words `masks`, is shown to `nation`: fog of
// war off, or `nation` played by a person here, or the word of the party's target class has the
// nation's bit. 0 for no party or a free slot.
int IsPartyShownTo(uint16_t party, const uint16_t masks[6], int nation);
// The cancel button: drops a pending command first; in state 2 the party goes back to its source
// with its range recomputed; in state 1 the pick is undone. 1 when a step was taken.
int CancelMoveStep();
