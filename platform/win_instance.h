#pragma once
// The named mutex that keeps one copy of the program running: a lock file (flock) in the user's
// runtime folder ($XDG_RUNTIME_DIR, else the configuration folder). The environment variable
// VELMORA_INSTANCE_KEY, when set, is added to every name, so tests and several copies of a
// network game on one machine each have their own.
#include "platform/win_types.h"

inline constexpr DWORD MUTEX_ALL_ACCESS = 0x1F0001;
inline constexpr DWORD SYNCHRONIZE = 0x00100000;

// Answers a handle when another process holds the named mutex, else nullptr (ERROR_FILE_NOT_FOUND).
HANDLE OpenMutex(DWORD access, BOOL inherit, const char* name);
// Creates and holds the named mutex; when another process holds it, the handle holds nothing and
// GetLastError answers ERROR_ALREADY_EXISTS. nullptr when the lock file cannot be made.
HANDLE CreateMutex(void* attributes, BOOL initial_owner, const char* name);
BOOL ReleaseMutex(HANDLE mutex);
// Closes a mutex handle; the lock goes with the last handle that holds it.
BOOL CloseHandle(HANDLE handle);
