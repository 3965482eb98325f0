#pragma once
// The subcommands of velmora-tool. Each subcommand lives in its own "<name>_command.cpp" and
// registers itself with one static ToolCommandRegistration; the build picks up every such file.
#include <vector>

struct ToolCommand {
    const char* name;     // the word after "velmora-tool"
    const char* usage;    // its arguments, e.g. "[DATA_DIR]"
    const char* summary;  // one line for --help
    // Runs with the arguments after the subcommand's name; answers the exit status
    // (0 done, 1 the work found a fault, 2 bad arguments or unusable input).
    int (*run)(int argc, char** argv);
};

struct ToolCommandRegistration {
    explicit ToolCommandRegistration(const ToolCommand& command);
};

// Every registered subcommand, sorted by name.
const std::vector<ToolCommand>& GetToolCommands();
