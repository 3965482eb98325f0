// velmora-tool check FILE: checks a map, game or work file as the game does before loading it.
// Prints "ok" or each problem found, one a line. Exit 0 valid, 1 fails the checks (the first
// problem also on stderr), 2 unreadable.
#include <cstdio>
#include <memory>

#include "scenario/image_check.h"
#include "scenario/image_file_read.h"
#include "tools/tool/tool_command.h"

namespace {

int RunCheck(int argc, char** argv) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: velmora-tool check FILE\n");
        return 2;
    }
    auto file = std::make_unique<EditWorkFile>();
    const ImageRead read = ReadAnyImageFile(argv[0], *file);
    if (read != ImageRead::kOk) {
        std::fprintf(stderr, "velmora-tool check: %s: %s\n", argv[0], DescribeImageRead(read));
        return 2;
    }
    ImageProblems problems;
    if (CheckMapImage(file->map, &problems)) {
        std::puts("ok");
        return 0;
    }
    for (const std::string& problem : problems) std::puts(problem.c_str());
    std::fprintf(stderr, "velmora-tool check: %s: %s\n", argv[0], problems.front().c_str());
    return 1;
}

const ToolCommandRegistration kRegistration({"check", "FILE",
                                             "check a map, game or work file; print \"ok\" or each problem found",
                                             RunCheck});

} // namespace
