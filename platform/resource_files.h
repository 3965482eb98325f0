#pragma once
// Reading the resource folder's text files (internal to the platform layer).
#include "platform/win_types.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// One named block of a resource text file: "KIND name [LANG en]" ... "END".
struct ResourceBlock {
    std::string name;       // an id in decimal, or a name in upper case
    WORD language = 0;      // 0: any
    std::string module;     // upper case; empty for the program's own resources
    std::vector<std::string> lines; // the lines between the header and END, UTF-8
    std::string file;       // where it came from, for messages
    int first_line = 0;
    mutable std::shared_ptr<void> parsed; // what a reader made of it (a dialog template)
};

// Every block of the given kind in the files of the sub-folder with the extension.
const std::vector<ResourceBlock>& ResourceBlocks(const std::string& folder, const std::string& extension,
                                                 const std::string& kind);
// The block for a resource name (MAKEINTRESOURCE or text) of the module (empty: the program's
// own) in the current language, falling back to a block without language and then to any.
const ResourceBlock* FindResourceBlock(const std::string& folder, const std::string& extension, const std::string& kind,
                                       const char* name, const std::string& module = "");
// The module name behind a handle of LoadResourceModule; empty for any other handle.
std::string ResourceModuleName(HMODULE module);
HMODULE ResourceModuleHandle(const std::string& name);
// "123" for MAKEINTRESOURCE(123), the upper-cased name otherwise.
std::string ResourceKey(const char* name);
// Splits a line into words; quoted words keep their spaces and lose the quotes ("" inside is ").
std::vector<std::string> SplitResourceLine(const std::string& line);
// Forgets what was read (after the folder or language changes).
void ForgetResourceCache();
// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// The file in the folder whose name matches without regard to case (the name as given first);
// empty when none.
std::string FindFileNoCase(const std::string& folder, const std::string& name);

} // namespace plat
