// Character classes and number reading shared by every stage. ASCII only: the source
// is read as bytes, whatever the locale.
#pragma once

#include <cstdint>

namespace tavik {

inline bool blank(char c) { return static_cast<unsigned char>(c) <= 0x20; }  // a byte of 0x20 or less
inline bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool digit(char c) { return c >= '0' && c <= '9'; }
inline bool octdigit(char c) { return c >= '0' && c <= '7'; }

// The value of a hexadecimal digit in either case, -1 for any other byte.
inline int hexval(char c) {
    if (digit(c)) return c - '0';
    const char l = static_cast<char>(c | 0x20);
    return l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
}

// Reads the decimal digits at p, leaving p behind them. The value stops growing once
// it passes limit, so a caller sees any longer number as limit + 1.
inline std::int64_t decimal(const char*& p, const char* end, std::int64_t limit) {
    std::int64_t n = 0;
    for (; p < end && digit(*p); ++p)
        if (n <= limit) n = n * 10 + (*p - '0');
    return n > limit ? limit + 1 : n;
}

}  // namespace tavik
