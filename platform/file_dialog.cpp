// The common file dialogs on Qt's non-native file dialog.
#include "platform/codec/cp932.h"
#include "platform/text_cp932_qt.h"
#include "platform/win_file_dialog.h"
#include "platform/win_msgbox.h"
#include "platform/win_test_seams.h"
#include "platform/window_internal.h"

#include <QFileDialog>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>

namespace {

// A scripted answer: a path in CP932 (as the game holds it) or a name typed in UTF-8 (as the
// person types it, which CP932 may not be able to carry).
struct ScriptedAnswer {
    std::string text;
    bool typed;
};
// Answers wait in call order and each dialog takes one from the front. An empty text stands for
// the person pressing Cancel.
std::deque<ScriptedAnswer> g_answers;
// Run clears this on entry and sets it only for a name CP932 cannot carry or a buffer that is too
// small. After a FALSE result, 0 therefore covers a cancel, a failed existence check and bad
// arguments alike.
DWORD g_error = 0;

// "desc\0pat;pat\0desc\0pat\0\0" into Qt's "desc (pat pat)" filters.
QStringList Filters(const char* filter) {
    QStringList out;
    if (filter == nullptr) return out;
    const char* p = filter;
    while (*p != '\0') {
        const QString desc = plat::Cp932ToQString(p);
        // The + 1 steps over the string's NUL, so p rests on the next string, or on the extra NUL
        // that ends the list. "Data\0*.a;*.b\0\0" becomes the single filter "Data (*.a *.b)".
        p += std::strlen(p) + 1;
        // A description with no pattern behind it ends the list and is dropped.
        if (*p == '\0') break;
        QString patterns = plat::Cp932ToQString(p);
        p += std::strlen(p) + 1;
        out << desc + " (" + patterns.replace(';', ' ') + ")";
    }
    return out;
}

// Gets the person's choice, or nullopt for a cancel. A queued answer wins over the real dialog,
// and Run still has to check the name and add the extension.
std::optional<QString> Ask(OPENFILENAME* ofn, bool save) {
    if (!g_answers.empty()) {
        const ScriptedAnswer answer = g_answers.front();
        // The answer was copied out first because pop_front destroys the element.
        g_answers.pop_front();
        if (answer.text.empty()) return std::nullopt;
        return answer.typed ? QString::fromUtf8(answer.text.c_str()) : plat::Cp932ToQString(answer.text);
    }
    // Returning here keeps a scripted run from blocking in exec() below with nobody to close the
    // dialog.
    if (IsScriptedAnswersOnly()) {
        std::fprintf(stderr, "file dialog had no scripted answer; cancelled\n");
        return std::nullopt;
    }
    plat::EnsureApplication();
    QFileDialog dialog;
    if (plat::Window* w = plat::FindWindowObject(ofn->hwndOwner); w != nullptr && w->widget != nullptr)
        plat::SetTransientOwner(&dialog, w->widget);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt asks before replacing a file unless told otherwise, so the question is switched off when
    // the caller did not request it.
    if (save && (ofn->Flags & OFN_OVERWRITEPROMPT) == 0) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (ofn->lpstrTitle != nullptr) dialog.setWindowTitle(plat::Cp932ToQString(ofn->lpstrTitle));
    const QStringList filters = Filters(ofn->lpstrFilter);
    dialog.setNameFilters(filters);
    // The index counts from 1: 2 selects filters[1]. With 0 or a number past the list, the dialog
    // keeps its own first choice.
    if (ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= static_cast<DWORD>(filters.size()))
        dialog.selectNameFilter(filters[static_cast<qsizetype>(ofn->nFilterIndex - 1)]);
    if (ofn->lpstrInitialDir != nullptr) dialog.setDirectory(plat::Cp932ToQString(ofn->lpstrInitialDir));
    if (ofn->lpstrDefExt != nullptr) dialog.setDefaultSuffix(plat::Cp932ToQString(ofn->lpstrDefExt));
    // lpstrFile works both ways: its text on entry is the suggested name, and Run overwrites it
    // with the result.
    if (ofn->lpstrFile != nullptr && ofn->lpstrFile[0] != '\0') dialog.selectFile(plat::Cp932ToQString(ofn->lpstrFile));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

// The scripted answers skip Qt's own question before a file is replaced, so they ask it here.
bool MayReplace(const OPENFILENAME* ofn, const QFileInfo& info, bool scripted) {
    if (!scripted || (ofn->Flags & OFN_OVERWRITEPROMPT) == 0 || !info.exists()) return true;
    const std::string text = plat::QStringToCp932(info.fileName() + QString::fromUtf8(" は既に存在します。\n置き換えますか？"));
    return MessageBox(ofn->hwndOwner, text.c_str(), plat::QStringToCp932(QString::fromUtf8("名前を付けて保存")).c_str(),
                      MB_YESNO | MB_ICONWARNING) == IDYES;
}

BOOL Run(OPENFILENAME* ofn, bool save) {
    g_error = 0;
    if (ofn == nullptr || ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) return FALSE;
    // This has to be read before Ask, which removes the answer from the queue.
    const bool scripted = !g_answers.empty();
    std::optional<QString> chosen = Ask(ofn, save);
    if (!chosen) return FALSE;
    QFileInfo info(*chosen);
    // Scripted names never pass through Qt's default suffix, so it is added here: "save01" with
    // "dat" becomes "save01.dat". The checks below then test the final name.
    if (ofn->lpstrDefExt != nullptr && ofn->lpstrDefExt[0] != '\0' && info.suffix().isEmpty())
        info = QFileInfo(*chosen + "." + plat::Cp932ToQString(ofn->lpstrDefExt));
    if (!save && (ofn->Flags & OFN_FILEMUSTEXIST) != 0 && !info.isFile()) return FALSE;
    if ((ofn->Flags & OFN_PATHMUSTEXIST) != 0 && !info.absoluteDir().exists()) return FALSE;
    // The game holds paths in CP932: a name it cannot carry would name another file.
    const std::string path = plat::QStringToCp932(info.absoluteFilePath());
    if (plat::Cp932ToQString(path) != info.absoluteFilePath()) {
        g_error = FNERR_INVALIDFILENAME;
        return FALSE;
    }
    if (save && !MayReplace(ofn, info, scripted)) return FALSE;
    // The + 1 is the closing NUL: a path of 259 bytes just fits a buffer of 260.
    if (path.size() + 1 > ofn->nMaxFile) {
        g_error = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
    // Searching bytes is sound in CP932, since the second byte of a double-byte character is at
    // least 0x40, above both '/' and '.'.
    const size_t slash = path.rfind('/');
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    ofn->nFileOffset = static_cast<WORD>(name);
    // A dot in a folder name or at the start of the file name begins no extension. For "/a/b.txt"
    // the name offset is 3 and the extension offset 5; without an extension the offset points at
    // the NUL.
    ofn->nFileExtension = static_cast<WORD>(dot != std::string::npos && dot > name ? dot + 1 : path.size());
    if (ofn->lpstrFileTitle != nullptr && ofn->nMaxFileTitle > 0)
        CopyCp932ToBuffer(path.substr(name), ofn->lpstrFileTitle, ofn->nMaxFileTitle);
    return TRUE;
}

} // namespace

BOOL GetOpenFileName(OPENFILENAME* ofn) { return Run(ofn, false); }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return Run(ofn, true); }
DWORD CommDlgExtendedError() { return g_error; }

void ScriptFileDialogAnswer(const std::string& path) { g_answers.push_back({path, false}); }
void ScriptFileDialogTypedAnswer(const std::string& utf8) { g_answers.push_back({utf8, true}); }
