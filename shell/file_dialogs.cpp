/*
 * Runs the game's own choosers and answers 1 only for a chosen file, so the save dialog's other
 * button counts as a cancel.
 */
#include "shell/file_dialogs.h"

#include "shell/file_save_dialog.h"
#include "shell/file_select_dialog.h"
#include "shell/game_start_flow.h"

int OpenGameDialog(HWND owner) { return ShowFileSelectDialog(owner, kSavedGameMode); }

int SaveGameDialog(HWND owner) { return ShowFileSaveDialog(owner) == kSaveNameAccepted ? 1 : 0; }
