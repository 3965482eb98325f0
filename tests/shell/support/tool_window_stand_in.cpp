/*
 * Puts a plain popup into the tool window's slot and keeps the last enable value sent to its
 * buttons. All instances share that value, so the constructor sets it to 1 before opening.
 */
#include "tool_window_stand_in.h"

#include "platform/windows.h"
#include "shell/child_windows.h"

namespace {

int gButtons = 1;

void RecordButtons(int enable) { gButtons = enable; }

HWND MakeStandIn(HWND) {
    return CreateWindowEx(0, "static", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr, nullptr, nullptr);
}

} // namespace

ToolWindowStandIn::ToolWindowStandIn() {
    gButtons = 1;
    SetChildWindowPart(WIN_TOOL, ChildWindowPart{nullptr, MakeStandIn, RecordButtons});
    OpenChildWindow(WIN_TOOL);
}

ToolWindowStandIn::~ToolWindowStandIn() {
    CloseChildWindow(WIN_TOOL);
    SetChildWindowPart(WIN_TOOL, ChildWindowPart{});
}

int ToolWindowStandIn::Buttons() { return gButtons; }
