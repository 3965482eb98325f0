/*
 * Copies a bitmap resource's bytes into a vector that the caller owns; a null name, a missing
 * resource or a failed load gives nullopt.
 */
#include "display/bitmap_resources.h"

#include "platform/win_resources.h"

std::optional<std::vector<uint8_t>> FindBitmapResource(const char* name_or_id) {
    if (name_or_id == nullptr) return std::nullopt;
    HRSRC found = FindResource(nullptr, name_or_id, RT_BITMAP);
    HGLOBAL loaded = found != nullptr ? LoadResource(nullptr, found) : nullptr;
    const auto* data = static_cast<const uint8_t*>(LockResource(loaded));
    if (data == nullptr) return std::nullopt;
    std::vector<uint8_t> bytes(data, data + SizeofResource(nullptr, found));
    FreeResource(loaded);
    return bytes;
}
