#pragma once
// The program's dialog templates, as read from the resource folder's dialogs/*.dlg:
//   DIALOG 10013 [LANG ja|en] [MODULE DAZivU]   (or a name: DIALOG ReplenshDialogBox)
//   CAPTION "武装選択"
//   STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
//   EXSTYLE WS_EX_TOPMOST                  (optional)
//   FONT 9 "ＭＳ ゴシック"
//   SIZE 0 0 200 120                       (x y width height, dialog units)
//   CONTROL button 20001 "OK" 10 90 50 14 BS_DEFPUSHBUTTON | WS_TABSTOP
//   END
// Controls are children and visible unless their style says NOT WS_VISIBLE.
#include "platform/win_types.h"

#include <string>
#include <vector>

struct DialogItemTemplate {
    std::string class_name;
    int id = 0;
    std::string text; // CP932
    RECT rect{};      // dialog units: left, top, right, bottom
    DWORD style = 0;
    DWORD ex_style = 0;
};

struct DialogTemplate {
    std::string name;
    std::string caption; // CP932
    DWORD style = 0;
    DWORD ex_style = 0;
    int point_size = 9;
    std::string face; // CP932
    RECT rect{};      // dialog units
    std::vector<DialogItemTemplate> items;
};

// The template by MAKEINTRESOURCE(id) or name, in the current language; nullptr when missing
// or malformed (the malformed line is reported on stderr).
const DialogTemplate* FindDialogTemplate(const char* name);
// The same among the templates of a resource module (LoadResourceModule); any other handle,
// nullptr included, means the program's own templates.
const DialogTemplate* FindDialogTemplateIn(HMODULE module, const char* name);
// Dialog units of a template's font to pixels.
RECT DialogUnitsToPixels(const DialogTemplate& dialog, const RECT& units);
