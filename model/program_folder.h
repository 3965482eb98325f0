#pragma once
// The program folder: where the executable and its data files stand.
#include <string>
#include <string_view>

// Sets the folder the data files are read from (tests and tools point it elsewhere).
void SetProgramFolder(const std::string& dir);
// The folder set last; by default the folder of the running executable.
const std::string& GetProgramFolder();
// The full name of `fileName` inside the program folder.
std::string MakeProgramPath(std::string_view fileName);
