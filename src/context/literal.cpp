// The encoder of string literals.
#include "context/literal.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "context/chars.h"

namespace tavik {
namespace {

// The bytes that end a run of plain characters: the closing quote, an escape, the line end.
constexpr std::array<bool, 256> Runend = [] {
    std::array<bool, 256> t{};
    t['"'] = t['\\'] = t['\n'] = true;
    return t;
}();

struct Encoder {
    std::string& text;
    bool open = false;  // a quoted run of ordinary characters is open

    void plain(char c) {
        if (!open) text += '\'';
        open = true;
        text += c;
    }
    // A run of plain characters, appended at once.
    void plain(const char* from, const char* to) {
        if (!open) text += '\'';
        open = true;
        text.append(from, static_cast<std::size_t>(to - from));
    }
    void close() {
        if (open) text += "',";
        open = false;
    }
    void number(std::uint32_t v) {
        close();
        char digits[12];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, static_cast<std::int32_t>(v)).ptr);
        text += ',';
    }
};

// An escape behind a backslash at p; returns the position behind it.
const char* escape(Encoder& enc, const char* p, bool& badhex) {
    const char c = *p;
    if (c == '\\' || c == '\'' || c == '"') {
        enc.plain(c);
        return p + 1;
    }
    enc.close();
    switch (c) {
    case 'b': enc.number(8); return p + 1;
    case 'f': enc.number(12); return p + 1;
    case 'n': enc.number(10); return p + 1;
    case 'r': enc.number(13); return p + 1;
    case 't': enc.number(9); return p + 1;
    case 'v': enc.number(11); return p + 1;
    default: break;
    }
    if (octdigit(c)) {
        std::uint32_t v = 0;
        for (; octdigit(*p); ++p) v = v * 8 + static_cast<std::uint32_t>(*p - '0');
        while (digit(*p)) ++p;  // a decimal digit behind the octal ones is dropped
        enc.number(v);
        return p;
    }
    if (c == 'x') {
        ++p;
        if (hexval(*p) < 0) {  // "\x" needs a digit
            badhex = true;
            return p;
        }
        std::uint32_t v = 0;
        for (; hexval(*p) >= 0; ++p) v = v * 16 + static_cast<std::uint32_t>(hexval(*p));
        enc.number(v);
        return p;
    }
    return p + 1;  // an unknown escape adds nothing
}

}  // namespace

// Skipping the one byte behind each backslash ends the literal where encodelit
// does: the digits an escape takes beyond that byte are no quote, backslash or
// line end.
const char* litclose(const char* quote) {
    for (const char* p = quote + 1;; ++p) {
        while (!Runend[static_cast<unsigned char>(*p)]) ++p;
        if (*p == '"') return p;
        if (*p == '\n' || *++p == '\n') return nullptr;
    }
}

Literal encodelit(const char* quote, std::string& text) {
    text.clear();
    Encoder enc{text};
    Literal lit{nullptr, false, false};
    const char* p = quote + 1;
    while (true) {
        const char* const run = p;  // the bytes up to a quote, a backslash or the line end are plain
        while (!Runend[static_cast<unsigned char>(*p)]) ++p;
        if (p != run) enc.plain(run, p);
        if (*p == '\n' || (*p == '\\' && p[1] == '\n')) {
            lit.open = true;
            lit.end = *p == '\n' ? p : p + 1;
            return lit;
        }
        if (*p == '"') break;
        p = escape(enc, p + 1, lit.badhex);
    }
    lit.end = p;
    enc.close();
    text += '0';
    return lit;
}

}  // namespace tavik
