// Access to the items of a dialog (or of any parent window) by control id.
#include "platform/text_cp932_qt.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/window_internal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

// Looks only at direct children, in the order the window keeps them, so when two share an id the
// first one wins. An unknown dialog and an unmatched id both give null.
HWND GetDlgItem(HWND dialog, int id) {
    plat::Window* w = plat::FindWindowObject(dialog);
    if (w == nullptr) return nullptr;
    for (HWND child : w->children) {
        plat::Window* c = plat::FindWindowObject(child);
        if (c != nullptr && static_cast<int>(c->id) == id) return child;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    plat::Window* w = plat::FindWindowObject(hwnd);
    return w != nullptr ? static_cast<int>(w->id) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) { return SetWindowText(GetDlgItem(dialog, id), text); }

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
    return static_cast<UINT>(GetWindowText(GetDlgItem(dialog, id), buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
    char text[16];
    // The same bits can show two ways: 0xFFFFFFFF is written as -1 when signed and as 4294967295
    // otherwise.
    if (is_signed != FALSE) std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else std::snprintf(text, sizeof text, "%u", value);
    return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* ok, BOOL is_signed) {
    // Cleared before anything can fail, so each early return of 0 reports failure. Without ok a
    // caller can't tell that from a real 0.
    if (ok != nullptr) *ok = FALSE;
    char text[64];
    if (GetDlgItem(dialog, id) == nullptr) return 0;
    GetDlgItemText(dialog, id, text, sizeof text);
    const char* p = text;
    while (*p == ' ') ++p;
    if (*p == '\0' || (is_signed == FALSE && *p == '-')) return 0;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const long long v = std::strtoll(p, &end, 10);
    while (end != nullptr && *end == ' ') ++end;
    if (end == p || (end != nullptr && *end != '\0') || errno == ERANGE) return 0;
    // The parse is wider than 32 bits, so this test sees the true value: 3000000000 passes as
    // unsigned and is refused as signed.
    if (is_signed != FALSE ? (v < INT32_MIN || v > INT32_MAX) : (v > UINT32_MAX)) return 0;
    if (ok != nullptr) *ok = TRUE;
    return static_cast<UINT>(v);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wparam, LPARAM lparam) {
    return SendMessage(GetDlgItem(dialog, id), msg, wparam, lparam);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) return FALSE;
    SendMessage(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id) {
    for (int id = first_id; id <= last_id; ++id) {
        HWND item = GetDlgItem(dialog, id);
        // Ids without a control are skipped. A check_id outside the range leaves the whole group
        // unchecked.
        if (item != nullptr) SendMessage(item, BM_SETCHECK, id == check_id ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    plat::Window* w = plat::FindWindowObject(dialog);
    if (w == nullptr) return nullptr;
    std::vector<HWND> stops;
    for (HWND child : w->children) {
        plat::Window* c = plat::FindWindowObject(child);
        if (c != nullptr && (c->style & WS_TABSTOP) != 0 && c->visible && c->enabled) stops.push_back(child);
    }
    if (stops.empty()) return nullptr;
    // The list size stands for "not found": a control that is null or no usable tab stop starts
    // from the first or last stop.
    size_t at = stops.size();
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == control) at = i;
    if (at == stops.size()) return previous != FALSE ? stops.back() : stops.front();
    // Adding the size before taking 1 keeps the unsigned index from dropping below zero: with 3
    // stops, going back from 0 gives 2.
    return previous != FALSE ? stops[(at + stops.size() - 1) % stops.size()] : stops[(at + 1) % stops.size()];
}
