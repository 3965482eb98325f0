#pragma once
// Data files the program rewrites (the production types) stand in the program folder, or in the
// user's data folder when the program folder cannot be written. The user's copy, once made, is
// the one read and written from then on.
#include <string>
#include <string_view>

// $XDG_DATA_HOME/velmora/ (an absolute XDG_DATA_HOME only), else ~/.local/share/velmora/;
// ends with '/', not made here.
std::string UserDataFolderPath();
// The user's copy of the file when it exists, else the program folder's.
std::string ReadableDataPath(std::string_view file_name);
// The user's copy when it exists; else the program folder's file when that folder can be
// written; else the user's copy (its folder made when missing). Empty when neither will do.
std::string WritableDataPath(std::string_view file_name);
// Where "product.exp" is read from.
std::string ProductTypesReadPath();

// Test seam: answers whether a folder can be written in place of the file system's own check
// (which always says yes to the superuser); nullptr restores the file system's check.
void SetFolderWritableCheckForTest(bool (*writable)(const std::string& folder));
