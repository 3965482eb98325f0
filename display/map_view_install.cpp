/*
 * Registers the window classes of the map view and hands its functions to two tables of the
 * program, the child-window table and the game-flow parts, through which the shell reaches the
 * view without calling it by name.
 */
#include "display/map_view_install.h"

#include "display/hq_window.h"
#include "display/map_names.h"
#include "display/map_view.h"
#include "platform/win_window.h"
#include "shell/child_windows.h"
#include "shell/game_flow_parts.h"

int RegisterViewFrameClasses(HINSTANCE instance) {
    WNDCLASS frame{};
    frame.lpfnWndProc = ViewFrameWndProc;
    frame.hInstance = instance;
    frame.hCursor = LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW));
    frame.lpszClassName = kViewFrameClass;
    WNDCLASS canvas{};
    canvas.style = CS_HREDRAW | CS_VREDRAW;
    canvas.lpfnWndProc = ViewMapWndProc;
    canvas.hInstance = instance;
    canvas.hCursor = LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW));
    canvas.lpszClassName = kViewMapClass;
    // The canvas class is tried only when the frame class succeeded.
    return RegisterClass(&frame) != 0 && RegisterChildHelperClass(canvas) != 0 ? 1 : 0;
}

void InstallMapView() {
    SetChildWindowPart(WIN_VIEW, ChildWindowPart{RegisterViewFrameClasses, CreateViewFrame, nullptr});
    SetChildWindowPart(WIN_HQ, ChildWindowPart{RegisterHqWindowClass, CreateHqMapWindow, nullptr});
    // The parts are copied, changed and stored back whole, so that steps set by others are kept.
    GameFlowParts parts = GetGameFlowParts();
    parts.setViewGeometry = SetViewGeometry;
    parts.setMapViewTitle = SetViewFrameTitle;
    parts.prepareNameGrids = InitMapLabelGrids;
    parts.zoomMapView = ToggleViewZoom;
    SetGameFlowParts(parts);
}
