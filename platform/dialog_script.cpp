// The test seam that answers modal dialogs from a script.
#include "platform/win_dialog.h"
#include "platform/win_test_seams.h"
#include "platform/window_internal.h"

#include <deque>
#include <variant>

namespace {

using Step = std::variant<int, std::function<void(HWND)>>;
std::deque<Step> g_steps;
bool g_scripted_only = false;

} // namespace

void ScriptDialogPress(int control_id) { g_steps.emplace_back(control_id); }

void ScriptDialogStep(std::function<void(HWND dialog)> step) { g_steps.emplace_back(std::move(step)); }

void ClearDialogScript() { g_steps.clear(); }

void SetScriptedAnswersOnly(BOOL only) { g_scripted_only = only != FALSE; }
BOOL IsScriptedAnswersOnly() { return g_scripted_only ? TRUE : FALSE; }

size_t PendingDialogSteps() { return g_steps.size(); }

namespace plat {

// Takes the next scripted step for a modal dialog that has just been initialised; answers
// whether there was one.
bool RunDialogScriptStep(HWND dialog) {
    if (g_steps.empty()) return false;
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

} // namespace plat
