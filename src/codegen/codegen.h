// Statement code generation: the generators of the operators, the emitter, the
// operand-form check, the operation-size rule and the operand writer.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/base.h"
#include "context/context.h"
#include "context/tables.h"
#include "decl/decl.h"

namespace tavik {

// An operand's text where it stands; a short one (a register, "-(a7)"), the most
// common, is measured without a call.
inline std::string_view textat(const char* t) {
    for (std::size_t n = 0; n < 6; ++n)
        if (t[n] == '\0') return {t, n};
    return t;
}

// One operand of an instruction: the slot that describes it and the text it was
// written as (no text: no such operand).
struct Opref {
    const Operand* slot = nullptr;
    const char* text = nullptr;
};

// An operand's text as outcat writes it, in two parts ("x_X2" "(a6)", "-8" "(a6)").
struct Reftext {
    Piece a;
    std::string_view b = "";
};

// One instruction for the operand writer: what a statement settled, or a push.
struct Instr {
    std::string_view mnem;
    std::int8_t size = 0;     // the operation size: 1, 2 or 4; anything else writes no suffix
    Opref dest, src, bit;     // bit: the bit number of btst
    std::string_view immsfx;  // written behind a numeric operand: "" or ".w"
    bool oneop = false;       // the destination alone (clr, tst, the quick add of ++)
    bool count = false;       // "#1," before that one operand (++ and --)
    bool srconly = false;     // the source alone (pea)
    bool addrword = false;    // a long quick add or subtract on an address register is ".w"
    bool reads = false;       // the destination is only read (a comparison)
    bool incall = false;      // a call's push: a string is written by its pc-relative label
    std::int64_t strno = 0;   // the pool entry of a string operand
};

// emit.cpp
void emit(Context& cx);
// A line written through, first its first word (the instruction, or a directive).
void passthru(Context& cx, std::string_view first);
// The label column and the indent of a statement line.
void labelfield(Context& cx);
// The d7 variable cache ends.
inline void endvarcache(Context& cx) {
    cx.d7.D7varage = 0;
    cx.d7.D7var = {};
}
// Nothing about d7 is known any more: both d7 caches end.
inline void endcaches(Context& cx) {
    cx.d7.D7const = false;
    endvarcache(cx);
}
void genassign(Context& cx);
// Whether the result register still holds what the last call's result store wrote
// into the operand named text, read at size: the store, on the line before, wrote
// it whole and at that size, and a0 only into a long.
bool storedin(const Context& cx, const char* text, int size);  // the rest of the test
inline bool holdsresult(const Context& cx, const char* text, int size) {
    return cx.res.Resage == 2 && !cx.res.Resname.empty() && text && storedin(cx, text, size);
}

// arith.cpp
void genaddsub(Context& cx);
void genandor(Context& cx);
void geneor(Context& cx);
void genshift(Context& cx);
void genmul(Context& cx);
void gendiv(Context& cx);
void arithseq(Context& cx);  // the shift, lea and multiply sequences
bool planmul(std::uint32_t k, std::uint8_t& shift, bool& add, std::uint32_t& count);

// blocks.cpp: blocks and function frames
void newblock(Context& cx);
void putprologue(Context& cx);  // the function's link, and its movem when it saves registers
// Writes the function's prologue when it is still due.
inline void prologue(Context& cx) {
    if (cx.fn.Infunc && !cx.fn.Prologued) putprologue(cx);
}
void blockend(Context& cx);  // a '}' after blanks
void funcend(Context& cx);   // a '}' in column 1
void putconsts(Context& cx); // the string constants not yet written
// The lines of the pool entries from pos up to upto, the text of entry j being textof(j);
// pos goes on to upto.
void putconsts(Context& cx, std::size_t& pos, std::size_t upto,
               const std::function<std::string_view(std::size_t)>& textof);

// call.cpp: calls and function heads
void callfunc(Context& cx, char* text, char* open);

// compare.cpp
int branchword(Context& cx, std::string_view word);  // a word the scanner ended
void gencompare(Context& cx);
std::string_view branchmnem(const Context& cx);

// opwriter.cpp
// The outcome columns of a generator's rule, set in one place so every rule reads alike.
inline void settle(Context& cx, std::string_view mnem, Sr rule, Rf left, Rf right, Ef form = EF_PLAIN) {
    cx.L.Mnem = mnem;
    cx.L.Sizerule = rule;
    cx.Opnd[0].form = left;
    cx.Opnd[1].form = right;
    cx.L.Emitform = form;
}
bool checkforms(const Context& cx);
// The size the operands give an operation, a suffix first, or OS_NOSIZE; and the
// operation's size from it by the size rule settled (inline: every statement asks
// the first as it is read, and the emitter's checks apply the second to it and test
// its outcome at once).
inline int operandsize(const Context& cx) {
    if (cx.L.Sizesfx) return cx.L.Sizesfx;
    const Operand& l = cx.Opnd[0];
    const Operand& r = cx.Opnd[1];
    const int s0 = l.size, s1 = r.size;
    int b;
    if (s0 == 0 && s1 == 0) return OS_NOSIZE;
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
    return b;
}
inline std::int8_t opsize(const Context& cx, int b) {
    if (cx.L.Sizerule == SR_LONG) return 4;
    if (cx.L.Sizerule == SR_WORD) return 2;
    if (cx.L.Sizerule == SR_BYTE) return 1;
    if (b == OS_NOSIZE || cx.L.Sizerule == SR_OPERAND || b == 4 || b == 2) return static_cast<std::int8_t>(b);
    if (cx.L.Sizerule == SR_ADDR || (cx.L.Sizerule == SR_QUICK && cx.Opnd[0].cls == OC_AREG) ||
        (cx.L.Sizerule == SR_CMPREG && cx.Opnd[1].cls == OC_AREG))
        return OS_ILLEGAL;
    return 1;
}
void putoperands(Context& cx, const Instr& in);
// A variable slot written by name: "(a5)" or "(a6)" behind the name it bears.
Reftext varref(const Context& cx, const Operand& o, std::string_view name);
// The declared size of the variable a slot names.
inline std::uint8_t entrysize(const Context& cx, const Operand& o) { return varentry(cx, o.varbase, o.varidx).size; }
// A constant written as an immediate: a '$' constant without '#' is an absolute address.
inline bool immediate(const Operand& o) { return o.cls == OC_IMM && (o.imm.empty() || o.imm[0] != '$'); }
// A constant slot's value with its sign: a '-' constant may keep its magnitude.
inline std::int64_t constval(const Operand& o) {
    if (o.neg && o.value > 0) return -static_cast<std::int64_t>(static_cast<std::uint32_t>(o.value));
    return o.value;
}
// Whether an operand fits an operation or argument of size bytes: an immediate within
// the size read either signed or unsigned; anything else fits.
inline bool fits(const Operand& o, int size) {
    if (!immediate(o)) return true;  // a '$' address is read, whatever its number
    const std::int64_t v = constval(o);
    if (size == 1) return v >= -128 && v <= 255;
    if (size == 2) return v >= -32768 && v <= 65535;
    return true;
}
// Whether an operand's text would reach the output with a '&' or a '#' it cannot bear:
// an address whose name begins with another '&' or a '#', an address written behind
// '#', or an '&' before a number that makes no address ("&12(a0)").
inline bool keepsamp(const Operand& o, const char* t) {
    if (!t) return false;
    const char* p = t[0] == '#' ? t + 1 : t;
    if (p[0] != '&') return false;
    if (o.amp) return p != t || p[1] == '&' || p[1] == '#';
    return o.cls != OC_IMM;
}
// The low-order end of a variable read or written narrower than it is (big-endian).
Reftext lowend(const Context& cx, const Operand& o, int size);
// Whether the statement compares (and so only reads its left operand).
inline bool comparison(const Context& cx);
// 'l', 'w' or 'b' for the operation size.
char sizeletter(const Context& cx);
// The text of an operand written with '&': the name behind it, to be written with a
// '#' in place of the '&' (the value of a symbol: hash set) or without it (an address).
const char* addrtext(const Context& cx, const Instr& in, const char* t, bool& hash);

// The statement operators; the position is the operator's index.
using Gen = void (*)(Context&);
struct Opdef {
    std::string_view text;
    Gen gen;
};

inline constexpr std::array<Opdef, 17> Optab = {{
    {"=", gencompare},  {"!=", gencompare}, {">=", gencompare}, {"<=", gencompare},
    {">", gencompare},  {"<", gencompare},  {"+=", genaddsub},  {"-=", genaddsub},
    {"--", genaddsub},  {"++", genaddsub},  {"&=", genandor},   {"|=", genandor},
    {"^=", geneor},     {"<<", genshift},   {">>", genshift},   {"*=", genmul},
    {"/=", gendiv},
}};
inline constexpr int OP_ASSIGN = 0, OP_NE = 1, OP_GE = 2, OP_LE = 3, OP_GT = 4, OP_LT = 5;
inline constexpr int OP_ADD = 6, OP_SUB = 7, OP_DEC = 8, OP_INC = 9;
inline constexpr int OP_AND = 10, OP_OR = 11, OP_EOR = 12, OP_SHL = 13, OP_SHR = 14;
inline constexpr int OP_MUL = 15, OP_DIV = 16;
inline constexpr int OP_LASTCMP = OP_LT;
static_assert(Optab[OP_ASSIGN].text == "=" && Optab[OP_NE].text == "!=" && Optab[OP_GE].text == ">=");
static_assert(Optab[OP_LE].text == "<=" && Optab[OP_GT].text == ">" && Optab[OP_LT].text == "<");
static_assert(Optab[OP_ADD].text == "+=" && Optab[OP_SUB].text == "-=");
static_assert(Optab[OP_DEC].text == "--" && Optab[OP_INC].text == "++");
static_assert(Optab[OP_AND].text == "&=" && Optab[OP_OR].text == "|=" && Optab[OP_EOR].text == "^=");
static_assert(Optab[OP_SHL].text == "<<" && Optab[OP_SHR].text == ">>");
static_assert(Optab[OP_MUL].text == "*=" && Optab[OP_DIV].text == "/=" && Optab.size() == OP_DIV + 1);
static_assert(OP_LASTCMP == OP_LT);

static_assert(Branchtab.size() == OP_LASTCMP + 1);  // a branch for every comparison
// The operator that t is, or -1.
inline int findop(std::string_view t) {
    if (t.empty() || t.size() > 2) return -1;  // every operator is one or two bytes
    for (int i = 0; i < static_cast<int>(Optab.size()); ++i)
        if (Optab[i].text == t) return i;
    return -1;
}
inline int findop(const char* t) {
    const std::size_t n = t[0] == '\0' ? 0 : t[1] == '\0' ? 1 : t[2] == '\0' ? 2 : 3;
    return findop(std::string_view(t, n));
}

inline bool comparison(const Context& cx) {
    return (cx.L.Opindex >= OP_NE && cx.L.Opindex <= OP_LASTCMP) ||
           (cx.L.Opindex == OP_ASSIGN && cx.L.Brkind != BK_NONE);
}

}  // namespace tavik
