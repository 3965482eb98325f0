// The transfer's run-length code: the exact bytes of runs, literals and group cuts, the plain
// copy of input the code would not shorten, round trips, and the refusal of damaged streams.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "net/run_code.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The parentheses choose the constructor that takes a length and a fill value, with the length
// first. Braces would ask for a vector holding just those two values.
Bytes Repeat(uint8_t unit, size_t count) { return Bytes(count, unit); }

// The left operand is taken by value, so the append works on a copy and the caller's vector stays
// as it was. That lets the tables chain pieces, as in Repeat(a, 4) + Bytes{b}.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The code of `input`, empty when the coder answers 0; the output buffer is exactly as long as
// the input, so a write past it shows under the sanitizers.
Bytes Encode(const Bytes& input) {
    Bytes output(input.size());
    const size_t coded = EncodeRun(output.data(), input.data(), kRunModeBytes, input.size());
    // An empty input codes to 0 bytes, and 0 < 0 would fail, so the strict check is left to inputs
    // with at least one byte.
    if (!input.empty()) {
        EXPECT_LT(coded, input.size());
    }
    // An answer of 0 cuts the buffer to nothing, so the plain copy left in it is not seen by
    // callers of this helper. The copy has its own test below.
    output.resize(coded);
    return output;
}

// Nothing means the decoder refused the stream, while an empty vector means it accepted one that
// holds no bytes. The buffer is exactly `capacity` long, so a write beyond the stated limit also
// leaves the allocation.
std::optional<Bytes> Decode(const Bytes& code, size_t capacity, int mode = kRunModeBytes) {
    Bytes output(capacity);
    const std::optional<size_t> length = DecodeRun(output.data(), capacity, code.data(), mode, code.size());
    if (!length) return std::nullopt;
    output.resize(*length);
    return output;
}

// The values 65, 66 and 67 match none of the counts used in the tables, so a unit and a count
// cannot be confused when a failure prints the bytes.
const uint8_t a = 0x41;
const uint8_t b = 0x42;
const uint8_t c = 0x43;

struct CodeCase {
    const char* name;
    Bytes input;
    Bytes code;  // empty: the coder answers 0
};

// A group is a byte written twice and then the whole length of its run, so five c become c, c, 5.
// Longer runs are cut at 253: 255 bytes with b behind them give 253 + 2, 508 at the end give 253 +
// 255, and 1000 zeros give 3 * 253 + 241. The six bytes a b c c c a would code to six again, so
// that row expects 0; a fourth c turns seven bytes into six.
const std::vector<CodeCase>& CodeCases() {
    static const std::vector<CodeCase> cases = {
        {"a run of two inside the input", Repeat(a, 2) + Bytes{b} + Repeat(c, 5), {a, a, 2, b, c, c, 5}},
        {"a run then a lone byte", Repeat(a, 4) + Bytes{b}, {a, a, 4, b}},
        {"lone bytes between runs", Repeat(a, 6) + Bytes{b, c} + Repeat(a, 6), {a, a, 6, b, c, a, a, 6}},
        {"a run of 254", Repeat(a, 254), {a, a, 254}},
        {"a run of 255 before more input", Repeat(a, 255) + Bytes{b}, {a, a, 253, a, a, 2, b}},
        {"a run of 255 that ends the input", Repeat(a, 255), {a, a, 255}},
        {"a run of 256 that ends the input", Repeat(a, 256), {a, a, 253, a, a, 3}},
        {"a run of 508 before more input", Repeat(a, 508) + Bytes{b},
         {a, a, 253, a, a, 253, a, a, 2, b}},
        {"a run of 508 that ends the input", Repeat(a, 508), {a, a, 253, a, a, 255}},
        {"runs of bytes equal to their counts", Repeat(3, 3) + Repeat(2, 2) + Repeat(0, 10), {3, 3, 3, 2, 2, 2, 0, 0, 10}},
        {"a run followed by its own count value", Repeat(5, 9) + Bytes{9, 9, 9, 9}, {5, 5, 9, 9, 9, 4}},
        {"all zeros", Repeat(0, 1000), {0, 0, 253, 0, 0, 253, 0, 0, 253, 0, 0, 241}},
        {"empty", {}, {}},
        {"one byte", {a}, {}},
        {"a pair alone", Repeat(a, 2), {}},
        {"a pair and a lone byte", Repeat(a, 2) + Bytes{b}, {}},
        {"three different bytes", {a, b, c}, {}},
        {"one byte short of a saving", Bytes{a, b} + Repeat(c, 3) + Bytes{a}, {}},
        {"the first saving", Bytes{a, b} + Repeat(c, 4) + Bytes{a}, {a, b, c, c, 4, a}},
        {"no two neighbours alike", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}},
    };
    return cases;
}

TEST(RunCode, CodesEachCaseToItsBytesAndBack) {
    for (const CodeCase& test : CodeCases()) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Encode(test.input), test.code);
        // Without a code there is nothing to send back through the decoder: the empty stream
        // decodes to length 0, not to the input.
        if (test.code.empty()) continue;
        EXPECT_EQ(Decode(test.code, test.input.size()), test.input);
        EXPECT_EQ(DecodedRunLength(test.code.data(), kRunModeBytes, test.code.size()), test.input.size());
    }
}

