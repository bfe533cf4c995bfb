#pragma once

// Character tests on single bytes, independent of the locale: typed text may hold bytes of
// any code page, and only the ASCII letters and digits have a meaning for the codec.

#include <cstdint>

namespace skelmar::ascii {

constexpr char ToUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// -1 when c is not a hexadecimal digit of either case.
constexpr int HexValue(char c) {
    if (IsDigit(c))
        return c - '0';
    const char u = ToUpper(c);
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

constexpr char HexDigit(unsigned value) {
    return "0123456789ABCDEF"[value & 0x0F];
}

}  // namespace skelmar::ascii
