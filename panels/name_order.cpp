/*
 * Orders two fixed-width CP932 names by trimming each to whole characters within its field, then
 * comparing the bytes that remain as unsigned values.
 */
#include "panels/name_order.h"

#include <string>

#include "platform/codec/cp932.h"

namespace {

std::string Within(const char* name, size_t width) {
    const std::string field = FixedFieldToString(name, width);
    return field.substr(0, Cp932CutLength(field, width));
}

} // namespace

int CompareCp932Names(const char* a, const char* b, size_t width) {
    return Within(a, width).compare(Within(b, width)); // std::string compares bytes as unsigned char
}
