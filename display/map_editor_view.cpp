/*
 * Connects the map editor's tools to the tile renderer and to the window that holds their buttons.
 * That window's handle is kept in a global because the notice installed last reads it whenever the
 * buttons are switched.
 */
#include "display/map_editor_view.h"

#include "display/map_renderer.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"
#include "scenario/map_editor_tools.h"

namespace {

HWND gToolWindow = nullptr;

void EnableToolButtons(bool enabled) {
    if (gToolWindow == nullptr) return;
    for (int id = kFirstEditorToolButton; id <= kLastEditorToolButton; ++id) {
        if (HWND button = GetDlgItem(gToolWindow, id)) EnableWindow(button, enabled ? TRUE : FALSE);
    }
}

} // namespace

void InstallMapEditorView(HWND toolWindow, int tileSize) {
    gToolWindow = toolWindow;
    SetRenderTileSize(tileSize);
    ResetEditorTools(tileSize, RenderMapCell);
    EditorNotices notices;
    notices.toolButtonsEnabled = EnableToolButtons;
    SetEditorNotices(notices);
}
