// Fuzzing the transfer's run-length decoder: the input is a received code. Decoded into a buffer
// of the game image's size, it must succeed exactly when its length fits, with the length the
// measuring pass answers, and the same into a buffer of exactly that length but not one byte
// shorter; nothing may be read or written outside the buffers (each exactly as long as it says).
// The input and what it decodes to are also coded and must decode back to themselves.
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "net/run_code.h"
#include "scenario/map_image.h"

namespace {

using fuzz::Require;

std::optional<size_t> DecodeInto(std::vector<uint8_t>& output, const std::vector<uint8_t>& code, int mode) {
    return DecodeRun(output.data(), output.size(), code.data(), mode, code.size());
}

// `bytes` coded (or copied, when the code would not be shorter) decodes back to itself.
void RequireRoundTrip(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> coded(bytes.size());
    const size_t codedBytes = EncodeRun(coded.data(), bytes.data(), kRunModeBytes, bytes.size());
    Require(codedBytes < bytes.size() || bytes.empty());
    coded.resize(codedBytes == 0 ? bytes.size() : codedBytes);
    std::vector<uint8_t> back(bytes.size());
    Require(DecodeInto(back, coded, codedBytes == 0 ? kRunModeRaw : kRunModeBytes) == bytes.size());
    Require(back == bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> code(data, data + size);
    const std::optional<size_t> length = DecodedRunLength(code.data(), kRunModeBytes, code.size());

    static std::vector<uint8_t> image(kGameImageSize);
    const std::optional<size_t> decoded = DecodeInto(image, code, kRunModeBytes);
    Require(decoded.has_value() == (length.has_value() && *length <= kGameImageSize));
    if (decoded) {
        Require(*decoded == *length);
        std::vector<uint8_t> exact(*length);
        Require(DecodeInto(exact, code, kRunModeBytes) == length);
        Require(std::equal(exact.begin(), exact.end(), image.begin()));
        if (!exact.empty()) {
            std::vector<uint8_t> shorter(*length - 1);
            Require(!DecodeInto(shorter, code, kRunModeBytes));
        }
        RequireRoundTrip(exact);  // long runs: the group cuts
    }
    RequireRoundTrip(code);  // any bytes
    return 0;
}
