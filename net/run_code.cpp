#include "net/run_code.h"

#include <cstring>
#include <limits>

namespace {

// A group count may reach 255 only when its run ends the input; a group that would reach it
// with more input following closes at this count and the run goes on in a new pair.
constexpr size_t kGroupCut = 253;
constexpr size_t kGroupLimit = 255;

// Writes the code of `input` into `output` while it stays shorter than the input; false as soon
// as it would not.
bool EncodeBytes(uint8_t* output, const uint8_t* input, size_t n, size_t* coded) {
    const size_t limit = n - 1;  // the code must stay strictly shorter than the input
    size_t o = 0;
    size_t i = 0;
    while (i < n) {
        // The units up to the next pair of equal neighbours stand as themselves.
        size_t k = i;
        while (k + 1 < n && input[k] != input[k + 1]) ++k;
        const size_t literals = (k + 1 < n ? k : n) - i;
        if (literals > limit - o) return false;
        std::memcpy(output + o, input + i, literals);
        o += literals;
        i += literals;
        if (i == n) break;

        const uint8_t unit = input[i];
        size_t end = i + 2;
        while (end < n && input[end] == unit) ++end;
        size_t count = end - i;
        const bool endsInput = end == n;
        for (;;) {
            const bool cut = count > kGroupLimit || (count == kGroupLimit && !endsInput);
            if (3 > limit - o) return false;
            output[o] = unit;
            output[o + 1] = unit;
            output[o + 2] = static_cast<uint8_t>(cut ? kGroupCut : count);
            o += 3;
            if (!cut) break;
            count -= kGroupCut;
        }
        i = end;
    }
    *coded = o;
    return true;
}

// Walks a mode-0 stream; with kWrite the units go to `output` (at most `capacity`).
template <bool kWrite>
std::optional<size_t> DecodeBytes(uint8_t* output, size_t capacity, const uint8_t* input, size_t n) {
    size_t o = 0;
    size_t i = 0;
    uint8_t last = 0;
    bool afterRun = true;  // the first unit, and the one after a run's count, stand as themselves
    while (i < n) {
        const uint8_t unit = input[i];
        if (!afterRun && unit == last) {
            if (i + 1 == n) return std::nullopt;  // a pair without its count
            const size_t more = input[i + 1] == 0 ? 0 : input[i + 1] - 1u;
            if (more > capacity - o) return std::nullopt;
            if constexpr (kWrite) std::memset(output + o, last, more);
            o += more;
            i += 2;
            afterRun = true;
            continue;
        }
        if (o == capacity) return std::nullopt;
        if constexpr (kWrite) output[o] = unit;
        ++o;
        ++i;
        last = unit;
        afterRun = false;
    }
    return o;
}

} // namespace

size_t EncodeRun(uint8_t* output, const uint8_t* input, int mode, size_t inputBytes) {
    if (mode != kRunModeBytes) return 0;
    size_t coded = 0;
    if (inputBytes > 0 && EncodeBytes(output, input, inputBytes, &coded)) return coded;
    if (inputBytes > 0) std::memcpy(output, input, inputBytes);
    return 0;
}

std::optional<size_t> DecodeRun(uint8_t* output, size_t capacity, const uint8_t* input, int mode,
                                size_t inputBytes) {
    if (mode == kRunModeRaw) {
        if (inputBytes > capacity) return std::nullopt;
        if (inputBytes > 0) std::memcpy(output, input, inputBytes);
        return inputBytes;
    }
    if (mode != kRunModeBytes) return std::nullopt;
    return DecodeBytes<true>(output, capacity, input, inputBytes);
}

std::optional<size_t> DecodedRunLength(const uint8_t* input, int mode, size_t inputBytes) {
    if (mode == kRunModeRaw) return inputBytes;
    if (mode != kRunModeBytes) return std::nullopt;
    return DecodeBytes<false>(nullptr, std::numeric_limits<size_t>::max(), input, inputBytes);
}
