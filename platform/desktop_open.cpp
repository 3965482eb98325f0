// Opening a help page or a web address with the desktop's opener (no shell is involved).
#include "platform/text_cp932_qt.h"
#include "platform/win_system.h"
#include "platform/win_test_seams.h"
#include "platform/window_internal.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <strings.h>

namespace {

bool g_record = false;
std::vector<std::string> g_opened;

} // namespace

INT_PTR ShellExecute(HWND, const char* verb, const char* file, const char*, const char*, int) {
    constexpr INT_PTR kFileNotFound = 2;
    constexpr INT_PTR kAccessDenied = 5;
    if (file == nullptr || (verb != nullptr && strcasecmp(verb, "open") != 0)) return kAccessDenied;
    const QString text = plat::Cp932ToQString(file);
    QUrl url;
    if (text.startsWith("http://", Qt::CaseInsensitive) || text.startsWith("https://", Qt::CaseInsensitive)) {
        url = QUrl(text, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty()) return kFileNotFound;
    } else {
        // Only an existing file is opened; programs and folders are not run or browsed.
        const QFileInfo info(text);
        if (!info.isFile()) return kFileNotFound;
        url = QUrl::fromLocalFile(info.absoluteFilePath());
    }
    if (g_record) {
        g_opened.push_back(url.toString().toStdString());
        return 33;
    }
    plat::EnsureApplication();
    return QDesktopServices::openUrl(url) ? 33 : kAccessDenied;
}

void SetDesktopOpenRecording(BOOL record) {
    g_record = record != FALSE;
    g_opened.clear();
}

const std::vector<std::string>& RecordedDesktopOpens() { return g_opened; }
