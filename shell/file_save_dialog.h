#pragma once
// The game's own save dialog ("FileSaveDialogBox"): the game folder's files and sub-folders,
// the drive box and the typed name, made into a file name by NormalizeSaveName.
#include "platform/win_types.h"

inline constexpr int kSaveNameEdit = 23001;
inline constexpr int kFileSaveOk = 20001;
inline constexpr int kFileSaveCancel = 20002;
inline constexpr int kFileSaveOther = 20003;

// Answers of ShowFileSaveDialog.
inline constexpr int kSaveDialogCancelled = 0;
inline constexpr int kSaveOtherButton = 1; // the unlabelled button: nothing chosen, nothing changed
inline constexpr int kSaveNameAccepted = 2;

// Shows the dialog in the game folder, the running game's file name typed in. A name that
// NormalizeSaveName refuses shows string 22005 after the name and the dialog stays; a name
// without an extension gets ".zoz" (campaign saves name their own two files); an existing file
// is replaced only when the person agrees (string 22107). After a choice the current file path
// is the chosen file, its folder the game folder, and the answer kSaveNameAccepted; a cancel
// or the other button changes nothing.
int ShowFileSaveDialog(HWND owner);
