#pragma once
// Calls between the files of the windows half of the layer (not for the game's code).
#include "platform/win_queue.h"
#include "platform/window_object.h"

class QWidget;

namespace plat {

// window_widget.cpp
void CreateWindowWidget(Window& w);
void ApplyWidgetGeometry(Window& w);
void ApplyWidgetVisibility(Window& w);
void ApplyWidgetEnabled(Window& w);
void ApplyWidgetTitle(Window& w);
void ApplyWidgetTopMost(Window& w);
void ReleaseWidget(Window& w);
// Keeps a top-level widget above the owner's window without making it a Qt child of it.
void SetTransientOwner(QWidget* window, QWidget* owner);
// Announces a top-level widget with a caption but no minimise box as a tool bar, so that window
// managers that choose the title-bar buttons by the type draw neither minimise nor maximise.
void AnnounceAsToolBar(QWidget* top_level);
// The widget that holds the client area of the window (children are placed in it).
QWidget* ClientHostWidget(const Window& w);
// Where the client area starts inside the window's widget.
POINT ClientOffsetInWidget(const Window& w);
// The window's widget schedules a repaint of the client rectangle.
void RequestWidgetRepaint(Window& w, const RECT& client_rect);

// window_surface.cpp
void ResizeSurface(Window& w);
// Windows whose update region is not empty, parents before children.
std::vector<HWND> InvalidWindows();
void EraseBackground(Window& w, const RECT& rect);
// The paint of an invalid window: WM_NCPAINT when the frame is due, WM_ERASEBKGND when asked
// for, then WM_PAINT (from_qt: inside the widget's paint event, which shows the surface itself).
void SendPaintMessages(HWND hwnd, bool from_qt);

// window_geometry.cpp
void SetRectNotify(Window& w, const RECT& rect, bool repaint);
bool IsTopLevel(const Window& w);
HWND TopLevelOf(HWND hwnd);
// The MDI child stacked directly above this one; none for the topmost or a window of another kind.
HWND MdiChildAbove(HWND child);

// activation.cpp
void ForgetWindowState(HWND hwnd); // active, focus and capture leave a dying window
void ActivateOnShow(HWND hwnd);
void TopLevelHidden(HWND hwnd);
void QtActivationChanged(HWND hwnd, bool active);
void QtApplicationActiveChanged(bool active);
// WM_PALETTECHANGED to every live top-level window, with the window that realised its palette.
void BroadcastPaletteChanged(HWND changer);

// message_queue.cpp
void KillWindowTimers(HWND hwnd);
// Key messages taken from the queue remember their character for TranslateMessage.
void SetPendingCharacter(const std::string& cp932);

// menu.cpp
void AttachMenuBar(Window& w);
void DetachMenuBar(Window& w);
void CreateMenuBarWidget(Window& w);
void LayoutMenuBar(Window& w);
int MenuBarHeight(const Window& w);

// controls_scrollbar.cpp
void CreateWindowScrollBars(Window& w);
void LayoutWindowScrollBars(Window& w);
void ForgetWindowScrollBars(HWND hwnd);

// controls_common.cpp: the Qt font of a control follows WM_SETFONT.
void ApplyControlFont(Window& w);

// dialog.cpp
void DialogWindowDestroyed(Window& w);

} // namespace plat
