/*
 * Fills the child window table with the register, create and enable functions of the tool, command
 * and chat windows, then has the map view and the information windows install themselves.
 */
#include "shell/program_windows.h"

#include "display/map_view_install.h"
#include "panels/info_windows.h"
#include "rules/dialogs/command_window.h"
#include "shell/chat_window.h"
#include "shell/child_windows.h"
#include "shell/tool_window.h"

void InstallProgramWindows() {
    SetChildWindowPart(WIN_TOOL, ChildWindowPart{RegisterToolWindowClass, CreateToolWindow, EnableToolButtons});
    SetChildWindowPart(WIN_COMMAND, ChildWindowPart{RegisterCommandWindowClass, CreateCommandWindow, nullptr});
    SetChildWindowPart(WIN_CHAT, ChildWindowPart{nullptr, CreateChatWindow, nullptr});
    InstallMapView();
    InstallInfoWindows();
}
