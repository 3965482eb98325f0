/*
 * Keeps the order in progress in file statics handed out by reference, while the two saved cells
 * live as raw bytes in the work buffer, so anything else written at those offsets destroys them.
 */
#include "rules/command_state.h"

#include <cstring>

#include "model/game_arenas.h"

namespace {

CommandState state = {0xFFFF, 5, 255, 255, 255, 255, 255, 255, kSelectNothing, kNoCommand,
                      0xFFFF, 5, 255, 255, 0};
MoveProgress progress = {};
int targetMarking = 0;

// Copies bytes because the offset need not be aligned for a CellRecord. Without a work buffer the
// caller gets an empty-initialised cell and no sign of failure.
CellRecord ReadCell(int offset) {
    CellRecord cell{};
    if (const uint8_t* buffer = GetWorkBuffer()) std::memcpy(&cell, buffer + offset, sizeof cell);
    return cell;
}

void WriteCell(int offset, const CellRecord& cell) {
    if (uint8_t* buffer = GetWorkBuffer()) std::memcpy(buffer + offset, &cell, sizeof cell);
}

} // namespace

CommandState& GetCommandState() { return state; }
MoveProgress& GetMoveProgress() { return progress; }

int GetTargetMarking() { return targetMarking; }
void SetTargetMarking(int on) { targetMarking = on ? 1 : 0; }

CellRecord GetSavedStartCell() { return ReadCell(kSavedStartCellOffset); }
void SetSavedStartCell(const CellRecord& cell) { WriteCell(kSavedStartCellOffset, cell); }
CellRecord GetSavedDestinationCell() { return ReadCell(kSavedDestinationCellOffset); }
void SetSavedDestinationCell(const CellRecord& cell) { WriteCell(kSavedDestinationCellOffset, cell); }