// Input the code would not shorten comes back as a plain copy, which mode 2 delivers unchanged.
TEST(RunCode, InputTheCodeWouldNotShortenIsCopiedForAPlainSend) {
    Bytes incompressible(4096);
    std::mt19937 random(7);
    // Even places hold 0 to 127 and odd places 128 to 255, so no two neighbours are equal and no
    // run can form. The fixed seed makes the bytes the same on every run.
    for (size_t i = 0; i < incompressible.size(); ++i)
        incompressible[i] = static_cast<uint8_t>(i % 2 == 0 ? random() % 128 : 128 + random() % 128);
    for (const Bytes& input : std::vector<Bytes>{incompressible, Repeat(a, 2) + Bytes{b}, Bytes{a}}) {
        // The 0xEE fill differs from the input, so the comparison below passes only if the coder
        // wrote the copy although it answered 0.
        Bytes output(input.size(), 0xEE);
        EXPECT_EQ(EncodeRun(output.data(), input.data(), kRunModeBytes, input.size()), 0u);
        EXPECT_EQ(output, input);
        EXPECT_EQ(Decode(output, input.size(), kRunModeRaw), input);
    }
    // A plain copy obeys the capacity too: 4096 bytes into room for 4095 is refused, not cut
    // short.
    EXPECT_FALSE(Decode(incompressible, incompressible.size() - 1, kRunModeRaw));
}

TEST(RunCode, OnlyTheByteModeCodes) {
    const Bytes input = Repeat(a, 100);
    for (const int mode : {1, 2, -1}) {
        Bytes output(input.size(), 0xEE);
        EXPECT_EQ(EncodeRun(output.data(), input.data(), mode, input.size()), 0u) << mode;
        // In these modes the coder leaves the output alone, unlike the byte mode, which also
        // answers 0 for input it cannot shorten but fills in the copy.
        EXPECT_EQ(output, Repeat(0xEE, input.size())) << mode;
    }
    // In byte mode this stream is sound and fills the 100 bytes exactly, so the mode is the one
    // reason left to refuse it. Mode 2 is absent from the list below because it delivers plain
    // copies.
    const Bytes code = {a, a, 100};
    for (const int mode : {1, 3, -1}) {
        EXPECT_FALSE(Decode(code, 100, mode)) << mode;
        EXPECT_FALSE(DecodedRunLength(code.data(), mode, code.size())) << mode;
    }
}

// Inputs of runs of every length around the group limits, lone bytes and repeated patterns
// decode to themselves.
TEST(RunCode, MixedInputsComeBackUnchanged) {
    std::mt19937 random(26);
    for (int trial = 0; trial < 300; ++trial) {
        Bytes input;
        while (input.size() < 2000) {
            // With four possible units, neighbouring pieces often share one and join into a longer
            // run, which also reaches lengths that need several groups.
            const uint8_t unit = static_cast<uint8_t>(random() % 4);
            // About one piece in three is 250 to 261 bytes long, on both sides of the 253, 254 and
            // 255 limits. The others are 1 to 4 bytes, which gives lone bytes, pairs and short
            // runs.
            const size_t length = random() % 3 == 0 ? 250 + random() % 12 : 1 + random() % 4;
            input = input + Repeat(unit, length);
        }
        const Bytes code = Encode(input);
        ASSERT_FALSE(code.empty()) << trial;
        ASSERT_EQ(Decode(code, input.size()), input) << trial;
    }
}

struct DamagedCase {
    const char* name;
    Bytes code;
    size_t capacity;
    std::optional<size_t> length;  // nothing: refused
};

TEST(RunCode, DecodingStaysInsideItsBuffersAndRefusesDamage) {
    // The first byte of a pair counts towards the run, so counts 0 and 1 both leave one byte: a,
    // a, 0, b, b, 1 gives 2 bytes. In a, a, 3, a, b the third a starts afresh after the count,
    // giving 3 + 1 + 1 = 5. The last row asks for 3 * 255 = 765 bytes where 600 fit, although its
    // first two runs would fit.
    const std::vector<DamagedCase> cases = {
        {"empty", {}, 0, 0},
        {"empty into a buffer", {}, 10, 0},
        {"one byte into none", {a}, 0, std::nullopt},
        {"a pair without its count", {b, a, a}, 10, std::nullopt},
        {"a stream that is only a pair", {a, a}, 10, std::nullopt},
        {"a count that fills the buffer", {a, a, 200}, 200, 200},
        {"a count one past the buffer", {a, a, 201}, 200, std::nullopt},
        {"a count of 255 into a short buffer", {a, a, 255, b}, 16, std::nullopt},
        {"literals one past the buffer", {a, b, c, a}, 3, std::nullopt},
        {"the unit after a run one past the buffer", {a, a, 5, b}, 5, std::nullopt},
        {"counts 0 and 1 add nothing", {a, a, 0, b, b, 1}, 10, 2},
        {"a unit after a count stands as itself", {a, a, 3, a, b}, 10, 5},
        {"many runs that overflow together", Bytes{a, a, 255, b, b, 255, a, a, 255}, 600, std::nullopt},
    };
    for (const DamagedCase& test : cases) {
        SCOPED_TRACE(test.name);
        const std::optional<Bytes> decoded = Decode(test.code, test.capacity);
        // This has to stop the test on a mismatch, because the branch below reads the expected
        // length as soon as there is a decoded result.
        ASSERT_EQ(decoded.has_value(), test.length.has_value());
        if (decoded) {
            EXPECT_EQ(decoded->size(), *test.length);
            // The length query is given no capacity, so it is compared only where decoding
            // succeeded. A row such as a, a, 201 is refused for its buffer, not for its form.
            EXPECT_EQ(DecodedRunLength(test.code.data(), kRunModeBytes, test.code.size()), test.length);
        }
    }
    const Bytes truncated = {a, a};
    EXPECT_FALSE(DecodedRunLength(truncated.data(), kRunModeBytes, truncated.size()));
}

} // namespace
