// velmora-tool check FILE: checks a map, game or work file as the game does before loading it.
// Prints "ok" or each problem found, one a line. Exit 0 valid, 1 fails the checks (the first
// problem also on stderr), 2 unreadable.
#include <cstdio>
#include <memory>

#include "tools/tool/checked_image.h"
#include "tools/tool/tool_command.h"

namespace {

int RunCheck(int argc, char** argv) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: velmora-tool check FILE\n");
        return 2;
    }
    auto file = std::make_unique<EditWorkFile>();
    const int status = ReadCheckedImage("check", argv[0], *file);
    if (status == 0) std::puts("ok");
    return status;
}

const ToolCommandRegistration kRegistration({"check", "FILE",
                                             "check a map, game or work file; print \"ok\" or each problem found",
                                             RunCheck});

} // namespace
