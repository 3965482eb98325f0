// velmora-databuild SOURCE_DIR OUTPUT_DIR: compiles the readable sources of the data set into
// the binary files the program reads. Any fault in a source stops the build with a message
// that names the record and the field; the previous files then stay as they were.
#include <cstdio>
#include <exception>

#include "tools/databuild/build_error.h"
#include "tools/databuild/data_set.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmora-databuild SOURCE_DIR OUTPUT_DIR\n");
        return 2;
    }
    try {
        WriteDataSet(BuildDataSet(argv[1]), argv[2]);
    } catch (const BuildError& error) {
        std::fprintf(stderr, "velmora-databuild: %s\n", error.what());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmora-databuild: %s\n", error.what());
        return 1;
    }
    return 0;
}
