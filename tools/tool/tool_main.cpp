// velmora-tool: the headless command-line tool of the program folder.
//   velmora-tool --help               lists the subcommands
//   velmora-tool COMMAND [ARGS...]    runs one of them
// Output that cannot be written (a full device, a closed pipe) ends with exit status 3 and a
// line on stderr, whatever the command answered.
#include <cerrno>
#include <csignal>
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

constexpr int kOutputFailed = 3;

// The command's answer, unless what it printed did not all reach standard output.
int FinishOutput(int status) {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    const int error = errno;
    std::fprintf(stderr, "velmora-tool: cannot write the output%s%s\n", error ? ": " : "",
                 error ? std::strerror(error) : "");
    return kOutputFailed;
}

} // namespace

int main(int argc, char** argv) {
    // A reader that went away makes writes fail with EPIPE instead of ending the tool unheard.
    std::signal(SIGPIPE, SIG_IGN);
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintUsage(stdout);
        return FinishOutput(0);
    }
    if (argc >= 2) {
        for (const ToolCommand& command : GetToolCommands()) {
            if (std::strcmp(argv[1], command.name) == 0) {
                return FinishOutput(command.run(argc - 2, argv + 2));
            }
        }
        std::fprintf(stderr, "velmora-tool: unknown command '%s'\n", argv[1]);
    }
    PrintUsage(stderr);
    return 2;
}
