// String constants: a literal becomes the operand list of a dc.b line, kept once in
// the pool of the whole run; the entry's number names its label "_c<number>".
#include "base/base.h"
#include "operand/operand.h"

namespace tavik {
namespace {


struct Encoder {
    std::string text;
    bool open = false;  // a quoted run of ordinary characters is open
    bool bad = false;   // an escape in error: the literal enters no pool

    void plain(char c) {
        if (!open) text += '\'';
        open = true;
        text += c;
    }
    void close() {
        if (open) text += "',";
        open = false;
    }
    void number(std::uint32_t v) {
        close();
        text += std::to_string(static_cast<std::int32_t>(v)) + ",";
    }
};

// An escape behind a backslash at p; returns the position behind it.
char* escape(Context& cx, Encoder& enc, char* p) {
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
        if (hexval(*p) < 0) {
            seterr(cx, E_OPERAND);  // "\x" needs a digit
            enc.bad = true;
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

void unpool(Context& cx, std::size_t keep) {
    while (cx.pool.Cbuf.size() > keep) {
        cx.pool.Cindex.erase(cx.pool.Cbuf.back());
        cx.pool.Cbuf.pop_back();
    }
}

char* strconst(Context& cx, char* quote) {
    cx.pool.Strno = 0;
    Encoder enc;
    char* p = quote + 1;
    while (true) {
        if (*p == '\n' || (*p == '\\' && p[1] == '\n')) {
            seterr(cx, E_STRING);
            return *p == '\n' ? p : p + 1;
        }
        if (*p == '"') break;
        if (*p == '\\')
            p = escape(cx, enc, p + 1);
        else
            enc.plain(*p++);
    }
    if (enc.bad) return p;
    enc.close();
    enc.text += "0";
    const auto it = cx.pool.Cindex.find(enc.text);
    if (it != cx.pool.Cindex.end()) {
        cx.pool.Strno = it->second;
    } else {
        cx.pool.Strno = static_cast<std::int64_t>(cx.pool.Cbuf.size());
        cx.pool.Cbuf.push_back(std::move(enc.text));
        cx.pool.Cindex.emplace(cx.pool.Cbuf.back(), cx.pool.Strno);
    }
    return p;
}

}  // namespace tavik
