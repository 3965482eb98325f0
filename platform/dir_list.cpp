// Directory listings in list and combo boxes (DlgDirList and its relatives).
#include "platform/codec/cp932.h"
#include "platform/text_cp932_qt.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_system.h"

#include <algorithm>
#include <dirent.h>
#include <fnmatch.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The messages that differ between list and combo boxes, so Fill and Select can serve both. The
// two constants below are filled by position and must follow this field order.
struct Messages {
    UINT reset, add, get_cursel, get_text_len, get_text;
};
constexpr Messages kList{LB_RESETCONTENT, LB_ADDSTRING, LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT};
constexpr Messages kCombo{CB_RESETCONTENT, CB_ADDSTRING, CB_GETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT};

// Splits the path into folder and pattern, moves to the folder, scans it and refills the control.
// The path is also an output: "docs\*.txt" comes back as "*.txt". The change of current directory
// stays in force after the call, and a folder that can't be entered ends it before the control is
// touched.
int Fill(HWND dialog, char* path_spec, int control_id, int static_id, UINT type, const Messages& m) {
    if (path_spec == nullptr) return FALSE;
    std::string spec = path_spec;
    std::replace(spec.begin(), spec.end(), '\\', '/');
    const size_t slash = spec.rfind('/');
    std::string pattern = slash == std::string::npos ? spec : spec.substr(slash + 1);
    if (slash != std::string::npos) {
        // A slash at the very start means the root; cutting before it would leave an empty folder
        // name.
        const std::string folder = slash == 0 ? "/" : spec.substr(0, slash);
        if (!SetCurrentDirectory(folder.c_str())) return FALSE;
    }
    // To fnmatch "*.*" requires a dot, which would leave out names without an extension, so it is
    // widened to "*".
    if (pattern.empty() || pattern == "*.*") pattern = "*";
    std::vector<std::string> files, folders;
    if (DIR* dir = opendir(".")) {
        while (dirent* e = readdir(dir)) {
            const std::string native = e->d_name;
            const std::string name = plat::PathToCp932(native);
            // Names starting with a dot count as hidden, except "..", which stays so the user can
            // go up a level.
            if (name == "." || (name[0] == '.' && name != ".." && (type & DDL_HIDDEN) == 0)) continue;
            struct stat st {};
            if (stat(native.c_str(), &st) != 0) continue;
            if (S_ISDIR(st.st_mode)) {
                // Folders are not matched against the pattern, so "*.txt" still lists every
                // folder. The brackets are what Select later uses to tell them from files.
                if ((type & DDL_DIRECTORY) != 0) folders.push_back("[" + name + "]");
            } else if (S_ISREG(st.st_mode) && (type & DDL_EXCLUSIVE) == 0 &&
                       fnmatch(plat::PathFromCp932(pattern.c_str()).c_str(), native.c_str(), FNM_CASEFOLD) == 0) {
                files.push_back(name);
            }
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    HWND control = GetDlgItem(dialog, control_id);
    // A missing control only skips the filling; the label and the path are still updated and the
    // call succeeds.
    if (control != nullptr) {
        SendMessage(control, m.reset, 0, 0);
        for (const auto* group : {&files, &folders})
            for (const auto& entry : *group) SendMessage(control, m.add, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        if ((type & DDL_DRIVES) != 0) SendMessage(control, m.add, 0, reinterpret_cast<LPARAM>("[-/-]"));
    }
    char cwd[4096];
    // A result as large as the buffer or larger means the path did not fit, and the label keeps
    // its old text.
    if (static_id != 0 && GetCurrentDirectory(sizeof cwd, cwd) < sizeof cwd) SetDlgItemText(dialog, static_id, cwd);
    CopyCp932ToBuffer(pattern, path_spec, pattern.size() + 1);
    return TRUE;
}

// Copies the selected entry to out and answers TRUE for a folder or drive. FALSE covers both a
// file and a failure; with a usable buffer, a failure such as no selection leaves out empty.
BOOL Select(HWND dialog, char* out, int size, int control_id, const Messages& m) {
    if (out == nullptr || size <= 0) return FALSE;
    out[0] = '\0';
    HWND control = GetDlgItem(dialog, control_id);
    const LRESULT sel = control != nullptr ? SendMessage(control, m.get_cursel, 0, 0) : -1;
    if (sel < 0) return FALSE;
    const LRESULT len = SendMessage(control, m.get_text_len, static_cast<WPARAM>(sel), 0);
    if (len < 0) return FALSE;
    // One byte more than the text length, for the terminator the control writes; the resize below
    // drops it again.
    std::string text(static_cast<size_t>(len) + 1, '\0');
    SendMessage(control, m.get_text, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(len));
    // "[-/-]" is the drive (the root), "[name]" a folder; both answer with a trailing '/'.
    const size_t n = text.size();
    const bool drive = n >= 5 && text[0] == '[' && text[1] == '-' && text[n - 2] == '-' && text[n - 1] == ']';
    const bool folder = !drive && n >= 2 && text[0] == '[' && text[n - 1] == ']';
    std::string answer = text;
    if (drive || folder) {
        // A drive loses two characters at each end, a folder one: "[-/-]" becomes "/", which gets
        // no second slash, and "[docs]" becomes "docs/".
        const size_t cut = drive ? 2 : 1;
        answer.assign(text.begin() + static_cast<std::ptrdiff_t>(cut), text.end() - static_cast<std::ptrdiff_t>(cut));
        if (answer.empty() || answer.back() != '/') answer += '/';
    }
    CopyCp932ToBuffer(answer, out, static_cast<size_t>(size));
    return drive || folder ? TRUE : FALSE;
}

} // namespace

int DlgDirList(HWND dialog, char* path_spec, int list_id, int static_id, UINT type) {
    return Fill(dialog, path_spec, list_id, static_id, type, kList);
}

int DlgDirListComboBox(HWND dialog, char* path_spec, int combo_id, int static_id, UINT type) {
    return Fill(dialog, path_spec, combo_id, static_id, type, kCombo);
}

BOOL DlgDirSelectEx(HWND dialog, char* out, int size, int list_id) { return Select(dialog, out, size, list_id, kList); }

BOOL DlgDirSelectComboBoxEx(HWND dialog, char* out, int size, int combo_id) {
    return Select(dialog, out, size, combo_id, kCombo);
}
