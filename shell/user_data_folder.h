#pragma once
// Where the files the program writes live: the program folder when it can be written, else the
// user's data folder ($XDG_DATA_HOME/velmora, or ~/.local/share/velmora). A file already in the
// user's data folder is read and written there.
#include <string>
#include <string_view>

// The user's data folder for this program, ending with '/' (not made here).
std::string UserDataFolder();
// The file to read: the user's data folder's copy when it exists, else the program folder's.
std::string ReadableDataFile(std::string_view file_name);
// The file to write: the user's data folder's copy when it exists; else the program folder when
// it is writable; else the user's data folder (made when missing). Empty when neither can be used.
std::string WritableDataFile(std::string_view file_name);
