// The code numbers shared by every subsystem: operand classes, required forms,
// size rules, emission forms and error codes. The values are fixed, gaps included.
#pragma once

#include <cstdint>

namespace tavik {

enum Oc : std::uint8_t {  // operand classes; 11 is never produced
    OC_IMM = 0, OC_AREG = 1, OC_DREG = 2, OC_POSTINC = 3, OC_PCREL = 4,
    OC_VAR = 5, OC_SYMBOL = 6, OC_ABSADDR = 7, OC_MEMORY = 8,
    OC_DATALABEL = 9, OC_STRING = 10, OC_EQU = 12, OC_PREDEC = 13,
};

enum Rf : std::uint8_t {  // required operand forms
    RF_NONE = 0, RF_DATALT = 1, RF_ALT = 2, RF_MEMALT = 3, RF_DATA = 4, RF_ANY = 5,
    RF_AREG = 6, RF_DREG = 7, RF_POSTINC = 8, RF_MOVEQ = 9, RF_IMM = 10, RF_Q8 = 11,
    RF_ONE = 12, RF_BIT32 = 13, RF_BIT8 = 14, RF_SHIFT = 15,
};

enum Sr : std::uint8_t {  // size rules
    SR_OPERAND = 0, SR_QUICK = 1, SR_CMPREG = 2, SR_ADDR = 3,
    SR_LONG = 4, SR_WORD = 5, SR_BYTE = 6,
};

enum Ef : std::uint8_t {  // emission forms
    EF_PLAIN = 0, EF_CLRAREG = 1, EF_D7CONST = 2, EF_SHIFTSEQ = 3, EF_LEADISP = 4,
    EF_LEAABS = 5, EF_MULSHIFT = 6, EF_ADDROF = 16, EF_AREGTEST = 17,
    EF_TSTLT = 18, EF_TSTGE = 19,
};

enum Err : std::uint8_t {  // source errors
    E_NONE = 0, E_ARG = 1, E_OPERAND = 2, E_SIZE = 3, E_NOSIZE = 4, E_BRACE = 5,
    E_NOFUNC = 6, E_ARGCOUNT = 7, E_STRING = 8, E_LATEDECL = 9,
};

enum Msg : std::uint8_t {  // messages of the run itself: file failures and stops
    MS_SILENT, MS_USAGE, MS_MEMORY, MS_MALLOC, MS_GETSIZE, MS_OPEN, MS_READ, MS_WRITE,
    MS_NOINCLUDE, MS_SAMESOURCE, MS_SAMEINCLUDE, MS_SAMEFUNCS, MS_FUNCSEMPTY, MS_FUNCSNUL,
    MS_FUNCSORDER,
};

// The token slots of a line, in Tok.
enum Tk : std::uint8_t {
    TK_LABEL = 0,  // the column-1 word or a label written after blanks
    TK_FIRST = 1,  // the first word of the instruction field: the mnemonic or first operand
    TK_OP = 2,     // the operator of a statement, or the operand field of an instruction
    TK_RIGHT = 3,  // the right operand of a statement
    TK_WORD = 4,   // the first of the words behind it (4 to 7)
};

// The fields of a call's signature, Sig: the numbers of its table line.
enum Sigfield : std::uint8_t {
    SIG_RESULT = 0,  // the result: its size, plus 128 for an address in a0
    SIG_NUMBER = 1,  // the call number behind trap #15
    SIG_ARGS = 2,    // the size of each argument from here on (a selector code first)
};

enum Bk : std::uint8_t { BK_NONE = 0, BK_LABEL = 1, BK_BLOCK = 2 };  // where a comparison branches
enum Vb : std::uint8_t { VB_NONE = 0, VB_A5 = 1, VB_A6 = 3 };        // where a variable lies

// Operation sizes that are no size: refused, and not known at all.
inline constexpr std::int8_t OS_ILLEGAL = 0, OS_NOSIZE = -1;

}  // namespace tavik
