// The fixed tables of the translator that are plain data: directive words, error
// messages, selector values, size letters, branch mnemonics. Searched in index
// order; the order is part of each table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "context/codes.h"

namespace tavik {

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
static_assert(Dirtab[DIR_DC] == "dc" && Dirtab[DIR_DS] == "ds" && Dirtab[DIR_DCB] == "dcb");
static_assert(Dirtab[DIR_EQU] == "equ" && Dirtab[DIR_SET] == "=" && Dirtab[DIR_INCLUDE] == "include");
static_assert(Dirtab[DIR_FIRSTPASS] == "xref" && Dirtab[DIR_LOOPEND] == "macro");  // the ends of two searched ranges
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

// The messages of the run itself, each a format for its arguments; the position is the code.
inline constexpr std::array<const char*, 15> Msgtab = {
    "",                                                            // MS_SILENT: said already
    "\nNo source file specified\n\nUsage: tavik sourcefile.ext\n",   // MS_USAGE
    "Out of memory\n",                                             // MS_MEMORY
    "malloc( %s ) Failed\n",                                       // MS_MALLOC: the buffer
    "getsize() _open( %s ) failed: %s\n",                          // MS_GETSIZE: path, why
    "_open( %s ) failed: %s\n",                                    // MS_OPEN: path, why
    "getfile() _read() failed\n",                                  // MS_READ
    "_write( %s ) Failed\n",                                       // MS_WRITE: path
    "failed to open include file %s\n",                            // MS_NOINCLUDE: name
    "The output file %s would replace the source\n",               // MS_SAMESOURCE
    "The output file %s would replace the include file %s\n",      // MS_SAMEINCLUDE
    "The output file %s would replace the system-call table %s\n", // MS_SAMEFUNCS
    "The system-call table %s is empty\n",                         // MS_FUNCSEMPTY
    "%s: line %zu has no NUL after its name\n",                    // MS_FUNCSNUL
    "%s: line %zu is out of order\n",                              // MS_FUNCSORDER
};
static_assert(Msgtab.size() == MS_FUNCSORDER + 1);

// Selector codes of the system-call table and the values they push.
struct Selector {
    int code;
    int value;
};
inline constexpr std::array<Selector, 3> Seltab = {{{160, 2304}, {161, 2305}, {162, 2307}}};

// The size letters of suffixes and branch words: ".b" is one byte, ".w" two, ".l" four.
struct Sizeletter {
    char letter;
    std::uint8_t size;
};
inline constexpr std::array<Sizeletter, 3> Sizetab = {{{'b', 1}, {'w', 2}, {'l', 4}}};

// The size a letter names, 0 for any other byte.
constexpr std::uint8_t lettersize(char c) {
    for (const Sizeletter& s : Sizetab)
        if (s.letter == c) return s.size;
    return 0;
}

// The letter of a size, other for a size without one.
constexpr char sizechar(int size, char other) {
    for (const Sizeletter& s : Sizetab)
        if (s.size == size) return s.letter;
    return other;
}

// The conditional branch of each comparison operator (in operator order): taken to
// a label when the comparison holds, around a block when it does not.
struct Branch {
    std::string_view label, block;
};
struct Branchrow {
    Branch plain, sgn;  // unsigned, and with the word s
};
inline constexpr std::array<Branchrow, 6> Branchtab = {{
    {{"beq", "bne"}, {"beq", "bne"}},  // =
    {{"bne", "beq"}, {"bne", "beq"}},  // !=
    {{"bcc", "bcs"}, {"bge", "blt"}},  // >=
    {{"bls", "bhi"}, {"ble", "bgt"}},  // <=
    {{"bhi", "bls"}, {"bgt", "ble"}},  // >
    {{"bcs", "bcc"}, {"blt", "bge"}},  // <
}};
// After tst, "<" and ">=" against 0 test the sign alone.
inline constexpr Branch Tstlt = {"bmi", "bpl"}, Tstge = {"bpl", "bmi"};

unsigned finddir(const char* t, unsigned first, unsigned last);

}  // namespace tavik
