#include "shell/folder_lists.h"

#include "model/game_arenas.h"
#include "model/program_folder.h"
#include "platform/codec/cp932.h"
#include "platform/windows.h"
#include "shell/message_boxes.h"
#include "shell/settings.h"

namespace {

constexpr UINT kDriveStringId = 22000;
constexpr DWORD kPathBuffer = 4096;

std::string CurrentDirectoryCp932() {
    char cwd[kPathBuffer] = "";
    return GetCurrentDirectory(sizeof cwd, cwd) < sizeof cwd ? std::string(cwd) : std::string();
}

// DlgDirList moves the working folder into what it lists; this puts it back.
class WorkingFolderKept {
public:
    WorkingFolderKept() : saved_(CurrentDirectoryCp932()) {}
    ~WorkingFolderKept() {
        if (!saved_.empty()) SetCurrentDirectory(saved_.c_str());
    }
    WorkingFolderKept(const WorkingFolderKept&) = delete;
    WorkingFolderKept& operator=(const WorkingFolderKept&) = delete;

private:
    std::string saved_;
};

bool ListOne(HWND dialog, const std::string& spec, int control, UINT type, bool combo) {
    std::string buffer = spec;
    buffer.resize(spec.size() + 1, '\0');
    return (combo ? DlgDirListComboBox(dialog, buffer.data(), control, 0, type)
                  : DlgDirList(dialog, buffer.data(), control, 0, type)) != 0;
}

std::string DataRoot() {
    const SettingsRecord* settings = GetSettingsRecord();
    return Utf8ToCp932(settings != nullptr && settings->cdromDrive[0] != '\0'
                           ? FixedFieldToString(settings->cdromDrive, kPathFieldSize)
                           : GetProgramFolder());
}

} // namespace

std::string ListFolder(HWND dialog, const std::string& folder, const std::string& pattern, const FolderListIds& ids) {
    if (folder.empty()) return {}; // no folder is known: never the working folder by chance
    const WorkingFolderKept kept;
    const std::string base = folder.back() == '/' ? folder : folder + "/";
    // The folder is entered once and every list is then made of the working folder.
    if (!ListOne(dialog, base + "*", ids.folderList, DDL_DIRECTORY | DDL_EXCLUSIVE, false)) return {};
    const std::string listed = CurrentDirectoryCp932();
    if (listed.empty()) return {};
    ListOne(dialog, pattern, ids.fileList, 0, false);
    ListOne(dialog, "*", ids.driveCombo, DDL_DRIVES | DDL_EXCLUSIVE, true);
    SendDlgItemMessage(dialog, ids.driveCombo, CB_SETCURSEL, 0, 0);
    if (ids.pathStatic != 0) SetDlgItemText(dialog, ids.pathStatic, listed.c_str());
    return listed.back() == '/' ? listed : listed + "/";
}

std::string ListFolderOrDataRoot(HWND dialog, const std::string& folder, const std::string& pattern,
                                 const FolderListIds& ids) {
    std::string listed = ListFolder(dialog, folder, pattern, ids);
    if (!listed.empty()) return listed;
    ShowInfoBox(dialog, kDriveStringId, nullptr);
    return ListFolder(dialog, DataRoot(), pattern, ids);
}

std::string ChosenSubFolder(HWND dialog, const std::string& folder, int listOrCombo, bool combo) {
    char chosen[kPathBuffer] = "";
    const BOOL isFolder = combo ? DlgDirSelectComboBoxEx(dialog, chosen, sizeof chosen, listOrCombo)
                                : DlgDirSelectEx(dialog, chosen, sizeof chosen, listOrCombo);
    if (!isFolder) return {};
    const std::string name = chosen;
    return !name.empty() && name.front() == '/' ? name : folder + name;
}

std::string SelectedFileName(HWND dialog) {
    const LRESULT sel = SendDlgItemMessage(dialog, kFileList, LB_GETCURSEL, 0, 0);
    if (sel < 0) return {};
    const LRESULT length = SendDlgItemMessage(dialog, kFileList, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendDlgItemMessage(dialog, kFileList, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}
