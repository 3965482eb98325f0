/*
 * Makes a tooltip window and child buttons; ToolTip has no destructor, and its window goes when
 * Windows destroys the owner.
 */
#include "shell/control_helpers.h"

#include "platform/win_controls.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"

ToolTip::ToolTip(HINSTANCE instance, HWND owner) {
    tip_ = CreateWindow(TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT, 10, 10, owner,
                        nullptr, instance, nullptr);
    valid_ = tip_ ? 1 : 0;
}

int ToolTip::AddTool(HWND window, const char* text) {
    // valid_ records the creation alone; IsWindow also catches a tip window that has since gone
    // with its owner.
    if (!valid_ || !IsWindow(tip_)) return 0;
    TOOLINFO info{};
    info.cbSize = sizeof info;
    // TTF_SUBCLASS lets the tooltip watch the tool's mouse messages itself, so the owner need not
    // relay them.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = window;
    info.uId = reinterpret_cast<UINT_PTR>(window);
    info.lpszText = const_cast<char*>(text);
    return SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)) ? 1 : 0;
}

HWND CreateButtonControl(HWND parent, int id, int x, int y, int width, int height, DWORD style) {
    return CreateWindow("BUTTON", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | style, x, y, width, height,
                        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

HWND CreateTextButton(HWND parent, int id, int x, int y, int width, int height, DWORD style, const char* text,
                      HFONT font) {
    HWND button = CreateButtonControl(parent, id, x, y, width, height, style);
    if (!button) return nullptr;
    // The button does not take over the font; it must stay alive while the button uses it.
    if (font) SendMessage(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SetWindowText(button, text);
    return button;
}
