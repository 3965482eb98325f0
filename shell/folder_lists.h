#pragma once
// The lists of the game's own file choosers: the files of one folder that match a pattern, its
// sub-folders, and the drive box (the file system's root). Listing leaves the program's working
// folder as it was; the chooser keeps the listed folder as a full path.
#include <string>

#include "platform/win_types.h"

struct FolderListIds {
    int fileList;
    int folderList;
    int pathStatic;
    int driveCombo;
};
// The lists of both file choosers.
inline constexpr int kFileList = 24000;
inline constexpr int kFolderList = 24003;
inline constexpr int kDriveCombo = 25000;
inline constexpr int kFolderPathStatic = 21054;
inline constexpr FolderListIds kChooserLists{kFileList, kFolderList, kFolderPathStatic, kDriveCombo};

// Lists `folder` (CP932, as the window texts hold it; may end in a sub-folder or "..") with
// `pattern` ("*.zoz"): the matching files, the sub-folders as "[name]", "[-/-]" in the drive
// box, the folder's path in the static. Answers the listed folder as a full CP932 path ending
// with '/', or "" (and the lists as they were) when it cannot be listed or is empty.
std::string ListFolder(HWND dialog, const std::string& folder, const std::string& pattern, const FolderListIds& ids);
// The listing when the folder asked for cannot be listed: string 22000 "正しいドライブを選択して
// 下さい。" is shown and the data root is listed instead.
std::string ListFolderOrDataRoot(HWND dialog, const std::string& folder, const std::string& pattern,
                                 const FolderListIds& ids);
// The folder or drive chosen in the folder list or the drive box joined to `folder` (CP932);
// "" when the selection is no folder.
std::string ChosenSubFolder(HWND dialog, const std::string& folder, int listOrCombo, bool combo);
// The name of the file selected in the file list (CP932); "" with none.
std::string SelectedFileName(HWND dialog);
