#pragma once
// Message boxes built from the string table, and the string loaders many windows share.
// Texts are CP932.
#include "platform/win_types.h"

#include <string>

// The string shown for a file or resource error code (codes 100 to 121: strings 22000 to 22021).
inline constexpr UINT kErrorStringBase = 21900;
inline constexpr UINT ErrorStringId(int code) { return kErrorStringBase + static_cast<UINT>(code); }

// The error text of code over the main frame, with the caption (the failing function or file).
void ShowErrorBox(const char* caption, int code);
// The text, then the string: "rnctl,dll" and 22001 show "rnctl,dllファイルをオープンできません。".
void ShowWarningBox(HWND owner, UINT string_id, const char* caption, const char* text);
// The string with an OK button; answers the box's result.
int ShowInfoBox(HWND owner, UINT string_id, const char* caption);
// The string as a question; IDOK or IDCANCEL.
int AskOkCancel(HWND owner, UINT string_id, const char* caption);
// The text the warning box shows (text first, then the string).
std::string FormatWarningText(const char* text, const char* string_text);

// The string in a shared buffer of 80 bytes (valid until the next call).
const char* LoadStringShared(UINT string_id);
// The string into the caller's buffer of size bytes; answers buffer.
char* LoadStringTo(UINT string_id, char* buffer, int size);

// The computer's name (at most 16 bytes), or "コンピュータ名" when it has none; the default
// player name of a hosted network game.
const char* GetLocalComputerName();
// The name the machine gave (when it gave one), else the fallback name "コンピュータ名".
std::string ChooseComputerName(bool known, const char* name);

// Shows the hourglass while on, keeping the cursor it replaced; off puts that one back.
void SetWaitCursor(int on);
