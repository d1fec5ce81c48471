// Character classes and number reading shared by every stage. ASCII only: the source
// is read as bytes, whatever the locale.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tavik {

inline bool blank(char c) { return static_cast<unsigned char>(c) <= 0x20; }  // a byte of 0x20 or less
inline bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool digit(char c) { return c >= '0' && c <= '9'; }
inline bool octdigit(char c) { return c >= '0' && c <= '7'; }

// The bytes that end the scans of a word for a call's '(' or a name's end, or of a
// call's argument: one look at a table per byte, whatever the scan stops at.
enum Bytemark : std::uint8_t {
    BM_END = 1, BM_OPEN = 2, BM_CLOSE = 4, BM_COLON = 8, BM_DOT = 16, BM_PLUS = 32,  // NUL ( ) : . +
    BM_BLANK = 64,  // the other blanks
};
inline constexpr std::array<std::uint8_t, 256> Bytemarks = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c = 1; c <= 0x20; ++c) t[static_cast<std::size_t>(c)] = BM_BLANK;
    t[0] = BM_END;
    t['('] = BM_OPEN;
    t[')'] = BM_CLOSE;
    t[':'] = BM_COLON;
    t['.'] = BM_DOT;
    t['+'] = BM_PLUS;
    return t;
}();
inline std::uint8_t bytemark(char c) { return Bytemarks[static_cast<unsigned char>(c)]; }
// Where a scan from p for any of the bytes of marks stops.
inline const char* scanto(const char* p, std::uint8_t marks) {
    while (!(bytemark(*p) & marks)) ++p;
    return p;
}
inline char* scanto(char* p, std::uint8_t marks) {
    return const_cast<char*>(scanto(static_cast<const char*>(p), marks));
}

// The value of a hexadecimal digit in either case, -1 for any other byte.
inline int hexval(char c) {
    if (digit(c)) return c - '0';
    const char l = static_cast<char>(c | 0x20);
    return l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
}

// Whether a name reads as a data or address register, d0 to d7 or a0 to a7.
inline bool regname(std::string_view n) {
    return n.size() == 2 && (n[0] == 'a' || n[0] == 'd') && n[1] >= '0' && n[1] <= '7';
}

// The bytes of a symbol of the output: a letter, '_' or '.' first, then letters,
// digits, '_', '.' and '$'; one look at a table per byte, as every declared name is tested.
enum Symbyte : std::uint8_t { SB_FIRST = 1, SB_REST = 2 };
inline constexpr std::array<std::uint8_t, 256> Symbytes = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c = 'a'; c <= 'z'; ++c)
        t[static_cast<std::size_t>(c)] = t[static_cast<std::size_t>(c - 'a' + 'A')] = SB_FIRST | SB_REST;
    t['_'] = t['.'] = SB_FIRST | SB_REST;
    for (int c = '0'; c <= '9'; ++c) t[static_cast<std::size_t>(c)] = SB_REST;
    t['$'] = SB_REST;
    return t;
}();
// Whether a name can be a symbol of the output.
inline bool issymbol(std::string_view name) {
    if (name.empty() || !(Symbytes[static_cast<unsigned char>(name[0])] & SB_FIRST)) return false;
    for (const char c : name)
        if (!(Symbytes[static_cast<unsigned char>(c)] & SB_REST)) return false;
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
