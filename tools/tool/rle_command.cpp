// velmora-tool rle encode|decode IN OUT: the run-length code of the map and game transfer on
// files. `encode` writes the code of IN, `decode` what a code decodes to; OUT is replaced safely.
// Exit 0 written, 1 refused input (a file the code would not shorten, a damaged code, a result
// too large), 2 bad arguments or an unreadable IN, 3 OUT not written.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "net/run_code.h"
#include "platform/files/file_io.h"
#include "platform/files/safe_file_write.h"
#include "tools/tool/tool_command.h"

namespace {

// The largest file read and the largest result written.
constexpr size_t kMaxBytes = size_t{256} << 20;

int Usage() {
    std::fprintf(stderr, "usage: velmora-tool rle encode|decode IN OUT\n");
    return 2;
}

int Refuse(const char* in, const char* reason) {
    std::fprintf(stderr, "velmora-tool rle: %s: %s; nothing written\n", in, reason);
    return 1;
}

std::optional<std::vector<uint8_t>> Encode(const char* in, const std::vector<uint8_t>& input, int* status) {
    std::vector<uint8_t> code(input.size());
    const size_t coded = EncodeRun(code.data(), input.data(), kRunModeBytes, input.size());
    if (coded == 0 && !input.empty()) {
        *status = Refuse(in, "the code would not be shorter than the file");
        return std::nullopt;
    }
    code.resize(coded);
    return code;
}

std::optional<std::vector<uint8_t>> Decode(const char* in, const std::vector<uint8_t>& code, int* status) {
    const std::optional<size_t> length = DecodedRunLength(code.data(), kRunModeBytes, code.size());
    if (!length) {
        *status = Refuse(in, "damaged code (a run without its count)");
        return std::nullopt;
    }
    if (*length > kMaxBytes) {
        *status = Refuse(in, "it decodes to more than 256 MiB");
        return std::nullopt;
    }
    std::vector<uint8_t> output(*length);
    DecodeRun(output.data(), output.size(), code.data(), kRunModeBytes, code.size());
    return output;
}

int RunRle(int argc, char** argv) {
    if (argc != 3) return Usage();
    const bool encode = std::strcmp(argv[0], "encode") == 0;
    if (!encode && std::strcmp(argv[0], "decode") != 0) return Usage();
    const char* in = argv[1];
    const char* out = argv[2];
    std::vector<uint8_t> input;
    if (!ReadWholeFile(in, kMaxBytes, input)) {
        std::fprintf(stderr, "velmora-tool rle: cannot read %s (missing, unreadable or larger than 256 MiB)\n", in);
        return 2;
    }
    int status = 0;
    const std::optional<std::vector<uint8_t>> result = encode ? Encode(in, input, &status) : Decode(in, input, &status);
    if (!result) return status;
    if (!ReplaceFileContents(out, {{result->data(), result->size()}})) {
        std::fprintf(stderr, "velmora-tool rle: cannot write %s\n", out);
        return 3;
    }
    return 0;
}

const ToolCommandRegistration kRegistration({"rle", "encode|decode IN OUT",
                                             "run-length code a file as the map transfer does, or decode one",
                                             RunRle});

} // namespace
