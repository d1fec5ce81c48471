// Statement code generation: the generators of the operators, the emitter, the
// operand-form check, the operation-size rule and the operand writer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/base.h"
#include "context/context.h"
#include "context/tables.h"

namespace tavik {

// One operand of an instruction: the slot that describes it and the text it was
// written as (no text: no such operand).
struct Opref {
    const Operand* slot = nullptr;
    const char* text = nullptr;
};

// An operand's text as outcat writes it, in up to three parts ("x_X2" "(a6)", "-" "8" "(a6)").
struct Reftext {
    Piece a, b = "", c = "";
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
// The label column and the indent of a statement line.
void labelfield(Context& cx);
// Nothing about d7 is known any more: both d7 caches end.
void endcaches(Context& cx);
void endvarcache(Context& cx);  // the d7 variable cache alone
void genassign(Context& cx);
// Whether the result register still holds what the last call's result store wrote
// into the operand named text, read at size: the store, on the line before, wrote
// it whole and at that size, and a0 only into a long.
bool holdsresult(const Context& cx, const char* text, int size);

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
void mklabel(Context& cx, std::uint32_t n);
void prologue(Context& cx);  // writes the function's prologue when it is still due
void blockend(Context& cx);  // a '}' after blanks
void funcend(Context& cx);   // a '}' in column 1
void putconsts(Context& cx); // the string constants not yet written

// call.cpp: calls and function heads
void callfunc(Context& cx, char* text);

// compare.cpp
int branchword(Context& cx, char* word);
void gencompare(Context& cx);
std::string_view branchmnem(const Context& cx);

// opwriter.cpp
// The outcome columns of a generator's rule, set in one place so every rule reads alike.
void settle(Context& cx, std::string_view mnem, Sr rule, Rf left, Rf right, Ef form = EF_PLAIN);
bool checkforms(const Context& cx);
std::int8_t opsize(const Context& cx);
void putoperands(Context& cx, const Instr& in);
// A variable slot written by name: "(a5)" or "(a6)" behind the name it bears.
Reftext varref(const Context& cx, const Operand& o, std::string_view name);
// The declared size of the variable a slot names.
std::uint8_t entrysize(const Context& cx, const Operand& o);
// A constant written as an immediate: a '$' constant without '#' is an absolute address.
bool immediate(const Operand& o);
// Whether an operand fits an operation or argument of size bytes: an immediate within
// the size read either signed or unsigned; anything else fits.
bool fits(const Operand& o, int size);
// Whether an operand's text would reach the output with a '&' or a '#' it cannot bear.
bool keepsamp(const Operand& o, const char* t);
// The low-order end of a variable read or written narrower than it is (big-endian).
Reftext lowend(const Context& cx, const Operand& o, int size);
// Whether the statement compares (and so only reads its left operand).
bool comparison(const Context& cx);
// 'l', 'w' or 'b' for the operation size.
char sizeletter(const Context& cx);
// A constant slot's value with its sign: a '-' constant may keep its magnitude.
std::int64_t constval(const Operand& o);
// The text of an operand written with '&': the name behind it, to be written with a
// '#' in place of the '&' (the value of a symbol: hash set) or without it (an address).
const char* addrtext(const Context& cx, const Instr& in, const char* t, bool& hash);

// optab.cpp: the statement operators; the position is the operator's index.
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
int findop(const char* t);
int findop(std::string_view t);

}  // namespace tavik
