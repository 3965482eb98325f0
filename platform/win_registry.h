#pragma once
// The registry stand-in: keys and text values kept in a small settings file of the user's
// configuration folder ($XDG_CONFIG_HOME or ~/.config)/velmora/registry, one section per key
// ("[HKLM\Software\...\INFO]") with name=value lines. A missing file, key or value reads as
// missing. The program's start script writes the install path there on first use.
#include "platform/win_types.h"

#include <string>

struct HKEY__;
using HKEY = HKEY__*;
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u));
using REGSAM = DWORD;
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
inline constexpr DWORD REG_SZ = 1;

// Answer ERROR_SUCCESS or ERROR_FILE_NOT_FOUND (no such key or value), ERROR_MORE_DATA (the
// value does not fit; *size says how much it needs), ERROR_INVALID_PARAMETER.
LONG RegOpenKeyEx(HKEY root, const char* subkey, DWORD options, REGSAM access, HKEY* out);
LONG RegCreateKeyEx(HKEY root, const char* subkey, HKEY* out);
LONG RegQueryValueEx(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LONG RegSetValueEx(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegCloseKey(HKEY key);

// The file that holds the stand-in.
std::string RegistryFilePath();
// The user's configuration folder for this program, ending with '/' (made when missing).
std::string UserConfigFolder();
