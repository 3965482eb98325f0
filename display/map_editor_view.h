#pragma once
// The map editor's window side: the tools re-render touched hexes into the map picture with the
// tile renderer, and the tool buttons 1007 to 1014 of the window that holds them are disabled
// while link-line mode is on.
#include "platform/win_types.h"

inline constexpr int kFirstEditorToolButton = 1007;
inline constexpr int kLastEditorToolButton = 1014;

// The tools at that tile size (32 or 16) over the renderer's picture, with `toolWindow` holding
// the tool buttons (null: none).
void InstallMapEditorView(HWND toolWindow, int tileSize);
