#pragma once
// The FNV-1a 64 digest the program and its tools print to tell whether two machines or two runs
// hold the same game: bytes fed in order, a digest carried on from an earlier call.
#include <cstddef>
#include <cstdint>

inline constexpr uint64_t kDigestStart = 0xcbf29ce484222325ull;

inline uint64_t DigestBytes(const void* data, size_t size, uint64_t digest = kDigestStart) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) digest = (digest ^ bytes[i]) * 0x100000001b3ull;
    return digest;
}
