#pragma once
// What every rule dialog does around and inside itself: runs modally between the tool window's
// disabling and enabling, centres itself on the screen, and writes its texts (UTF-8 literals and
// printf formats, shown as CP932).
#include <string>

#include "platform/win_messages.h"

// Runs the dialog of the template modally over `owner` (the main frame when null), between
// EnableToolAndCommand(0, 1) and (1, 1). Answers the dialog's result (-1 when it could not run).
INT_PTR RunRuleDialog(const char* templateName, DLGPROC proc, LPARAM param, HWND owner = nullptr);
// Moves the dialog, at its present size, to the middle of the screen.
void CenterRuleDialog(HWND dialog);
// Item `id` shows the UTF-8 text.
void SetItemTextUtf8(HWND dialog, int id, const char* utf8);
// Item `id` shows the printf form of a UTF-8 format with CP932 or numeric arguments.
void SetItemFormat(HWND dialog, int id, const char* utf8Format, ...) __attribute__((format(printf, 3, 4)));
// A 16-byte name field of a record as a terminated CP932 text.
std::string RecordName(const char (&field)[16]);
