// The fixed tables of the translator: operators, directive words, error messages,
// selector values. Searched in index order; the order is part of each table.
#pragma once

#include <array>
#include <string_view>

#include "codegen/codegen.h"

namespace tavik {

using Gen = void (*)(Context&);
struct Opdef {
    std::string_view text;
    Gen gen;
};

// Statement operators; the position is the operator's index.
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
static_assert(Optab[OP_DEC].text == "--" && Optab[OP_INC].text == "++");
static_assert(Optab[OP_LASTCMP].text == "<" && Optab[OP_ADD].text == "+=");
static_assert(Optab[OP_DIV].text == "/=" && Optab[OP_SHL].text == "<<");

// Directive words. Callers search index ranges, so the order is part of the table.
inline constexpr std::array<std::string_view, 55> Dirtab = {
    /*  0 */ "dc", "ds", "dcb", "equ", "=", "xref", "xdef", "include", "section", "macro",
    /* 10 */ "endm", "far", "near", "res", "appl", "align", "even", "cnop", "endc", "endif",
    /* 20 */ "ifd", "ifnd", "ifc", "ifnc", "ifeq", "ifne", "ifgt", "ifge", "iflt", "ifle",
    /* 30 */ "org", "rorg", "equr", "csect", "reg", "freg", "set", "public", "rs", "rsset",
    /* 40 */ "rsreset", "incdir", "incbin", "if", "else", "list", "nolist", "machine", "fpu",
    /* 49 */ "pmmu", "cseg", "dseg", "code", "data", "bss",
};
inline constexpr unsigned DIR_DC = 0, DIR_DS = 1, DIR_DCB = 2, DIR_EQU = 3, DIR_SET = 4;
inline constexpr unsigned DIR_INCLUDE = 7, DIR_LOOPEND = 9, DIR_FIRSTPASS = 5;
static_assert(Dirtab[DIR_INCLUDE] == "include" && Dirtab[DIR_EQU] == "equ");
static_assert(Dirtab[DIR_SET] == "=" && Dirtab[DIR_DCB] == "dcb");
static_assert(Dirtab[54] == "bss");

// Messages of the source errors; the position is the code.
inline constexpr std::array<std::string_view, 10> Errmsg = {
    "",
    "Illegal argument / Label not found\n",          // E_ARG
    "Illegal operand\n",                             // E_OPERAND
    "Illegal size\n",                                // E_SIZE
    "Needs size argument\n",                         // E_NOSIZE
    "Brace mismatch\n",                              // E_BRACE
    "Function not found\n",                          // E_NOFUNC
    "Function argument count incorrect\n",           // E_ARGCOUNT
    "Unterminated string\n",                         // E_STRING
    "Declaration after the function body began\n",   // E_LATEDECL
};
static_assert(Errmsg.size() == E_LATEDECL + 1);

// Selector codes of the system-call table and the values they push.
struct Selector {
    int code;
    int value;
};
inline constexpr std::array<Selector, 3> Seltab = {{{160, 2304}, {161, 2305}, {162, 2307}}};

int findop(const char* t);
unsigned finddir(const char* t, unsigned first, unsigned last);

}  // namespace tavik
