#pragma once
// The program's place and the machine: module file name, program folder, current directory,
// computer name, version string, and opening files or web addresses with the desktop.
#include "platform/win_types.h"

#include <string>

// The executable's full path into buffer (cut to size); answers its length, 0 on failure.
DWORD GetModuleFileName(HMODULE module, char* buffer, DWORD size);
// The folder of the executable, ending with '/'.
std::string GetModuleFolder();
// The current directory into buffer; answers its length (the needed size when it does not fit).
DWORD GetCurrentDirectory(DWORD size, char* buffer);
BOOL SetCurrentDirectory(const char* path);
// The host name, cut to 16 bytes without splitting a character; FALSE when there is none
// (the caller then uses its own fallback name).
// size: in, the buffer size; out, the length.
BOOL GetComputerName(char* buffer, DWORD* size);
// The wall-clock date and time (local, or universal time).
struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek; // 0 Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
void GetLocalTime(SYSTEMTIME* out);
void GetSystemTime(SYSTEMTIME* out);
// The program's file version, the same on every machine (compared between network players).
const char* GetFileVersionString();

// Opens a file path or an http/https address with the desktop's opener; anything else is
// refused. Answers a value above 32 on success, as the platform's shell does.
INT_PTR ShellExecute(HWND hwnd, const char* verb, const char* file, const char* params, const char* dir, int show);
