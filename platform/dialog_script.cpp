// The test seam that answers modal dialogs from a script.
#include "platform/win_dialog.h"
#include "platform/win_test_seams.h"
#include "platform/window_internal.h"

#include <chrono>
#include <deque>
#include <thread>
#include <variant>

namespace {

// A wait: the dialog runs on until the condition holds; it belongs to the dialog that first
// met it.
struct Wait {
    std::function<bool(HWND)> until;
    HWND dialog = nullptr;
};
using Step = std::variant<int, std::function<void(HWND)>, Wait>;
std::deque<Step> g_steps;
bool g_scripted_only = false;

} // namespace

void ScriptDialogPress(int control_id) { g_steps.emplace_back(control_id); }

void ScriptDialogStep(std::function<void(HWND dialog)> step) { g_steps.emplace_back(std::move(step)); }

void ScriptDialogWait(std::function<bool(HWND dialog)> until) { g_steps.emplace_back(Wait{std::move(until), nullptr}); }

void ClearDialogScript() { g_steps.clear(); }

void SetScriptedAnswersOnly(BOOL only) { g_scripted_only = only != FALSE; }
BOOL IsScriptedAnswersOnly() { return g_scripted_only ? TRUE : FALSE; }

size_t PendingDialogSteps() { return g_steps.size(); }

namespace plat {

// Takes the next scripted step for a modal dialog that has just been initialised; answers
// whether there was one.
bool RunDialogScriptStep(HWND dialog) {
    if (g_steps.empty()) return false;
    if (auto* wait = std::get_if<Wait>(&g_steps.front())) {
        wait->dialog = dialog;
        if (!wait->until(dialog)) {
            // Still waiting: the dialog's own messages and timers go on; nothing spins a core.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return true;
        }
        g_steps.pop_front();
        return true;
    }
    Step step = std::move(g_steps.front());
    g_steps.pop_front();
    if (std::holds_alternative<int>(step)) {
        const int id = std::get<int>(step);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, 0), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    } else {
        std::get<1>(step)(dialog);
    }
    return true;
}

void EndDialogScriptWait(HWND dialog) {
    if (g_steps.empty()) return;
    if (const auto* wait = std::get_if<Wait>(&g_steps.front()); wait != nullptr && wait->dialog == dialog) g_steps.pop_front();
}

} // namespace plat
