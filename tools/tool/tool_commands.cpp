/*
 * Keeps the subcommands in one list, which static registrations fill before main runs and which is
 * re-sorted by name on each addition.
 */
#include "tools/tool/tool_command.h"

#include <algorithm>
#include <cstring>

namespace {
std::vector<ToolCommand>& Commands() {
    // Local to the function, so the first registration creates it, whichever source file's statics
    // run first.
    static std::vector<ToolCommand> commands;
    return commands;
}
} // namespace

ToolCommandRegistration::ToolCommandRegistration(const ToolCommand& command) {
    std::vector<ToolCommand>& commands = Commands();
    commands.push_back(command);
    std::sort(commands.begin(), commands.end(),
              [](const ToolCommand& a, const ToolCommand& b) { return std::strcmp(a.name, b.name) < 0; });
}

const std::vector<ToolCommand>& GetToolCommands() {
    return Commands();
}
