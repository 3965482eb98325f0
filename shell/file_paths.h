#pragma once
// The current file path (the file a file dialog or the scenario list chose last) and the
// selected file path (the file the running game was loaded from or saved to), and the folders
// the file dialogs start in.
//
// One rule for file names: the file system's names are UTF-8, and the program holds every path
// as the file system names it. CP932 reaches a path only from the file dialogs, whose answers
// are converted once, by SetCurrentFilePathFromCp932; a name CP932 cannot carry is refused by
// the dialog itself. The scenario titles are UTF-8 in the source and CP932 only when drawn.
// Paths are cut at '/', which no byte of a UTF-8 character other than '/' itself can be.
#include <string>
#include <string_view>

// A path cut into its folder (with the trailing '/', empty for a bare name), its name without
// the extension, and the extension with its dot (empty when the name has none).
struct SplitFilePath {
    std::string folder;
    std::string name;
    std::string extension;
};
SplitFilePath SplitPath(std::string_view path);

void SetCurrentFilePath(std::string_view path);
// The current file path := the file dialog's CP932 answer, as the file system names it.
void SetCurrentFilePathFromCp932(const char* cp932);
const std::string& GetCurrentFilePath();
void SetSelectedFilePath(std::string_view path);
const std::string& GetSelectedFilePath();
// The selected file's name and extension, without its folder.
std::string GetSelectedFileName();

// The folder maps are chosen from (the setting "MapFilePath").
std::string GetMapFolder();
// The folder games are saved in and opened from: the setting "GameFilePath", made when
// missing; when it cannot be made or written, "save/" in the user's data folder (made too).
// Empty when neither will do.
std::string GetGameFolder();
// Remember the folder of a chosen map or game file.
void SetMapFolder(const std::string& folder);
void SetGameFolder(const std::string& folder);
