#pragma once
// The program's resources: strings, menus, accelerators, dialog templates, bitmaps and custom
// resources, looked up by the ids the game uses. They stand in the resource folder (by default
// "resources" in the program folder), which the build fills from the source tree's resources/.
#include "platform/win_types.h"

#include <string>

// Languages of the string table and of menu variants.
inline constexpr WORD LANG_JAPANESE = 0x0411;
inline constexpr WORD LANG_ENGLISH = 0x0409;
// The language of the user's locale: English when it names English, else Japanese.
WORD GetResourceLanguage();
// Tests and tools choose the language and the folder.
void SetResourceLanguage(WORD language);
void SetResourceFolder(const std::string& folder);
const std::string& GetResourceFolder();

// A resource library beside the program (the dialogs that came with a module of their own, such
// as "DAZivU.dll"): its templates are the DIALOG blocks marked MODULE <name>, kept apart from the
// program's own templates of the same ids. Pass the handle as the instance of DialogBoxParam.
HMODULE LoadResourceModule(const char* name);

// Copies string id (CP932) into buffer, cut without splitting a character; answers the bytes
// copied, 0 (and an empty buffer) when the id has no text.
int LoadString(HINSTANCE instance, UINT id, char* buffer, int size);

// Resource types of FindResource
inline const char* const RT_BITMAP = reinterpret_cast<const char*>(static_cast<uintptr_t>(2));
inline const char* const RT_DIALOG = reinterpret_cast<const char*>(static_cast<uintptr_t>(5));
using HRSRC = struct HRSRC__*;
// Custom resources by (type, name or id) come from files custom/<type>/<id> of the resource
// folder; bitmaps (RT_BITMAP) by number or by name from bitmaps/ (see FindBitmapResourceFile).
HRSRC FindResource(HMODULE module, const char* name, const char* type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
void* LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data);

// The file of a bitmap resource: bitmaps/<id>.bmp for a number, bitmaps/<name> (or <name>.bmp)
// for a name, matched without regard to case; then the program folder by name. Empty when none.
std::string FindBitmapResourceFile(const char* name);
