#pragma once
// Records are packed, so their members may sit at any address. GoogleTest's comparison macros
// take their arguments by const reference, and binding one to a misaligned member is undefined
// behaviour. Value(record.member) hands the macro a copy instead.

template <class T>
constexpr T Value(T v) {
    return v;
}
