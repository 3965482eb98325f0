#pragma once
// The run-length code of the map and game transfer. A unit that differs from the next one stands
// as itself; a run of n >= 2 equal units is the unit twice and then a count n (at most 254; 255
// only for a run that ends the input; a longer run is cut into groups of 253 and the rest). A
// decoder reading a unit equal to the one it wrote last takes the byte after it as the count and
// writes the unit after them as it stands.
#include <cstddef>
#include <cstdint>
#include <optional>

// Coding modes: byte units, and (for decoding only) data sent as it stands.
inline constexpr int kRunModeBytes = 0;
inline constexpr int kRunModeRaw = 2;

// Codes the `inputBytes` bytes of `input` into `output`, which holds at least that many. Answers
// the coded length, always shorter than the input. Answers 0 when the code would not be shorter
// (then `output` holds a plain copy of the input, to be sent in mode 2) or for a mode other
// than 0 (then `output` is untouched).
size_t EncodeRun(uint8_t* output, const uint8_t* input, int mode, size_t inputBytes);

// Decodes the `inputBytes` bytes of `input` (mode 0, or mode 2: a plain copy) into `output` of
// `capacity` bytes and answers the decoded length. Answers nothing for a stream that would
// write more than `capacity` bytes, that ends between a run's pair and its count, or for
// another mode; nothing is then read past the input nor written past the capacity.
std::optional<size_t> DecodeRun(uint8_t* output, size_t capacity, const uint8_t* input, int mode,
                                size_t inputBytes);

// The length DecodeRun would answer for `input` with no limit on the output, writing nothing.
std::optional<size_t> DecodedRunLength(const uint8_t* input, int mode, size_t inputBytes);
