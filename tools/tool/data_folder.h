#pragma once
// The data set a subcommand works on: the program folder of the tool, or a folder given on
// the command line.

// Points the program folder at `dir` (nullptr keeps the tool's own folder), allocates the game
// state and runs LoadGameData. False after the model's message went to stderr; the caller then
// exits with status 2. On success the caller releases the state with FreeGameArenas.
bool LoadDataFolder(const char* dir);
