#pragma once
// Icons and pictures by resource: LoadImage and the picture messages of static controls.
#include "platform/win_types.h"

inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT IMAGE_CURSOR = 2;
inline constexpr UINT LR_DEFAULTCOLOR = 0x0000;
inline constexpr UINT LR_DEFAULTSIZE = 0x0040;
inline constexpr UINT LR_SHARED = 0x8000;

// Static controls: wParam IMAGE_BITMAP (lParam an HBITMAP) or IMAGE_ICON (lParam an HICON);
// both answer the picture that was shown before.
inline constexpr UINT STM_SETICON = 0x0170;
inline constexpr UINT STM_GETICON = 0x0171;
inline constexpr UINT STM_SETIMAGE = 0x0172;
inline constexpr UINT STM_GETIMAGE = 0x0173;

// An icon resource is the file icons/<id>.ico (or icons/<name>.ico) of the resource folder, or
// else the bitmap resource of the same number or name. LoadIcon and LoadImage answer the same
// handle for the same resource, kept for the program's life; nullptr when there is no picture.
// LoadImage knows IMAGE_ICON and IMAGE_CURSOR (as LoadCursor); the size and flags are ignored.
HANDLE LoadImage(HINSTANCE instance, const char* name, UINT type, int width, int height, UINT flags);
