#pragma once
// The game's own open dialog ("FILESELECTDIALOGBOX"): the files, folders and drive of the
// chooser, and the summary of the file under the cursor (its map name, difficulty, comments by
// nation, playable nations and its mini-maps). Browsing reads each file into a scratch image:
// the running game is touched by nothing but the caller's load of the chosen file.
#include <string>

#include "platform/win_types.h"
#include "shell/folder_lists.h"

class DibImage;

// Control ids the tests drive.
inline constexpr int kFileNameEdit = 23000;
inline constexpr int kMapNameStatic = 21055;
inline constexpr int kDifficultyStatic = 21117;
inline constexpr int kCommentList = 24002;
inline constexpr int kAllCommentButton = 20005; // 20006 to 20009: the comments of nations 1 to 4
inline constexpr int kPictureRadio = 26001;     // 26002 sites, 26003 parties
inline constexpr int kFileSelectOk = 20003;
inline constexpr int kFileSelectCancel = 20002;
inline constexpr size_t kFileCommentWidth = 28; // bytes of a comment line

// Shows the dialog for the game mode (Part of the start flow's modes): saved games ("*.zoz"
// in the game folder) for 2003, maps ("*.vez" in the map folder) for 2002, campaign records
// ("*.vqc") for 2001, whose chooser ("CanpainLoadDialogBox") shows the summary of a record's
// game half (".vqf") and the commander's rank panel; a click on a map's mini-map shows its site
// counts (all read from the browsed file). After a choice the current file path is the chosen file, its folder the
// mode's folder (the map folder for a map), and the answer 1; a cancel answers 0 and changes
// nothing.
int ShowFileSelectDialog(HWND owner, int gameMode);

// The difficulty's name (string 22700 + difficulty, at most 7 bytes) for 0 to 9, else six blanks.
std::string GetDifficultyText(int difficulty);
// The mini-map the open dialog shows in its preview (of the kind its radios choose); null while
// no file is shown or no dialog is open.
const DibImage* GetShownMiniMap();
