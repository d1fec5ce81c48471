// The machinery every generator shares: the required operand forms and their check,
// the operation-size rule, and the operand writer that turns a slot into the text of
// one instruction operand.
#include <array>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "codegen/codegen.h"
#include "context/tables.h"
#include "driver/driver.h"

namespace tavik {
namespace {

bool in(const Operand& o, std::initializer_list<Oc> cs) {
    for (Oc c : cs)
        if (o.cls == c) return true;
    return false;
}

// A '$' constant written without '#' is an absolute address: no immediate operand.
bool immediate(const Operand& o) { return o.cls == OC_IMM && (o.imm.empty() || o.imm[0] != '$'); }

// An equate, or an immediate written without a minus, within [lo, hi].
bool num(const Operand& o, std::int32_t lo, std::int32_t hi) {
    return o.cls == OC_EQU || (immediate(o) && !o.neg && lo <= o.value && o.value <= hi);
}

// No lower bound: a large '$' constant reads as a negative value without a minus.
constexpr std::int32_t NOLOW = std::numeric_limits<std::int32_t>::min();

using Formtest = bool (*)(const Operand&);

// What each required form accepts; the position is the form's code.
constexpr std::array<Formtest, 16> Formtab = {{
    [](const Operand&) { return true; },                                               // RF_NONE
    [](const Operand& o) { return !in(o, {OC_AREG, OC_PCREL, OC_IMM}); },              // RF_DATALT
    [](const Operand& o) { return !in(o, {OC_PCREL, OC_IMM}); },                       // RF_ALT
    [](const Operand& o) { return !in(o, {OC_AREG, OC_DREG, OC_PCREL, OC_IMM}); },     // RF_MEMALT
    [](const Operand& o) { return o.cls != OC_AREG; },                                 // RF_DATA
    [](const Operand&) { return true; },                                               // RF_ANY
    [](const Operand& o) { return in(o, {OC_AREG, OC_POSTINC}); },                     // RF_AREG
    [](const Operand& o) { return o.cls == OC_DREG; },                                 // RF_DREG
    [](const Operand& o) { return o.cls == OC_POSTINC; },                              // RF_POSTINC
    [](const Operand& o) { return o.cls == OC_EQU || (immediate(o) && o.quick); },    // RF_MOVEQ
    [](const Operand& o) { return o.cls == OC_EQU || immediate(o); },                  // RF_IMM
    [](const Operand& o) { return num(o, 1, 8); },                                     // RF_Q8
    [](const Operand& o) { return num(o, 1, 1); },                                     // RF_ONE
    [](const Operand& o) { return num(o, NOLOW, 31); },                                // RF_BIT32
    [](const Operand& o) { return num(o, NOLOW, 7); },                                 // RF_BIT8
    [](const Operand& o) { return num(o, 1, 31); },                                    // RF_SHIFT
}};
static_assert(Formtab.size() == RF_SHIFT + 1);

bool is(const std::string& s, const char* w) { return s == w; }

const Varentry& entry(const Context& cx, const Operand& o) {
    return (o.varbase == 1 ? cx.Vptr : cx.Lcptr)[o.varidx];
}



// The text of the operand in slot s, whose token is at Tok[tok].
std::string optext(Context& cx, int s, std::size_t tok) {
    const Operand& o = cx.Opnd[static_cast<std::size_t>(s)];
    char* t = cx.Tok[tok];
    const bool leapea = is(cx.Mnem, "lea") || is(cx.Mnem, "pea");
    if (o.cls == OC_IMM) {
        // lea and pea take the constant as an address: its '#' goes, a bare '$' stays.
        const bool hash = !o.imm.empty() && o.imm[0] == '#';
        return (leapea && hash ? o.imm.substr(1) : o.imm) + cx.L.Immsfx;
    }
    if (o.amp) {
        char* u = addrtext(cx, t);
        cx.Tok[tok] = u;
        if (u[0] == '#') return u;
        const Operand& right = cx.Opnd[1];
        if (right.cls == OC_VAR) return varref(cx, o, u);
        if (right.cls == OC_DATALABEL || right.cls == OC_SYMBOL) return std::string(u) + "(pc)";
        return u;
    }
    if (o.cls == OC_VAR) {
        if (o.size > cx.Opsize || cx.Opsize < entrysize(cx, o)) return lowend(cx, o, cx.Opsize);
        const bool reads = s == 1 || (s == 0 && comparison(cx));
        if (reads && cx.D7varage != 0 && cx.D7var == t) return "d7";
        return varref(cx, o, t);
    }
    if (o.cls == OC_STRING) {
        if (!cx.L.Incall && cx.Opnd[0].cls == OC_DREG) return fmt("#_c%ld", static_cast<long>(cx.Strno));
        return fmt("_c%ld(pc)", static_cast<long>(cx.Strno));
    }
    if (o.cls == OC_DATALABEL || o.cls == OC_SYMBOL) return std::string(t) + "(pc)";
    if (o.cls == OC_ABSADDR) {
        const char* close = std::strchr(t + 1, ')');
        return std::string(t + 1, close ? static_cast<std::size_t>(close - t - 1) : std::strlen(t + 1));
    }
    return t;
}

// The size suffix of the instruction, "" when it takes none.
const char* suffix(const Context& cx) {
    if (is(cx.Mnem, "moveq") || is(cx.Mnem, "lea") || is(cx.Mnem, "pea")) return "";
    const Operand& l = cx.Opnd[0];
    const Operand& r = cx.Opnd[1];
    if (l.cls == OC_PREDEC && r.cls == OC_VAR && r.size < cx.Opsize) {
        if (r.size == 1) return ".b";
        if (r.size == 2) return ".w";
    }
    switch (cx.Opsize) {
    case 1: return ".b";
    case 2: return ".w";
    case 4: return cx.L.Addrword && l.cls == OC_AREG ? ".w" : ".l";
    default: return "";
    }
}

}  // namespace

std::uint8_t entrysize(const Context& cx, const Operand& o) {
    const auto& table = o.varbase == 1 ? cx.Vptr : cx.Lcptr;
    return table[o.varidx].size;
}

bool fitsize(std::int64_t v, int size) {
    if (size == 1) return v >= -128 && v <= 255;
    if (size == 2) return v >= -32768 && v <= 65535;
    return true;
}

std::string lowend(const Context& cx, const Operand& o, int size) {
    const int back = entrysize(cx, o) - size;
    if (o.varbase == 1) return fmt("%d(a5)", o.varoff + back);
    if (entry(cx, o).param) return fmt("%d(a6)", o.varoff + back);
    return fmt("-%d(a6)", o.varoff - back);
}

bool comparison(const Context& cx) {
    return (cx.Opindex >= OP_NE && cx.Opindex <= OP_LASTCMP) ||
           (cx.Opindex == OP_ASSIGN && cx.L.Brkind != 0);
}

const char* sizeletter(const Context& cx) { return cx.Opsize == 4 ? "l" : cx.Opsize == 2 ? "w" : "b"; }

std::int64_t constval(const Operand& o) {
    if (o.neg && o.value > 0) return -static_cast<std::int64_t>(static_cast<std::uint32_t>(o.value));
    return o.value;
}

std::string varref(const Context& cx, const Operand& o, const char* name) {
    if (o.varbase == 1) {
        const std::string& out = cx.Vptr[o.varidx].out;
        return (out.empty() ? std::string(name) : out) + "(a5)";
    }
    return localname(cx, name) + "(a6)";
}

void settle(Context& cx, std::string_view mnem, Sr rule, Rf left, Rf right, Ef form) {
    cx.Mnem = mnem;
    cx.Sizerule = rule;
    cx.Opnd[0].form = left;
    cx.Opnd[1].form = right;
    cx.L.Emitform = form;
}

bool checkforms(const Context& cx) {
    for (std::size_t s = 0; s < 3; ++s)
        if (!Formtab[cx.Opnd[s].form](cx.Opnd[s])) return false;
    return true;
}

std::int8_t opsize(const Context& cx) {
    if (cx.Sizerule == SR_LONG) return 4;
    if (cx.Sizerule == SR_WORD) return 2;
    if (cx.Sizerule == SR_BYTE) return 1;
    const Operand& l = cx.Opnd[0];
    const Operand& r = cx.Opnd[1];
    int b;
    if (cx.L.Sizesfx) {
        b = cx.L.Sizesfx;
    } else {
        const int s0 = l.size, s1 = r.size;
        if (s0 == 0 && s1 == 0) return -1;
        if (s0 == 0)
            b = s1;
        else if (s1 == 0)
            b = s0;
        else if ((l.cls == OC_VAR && r.cls == OC_VAR) || (l.cls == OC_DATALABEL && r.cls == OC_DATALABEL))
            b = s0 < s1 ? s0 : s1;
        else if (r.cls == OC_VAR || r.cls == OC_DATALABEL)
            b = s1;
        else
            b = s0;
    }
    if (cx.Sizerule == SR_OPERAND) return static_cast<std::int8_t>(b);
    if (b == 4 || b == 2) return static_cast<std::int8_t>(b);
    if (cx.Sizerule == SR_ADDR || (cx.Sizerule == SR_QUICK && l.cls == OC_AREG) ||
        (cx.Sizerule == SR_CMPREG && r.cls == OC_AREG))
        return 0;
    return 1;
}

// Writes one instruction: mnemonic, size suffix, separator and operands.
void putoperands(Context& cx) {
    const std::string head = cx.Mnem + suffix(cx);
    outstr(cx, head);
    outstr(cx, head.size() > 3 ? "\t" : "\t\t");
    if (cx.L.Oneop) {
        if (cx.Opindex == OP_INC || cx.Opindex == OP_DEC) outstr(cx, "#1,");
        outstr(cx, optext(cx, 0, 1));
    } else if (cx.L.Bittext) {
        outstr(cx, optext(cx, 2, 10));
        outstr(cx, ",");
        outstr(cx, optext(cx, 0, 1));
    } else if (cx.L.Srconly) {
        outstr(cx, optext(cx, 1, 3));
    } else {
        outstr(cx, optext(cx, 1, 3));
        outstr(cx, ",");
        outstr(cx, optext(cx, 0, 1));
    }
    flushcheck(cx);
}

// The name a frame variable bears in the output: a name that another function
// declared too carries "_X" and the current function's number.
std::string localname(const Context& cx, const char* name) {
    // A name of the a5 area is taken too: the output holds one symbol of a name.
    const bool global = cx.Vindex.count(name) != 0;
    const auto it = cx.Lcindex.find(name);
    if (it == cx.Lcindex.end()) return global ? fmt("%s_X%ld", name, static_cast<long>(cx.Funcno)) : name;
    const std::vector<std::uint32_t>& entries = it->second;
    const bool other = global || entries.size() > 1 || cx.Lcptr[entries[0]].func != cx.Funcno;
    return other ? fmt("%s_X%ld", name, static_cast<long>(cx.Funcno)) : std::string(name);
}

// The text of an operand written with '&': the '&' dropped (an address), or turned
// into '#' (the value of a symbol).
char* addrtext(Context& cx, char* t) {
    if (static_cast<unsigned char>(t[0]) > '&') return t;
    const char* n = t + 1;
    const bool dreg = cx.Opnd[0].cls == OC_DREG;
    bool hash;
    if (is(cx.Mnem, "lea") || is(cx.Mnem, "pea") || cx.Opnd[1].cls == OC_VAR)
        hash = false;
    else if (cx.Dlbuf.has(n))
        hash = dreg;
    else if (cx.Eqbuf.has(n))
        hash = true;
    else if (std::strspn(n, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::strlen(n))
        hash = true;
    else
        hash = dreg;
    if (!hash) return t + 1;
    overwrite(cx, t, '#');
    return t;
}

}  // namespace tavik
