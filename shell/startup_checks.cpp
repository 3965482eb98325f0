/*
 * Decides whether the program may go on starting, by a named mutex and by the screen size, and
 * holds the instance handle and command line in file-level variables for later readers. The
 * getters return what was last stored: null and empty text before the setters run.
 */
#include "shell/startup_checks.h"

#include "model/program_folder.h"
#include "platform/win_instance.h"
#include "platform/win_msgbox.h"
#include "platform/win_resources.h"
#include "platform/win_window.h"

namespace {
HINSTANCE gInstance = nullptr;
std::string gCommandLine;
constexpr int kTitleString = 2;
constexpr int kScreenQuestionString = 11;
} // namespace

HANDLE CheckSingleInstance() {
    if (HANDLE other = OpenMutex(MUTEX_ALL_ACCESS, FALSE, kMainFrameClassName)) {
        ReleaseMutex(other);
        CloseHandle(other);
        return nullptr;
    }
    // The mutex is created without an owner: its existence is the lock, so the caller must keep
    // the handle open. A failed creation also returns nullptr, which the caller cannot tell from
    // another copy running.
    HANDLE mutex = CreateMutex(nullptr, FALSE, kMainFrameClassName);
    if (mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
        // Another copy took the lock between the two calls.
        CloseHandle(mutex);
        return nullptr;
    }
    return mutex;
}

int IsScreenTooSmall(int width, int height) { return width < 640 && height < 480 ? 1 : 0; }

int AskScreenSize(int width, int height) {
    if (!IsScreenTooSmall(width, height)) return 1;
    // The question is the text and the game title the caption, so the person reads what is asked.
    char question[512];
    char title[256];
    LoadString(nullptr, kScreenQuestionString, question, sizeof question);
    LoadString(nullptr, kTitleString, title, sizeof title);
    // An answer other than No, a failed message box (0) included, lets the program go on.
    return MessageBox(nullptr, question, title, MB_YESNO | MB_ICONQUESTION) == IDNO ? 0 : 1;
}

int CheckScreenSize() { return AskScreenSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)); }

void SetAppInstance(HINSTANCE instance) { gInstance = instance; }
HINSTANCE GetAppInstance() { return gInstance; }

void StoreCommandLine(const std::string& commandLine) { gCommandLine = commandLine; }
const std::string& GetCommandLineText() { return gCommandLine; }

std::string GetModuleDir() {
    std::string dir = GetProgramFolder();
    // The empty test must come first, since back() needs a character. An empty folder gives "/".
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

int IsMaximizeCommand(unsigned int code) { return code >= 0xF030 && code <= 0xF03F ? 1 : 0; }
