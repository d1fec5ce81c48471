// The lookups in the fixed tables: directive words by index range, as the main loop,
// the first pass and the emitter search them, and statement operators by exact text.
#include "codegen/codegen.h"
#include "context/tables.h"
#include "support.h"

namespace tavik::test {
namespace {

struct Dircase {
    const char* token;
    unsigned first, last;
    unsigned want;
};

// The word is read while its bytes are '0' or above, lowered by setting bit 0x20.
const Dircase dircases[] = {
    {"DC.W", 0, 55, 0},
    {"dc.b", 0, 5, 0},
    {"ds", 0, 5, 1},
    {"dcb.w", 0, 5, 2},
    {"equ", 0, 5, 3},
    {"EQU", 0, 5, 3},
    {"=", 0, 5, 4},
    {"Include", 0, 9, 7},
    {"INCLUDE", 0, 9, 7},
    {"Section", 0, 9, 8},
    {"include", 0, 5, 5},   // outside the first pass's range
    {"equr", 0, 5, 5},      // a longer word is another word
    {"equr", 0, 55, 32},
    {"set", 0, 5, 5},
    {"set", 0, 55, 36},
    {"bss", 0, 9, 9},
    {"bss", 0, 55, 54},
    {"dc", 1, 9, 9},        // the range starts behind it
    {"dc 1,2", 0, 5, 0},    // the word ends at a blank,
    {"dc\"x\"", 0, 5, 0},   // at a quote,
    {"dc,1", 0, 5, 0},      // at a comma,
    {"dc-1", 0, 5, 0},      // at any other byte below '0'
    {"dcx", 0, 55, 55},
    {"d", 0, 55, 55},
    {"even;", 0, 55, 55},   // ';' is above '0': it belongs to the word
    {"dc\xe9", 0, 55, 55},  // so do bytes from 0x80
    {"", 0, 55, 55},
    {".w", 0, 55, 55},
};

TEST(Finddir, WordsInIndexRanges) {
    for (const Dircase& c : dircases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.token << "\" in [" << c.first << ", " << c.last << ")");
        EXPECT_EQ(finddir(c.token, c.first, c.last), c.want);
    }
}

TEST(Findop, EveryOperatorAtItsIndexAndNothingElse) {
    const char* ops[] = {"=",  "!=", ">=", "<=", ">",  "<",  "+=", "-=", "--",
                         "++", "&=", "|=", "^=", "<<", ">>", "*=", "/="};
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(ops[i]);
        EXPECT_EQ(findop(ops[i]), i);
    }
    for (const char* t : {"=5", "==", "+", "-", "", "= ", "=>", "<>", "+=5", "d0+=5", "%="}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(findop(t), -1);
    }
}

}  // namespace
}  // namespace tavik::test
