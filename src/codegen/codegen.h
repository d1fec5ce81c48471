// Statement code generation: the generators of the operators, the emitter, the
// operand-form check, the operation-size rule and the operand writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "context/context.h"

namespace tavik {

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

// compare.cpp
int branchword(Context& cx, char* word);
void gencompare(Context& cx);
const char* branchmnem(const Context& cx);

// opwriter.cpp
// The outcome columns of a generator's rule, set in one place so every rule reads alike.
void settle(Context& cx, std::string_view mnem, Sr rule, Rf left, Rf right, Ef form = EF_PLAIN);
bool checkforms(const Context& cx);
std::int8_t opsize(const Context& cx);
void putoperands(Context& cx);
std::string localname(const Context& cx, const char* name);
// A variable slot written by name: "(a5)" or "(a6)" behind the name it bears.
std::string varref(const Context& cx, const Operand& o, const char* name);
// The declared size of the variable a slot names.
std::uint8_t entrysize(const Context& cx, const Operand& o);
// Whether a constant fits an operation or argument of size bytes (either signedness).
bool fitsize(std::int64_t v, int size);
// The low-order end of a variable read or written narrower than it is (big-endian).
std::string lowend(const Context& cx, const Operand& o, int size);
// Whether the statement compares (and so only reads its left operand).
bool comparison(const Context& cx);
// "l", "w" or "b" for the operation size.
const char* sizeletter(const Context& cx);
// A constant slot's value with its sign: a '-' constant may keep its magnitude.
std::int64_t constval(const Operand& o);
char* addrtext(Context& cx, char* t);

}  // namespace tavik
