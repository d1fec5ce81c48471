// Character classes and number reading shared by every stage. ASCII only: the source
// is read as bytes, whatever the locale.
#pragma once

#include <cstdint>
#include <string_view>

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

// Whether a name can be a symbol of the output: a letter, '_' or '.' first, then
// letters, digits, '_', '.' and '$'.
inline bool issymbol(std::string_view name) {
    if (name.empty() || !(letter(name[0]) || name[0] == '_' || name[0] == '.')) return false;
    for (const char c : name)
        if (!(letter(c) || digit(c) || c == '_' || c == '.' || c == '$')) return false;
    return true;
}

// Whether the word before a colon can be a label: it holds nothing that no label can
// hold, no parenthesis, quote or comma ("PutStr("key:" is the start of a call).
inline bool labelword(std::string_view word) {
    return !word.empty() && word.find_first_of("()\"',") == std::string_view::npos;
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
