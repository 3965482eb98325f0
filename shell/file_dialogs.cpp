#include "shell/file_dialogs.h"

#include <string>

#include "platform/codec/cp932.h"
#include "platform/win_file_dialog.h"
#include "shell/file_paths.h"

namespace {

constexpr DWORD kPathBufferSize = 1024;
constexpr const char* kMapFileDescription = "マップファイル";

// "desc(pattern)\0pattern\0\0" in CP932, as the common dialogs take it.
std::string MakeFilter(const char* description, const char* pattern) {
    const std::string shownPattern = pattern != nullptr ? pattern : "*.*";
    std::string filter = Utf8ToCp932(std::string(description != nullptr ? description : "すべてのファイル") + "(" +
                                      shownPattern + ")");
    filter.push_back('\0');
    filter += shownPattern;
    filter.push_back('\0');
    return filter; // the string's own terminator ends the list
}

// "vez" of "*.vez"; none for "*.*" or no pattern.
std::string DefaultExtension(const char* pattern) {
    const std::string text = pattern != nullptr ? pattern : "";
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos || text.compare(dot, std::string::npos, ".*") == 0) return {};
    return text.substr(dot + 1);
}

} // namespace

int ShowFileDialog(HWND owner, const char* description, const char* pattern, const std::string& folder, int mode) {
    const std::string filter = MakeFilter(description, pattern);
    const std::string extension = DefaultExtension(pattern);
    const std::string initialFolder = Utf8ToCp932(folder);
    char file[kPathBufferSize] = "";
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder.empty() ? nullptr : initialFolder.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT |
                OFN_NOTESTFILECREATE;
    ofn.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    const bool open = mode == kOpenMapMode || mode == kOpenGameMode;
    if (!(open ? GetOpenFileName(&ofn) : GetSaveFileName(&ofn))) return 0;
    SetCurrentFilePathFromCp932(file);
    const std::string chosenFolder = SplitPath(GetCurrentFilePath()).folder;
    if (mode == kOpenMapMode)
        SetMapFolder(chosenFolder);
    else
        SetGameFolder(chosenFolder);
    return 1;
}

int OpenGameDialog(HWND owner) { return ShowFileDialog(owner, kMapFileDescription, "*.zoz", GetGameFolder(), kOpenGameMode); }

int SaveGameDialog(HWND owner) { return ShowFileDialog(owner, kMapFileDescription, "*.zoz", GetGameFolder(), kSaveGameMode); }
