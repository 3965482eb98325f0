// velmora-tool: the headless command-line tool of the program folder.
//   velmora-tool --help               lists the subcommands
//   velmora-tool COMMAND [ARGS...]    runs one of them
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/tool/tool_command.h"

namespace {

void PrintUsage(std::FILE* out) {
    std::fprintf(out, "usage: velmora-tool COMMAND [ARGS...]\n\ncommands:\n");
    for (const ToolCommand& command : GetToolCommands()) {
        const std::string call = std::string(command.name) + " " + command.usage;
        std::fprintf(out, "  %-28s %s\n", call.c_str(), command.summary);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintUsage(stdout);
        return 0;
    }
    if (argc >= 2) {
        for (const ToolCommand& command : GetToolCommands()) {
            if (std::strcmp(argv[1], command.name) == 0) {
                return command.run(argc - 2, argv + 2);
            }
        }
        std::fprintf(stderr, "velmora-tool: unknown command '%s'\n", argv[1]);
    }
    PrintUsage(stderr);
    return 2;
}
