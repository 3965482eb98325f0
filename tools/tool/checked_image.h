#pragma once
// A map, game or work file read whole and checked as the game checks it before loading.
#include <cstdio>

#include "scenario/image_check.h"
#include "scenario/image_file_read.h"

// 0 when the file reads and passes the checks; 1 when it fails them (each problem printed, one a
// line, the first also on stderr); 2 when it cannot be read (the reason on stderr).
inline int ReadCheckedImage(const char* command, const char* path, EditWorkFile& out) {
    const ImageRead read = ReadAnyImageFile(path, out);
    if (read != ImageRead::kOk) {
        std::fprintf(stderr, "velmora-tool %s: %s: %s\n", command, path, DescribeImageRead(read));
        return 2;
    }
    ImageProblems problems;
    if (CheckMapImage(out.map, &problems)) return 0;
    for (const std::string& problem : problems) std::puts(problem.c_str());
    std::fprintf(stderr, "velmora-tool %s: %s: %s\n", command, path, problems.front().c_str());
    return 1;
}
