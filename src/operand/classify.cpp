// Operand classification: every operand of a statement becomes a slot with its
// class, size, value and flags before any code is generated. Classification also
// hands a call in operand position to call translation, splits off a bit number
// behind ':' and folds a '#' name defined by a numeric equate into its number.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string>

#include "decl/decl.h"
#include "base/base.h"
#include "operand/operand.h"

namespace tavik {

// Whether a text in parentheses names the pc in one of its comma-separated elements.
bool ispcrel(const char* p) {
    bool decided = false;
    for (++p; *p && *p != ')'; ++p) {
        if (*p == ',') {
            decided = false;
            continue;
        }
        if (decided || !letter(*p)) continue;
        if ((p[0] == 'P' && p[1] == 'C') || (p[0] == 'p' && p[1] == 'c')) return true;
        decided = true;
    }
    return false;
}

namespace {

constexpr int MAXDIGITS = 19;  // more digits than this make an illegal operand

bool hexdigit(char c) { return hexval(c) >= 0; }

bool spname(std::string_view n) { return n.size() == 2 && (n[0] | 0x20) == 's' && (n[1] | 0x20) == 'p'; }

Operand& slot(Context& cx) { return cx.Opnd[static_cast<std::size_t>(cx.L.Curslot)]; }

// Size, quick range and, for a small negative constant, its value.
void sizeconst(Operand& o) {
    const auto u = static_cast<std::uint32_t>(o.value);
    if (o.neg) {
        if (u > 32768)
            o.size = 4;
        else if (u > 128)
            o.size = 2;
        else {
            o.size = 1;
            o.quick = true;
            o.value = -static_cast<std::int32_t>(u);
        }
        return;
    }
    o.size = u > 65535 ? 4 : u > 255 ? 2 : 1;
    // A '$' constant written without '#' is an address, never a quick constant.
    o.quick = (u <= 127 || u >= 0xFFFFFF80u) && o.imm[0] != '$';
}


// The ':' of a bit number behind a parenthesized operand.
void cutbit(Context& cx, char* name) {
    if (char* colon = std::strchr(name, ':')) {
        cutat(cx, colon);
        cx.L.Bittext = colon + 1;
    }
}

// The class of an operand in parentheses (with a '-' before it, or none).
Oc parenthesized(const char* p, bool minus) {
    Oc c = OC_MEMORY;
    if (ispcrel(p)) c = OC_PCREL;
    const bool closed = p[1] && p[2] && p[3];
    if (p[1] == 'a' && p[2] >= '0' && p[2] <= '7') c = closed && p[4] == '+' ? OC_POSTINC : OC_MEMORY;
    if ((p[1] == 'S' && p[2] == 'P') || (p[1] == 's' && p[2] == 'p'))
        c = minus ? OC_PREDEC : closed && p[4] == '+' ? OC_POSTINC : OC_MEMORY;
    if (p[1] == '$' || digit(p[1])) c = OC_ABSADDR;
    return c;
}

// A string operand of a statement: one token holding the whole literal.
Oc stringop(Context& cx, char* p) {
    if (cx.L.Incall) return OC_STRING;
    if (cx.L.Curslot == 0) {  // a constant's text is no destination, nor anything to compare
        seterr(cx, E_OPERAND);
        return OC_STRING;
    }
    const char* q = p + 1;
    while (*q && *q != '"') q += (*q == '\\' && q[1]) ? 2 : 1;
    if (*q == '"' && q[1] == '\0') {
        strconst(cx, p);
        return OC_STRING;
    }
    // The literal runs on past the token's end, which a blank cut: closed later on the
    // line it held a blank; never closed, it is unterminated.
    const char* lf = std::strchr(q, '\n');
    const char* rest = q + std::strlen(q);
    bool closes = false;
    for (const char* r = rest; *r != '\n' && (!lf || r < lf); ++r)
        if (*r == '"') closes = true;
    seterr(cx, *q == '"' || closes ? E_OPERAND : E_STRING);
    return OC_STRING;
}

enum Kind { NOKIND, DECIMAL, HEX, OCTAL };

// Reads the digits of a number of the given kind into the slot; p is behind them on return.
const char* digits(Operand& o, const char* p, Kind kind) {
    std::uint32_t v = 0;
    int n = 0;
    for (; n < MAXDIGITS; ++n, ++p) {
        const char c = *p;
        if (kind == DECIMAL && digit(c))
            v = v * 10 + static_cast<std::uint32_t>(c - '0');
        else if (kind == OCTAL && c >= '0' && c <= '7')
            v = v * 8 + static_cast<std::uint32_t>(c - '0');
        else if (kind == HEX && hexdigit(c))
            v = v * 16 + static_cast<std::uint32_t>(hexval(c));
        else
            break;
    }
    o.value = static_cast<std::int32_t>(v);
    return p;
}

// A binary constant: the digits behind '%' read from the last, the weight doubling.
void binary(Context& cx, Operand& o, const char* p) {
    const char* end = p;
    while (!blank(*end)) ++end;
    std::uint32_t v = 0, weight = 1;
    for (const char* d = end; d-- > p; weight <<= 1) {
        if (*d == '1')
            v += weight;
        else if (*d != '0')
            seterr(cx, E_OPERAND);
    }
    o.value = static_cast<std::int32_t>(v);
}

// Up to four characters in single quotes, the first most significant.
void character(Operand& o, const char* p) {
    std::uint32_t v = 0;
    for (int n = 0; n < 4 && *p && *p != '\''; ++n, ++p) v = (v << 8) + static_cast<unsigned char>(*p);
    o.value = static_cast<std::int32_t>(v);
}

// The texts of the constants 0 to 255, "#0" to "#255": most constants are one of them.
std::array<Immtext, 256> smalltexts() {
    std::array<Immtext, 256> t;
    for (std::size_t v = 0; v < t.size(); ++v) t[v] = Immtext("#" + std::to_string(v));
    return t;
}
const std::array<Immtext, 256> SMALLTEXTS = smalltexts();

// The text of a constant (hexadecimal ones keep their digits as written) and its size.
void complete(Operand& o, bool hash, Kind kind, const char* hexstart, const char* hexend) {
    if (kind != HEX && !o.neg && static_cast<std::uint32_t>(o.value) < SMALLTEXTS.size()) {
        o.imm = SMALLTEXTS[static_cast<std::size_t>(o.value)];
        return sizeconst(o);
    }
    char text[24];  // "#$" and the most digits an operand may have, or "#-" and a 32-bit number
    char* p = text;
    *p++ = hash || kind != HEX ? '#' : '$';
    if (kind == HEX) {
        if (hash) *p++ = '$';
        p = std::copy(hexstart, hexend, p);
    } else if (o.neg) {
        *p++ = '-';
        p = std::to_chars(p, text + sizeof text, static_cast<std::uint32_t>(o.value)).ptr;
    } else {
        p = std::to_chars(p, text + sizeof text, o.value).ptr;
    }
    o.imm.assign(text, p);
    sizeconst(o);
}

// A number or anything else that is no name: constants, memory and register forms,
// classified into o, the slot of the operand.
Oc number(Context& cx, Operand& o, const char* p, char* start, bool hash) {
    bool minus = false;
    Kind kind = NOKIND;
    if (*p == '-') {
        minus = true;
        ++p;
        if (digit(*p)) {
            kind = DECIMAL;
            o.neg = true;
        }
    } else if (digit(*p)) {
        kind = DECIMAL;
    } else if (*p == '$') {
        kind = HEX;
        ++p;
    } else if (*p == '@') {
        kind = OCTAL;
        ++p;
    } else if (*p == '\'') {
        character(o, p + 1);
        complete(o, hash, NOKIND, nullptr, nullptr);
        return OC_IMM;
    } else if (*p == '%') {
        binary(cx, o, p + 1);
        complete(o, hash, NOKIND, nullptr, nullptr);
        return OC_IMM;
    }
    if (kind != NOKIND) {
        const char* from = p;
        p = digits(o, p, kind);
        if (*p == '(') {
            const Oc c = ispcrel(p) ? OC_PCREL : OC_MEMORY;
            cutbit(cx, start);
            return c;
        }
        if (!blank(*p) || (kind == HEX && p == from)) seterr(cx, E_OPERAND);  // "$" needs a digit
        complete(o, hash, kind, from, p);
        return OC_IMM;
    }
    if (*p != '(') return OC_MEMORY;
    const Oc c = parenthesized(p, minus);
    cutbit(cx, start);
    return c;
}

// A variable of the current function, else of the a5 area: its place in the slot.
bool variable(Context& cx, Operand& o, std::string_view n, std::uint64_t h) {
    std::uint32_t idx = 0;
    const Varentry* v = findlocal(cx, n, h, &idx);
    o.varbase = VB_A6;
    if (!v) {
        v = findglobal(cx, n, h, &idx);
        o.varbase = VB_A5;
    }
    if (!v) {
        o.varbase = VB_NONE;
        return false;
    }
    o.size = cx.L.Sizesfx ? cx.L.Sizesfx : v->size;
    o.varoff = v->offset;
    o.varidx = idx;
    return true;
}

// A data or address register named by n.
Oc regop(Operand& o, std::string_view n) {
    o.size = 4;
    return n[0] == 'a' ? OC_AREG : OC_DREG;
}

// A name: a call, a variable, a register, a label, an equate or a symbol, into slot o.
Oc name(Context& cx, Operand& o, char* p, char* text, bool hash, char* known) {
    char* end = known;
    if (!end) {  // a known end is the text's own, with no ':' or '(' before it
        end = scanto(p, BM_END | BM_COLON | BM_OPEN | BM_CLOSE);
        if (*end == ':') {
            cutat(cx, end);
            cx.L.Bittext = end + 1;
        } else if (*end == '(') {
            return ispcrel(end) ? OC_PCREL : OC_MEMORY;  // a call where one can stand never comes here
        }
    }
    const std::string_view n(p, static_cast<std::size_t>(end - p));
    // A register's text names a variable only while some variable is named like one.
    const bool reg = regname(n);
    if (reg && !regvars(cx)) return regop(o, n);
    const std::uint64_t h = namehash(n);  // one hash for every table asked
    if (variable(cx, o, n, h)) return OC_VAR;
    if (reg) return regop(o, n);
    if (cx.lab.Dlbuf.has(n, h)) return OC_DATALABEL;
    if (hash) {
        if (const char* value = findequate(cx, n, h)) {
            // The number stands in for the name, as if it had been written there.
            return number(cx, o, value, text, hash);
        }
    }
    if (cx.lab.Eqbuf.has(n, h)) return OC_EQU;
    if (spname(n)) {
        o.size = 4;
        return OC_AREG;
    }
    return hash ? OC_EQU : OC_SYMBOL;
}

}  // namespace

Oc classify(Context& cx, char* text, char* end) {
    Operand& o = slot(cx);
    clearslot(o);
    char* p = text;
    const bool hash = *p == '#';
    if (hash) ++p;
    if (*p == '&') {
        ++p;
        o.amp = !(digit(*p) || *p == '$' || *p == '-' || *p == '\'');
    }
    if (letter(*p) || *p == '_' || *p == '.') return name(cx, o, p, text, hash, end);
    if (*p == '"') return stringop(cx, p);
    return number(cx, o, p, p, hash);
}






}  // namespace tavik
