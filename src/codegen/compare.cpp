// Comparisons, the words behind a statement's right operand and the branch mnemonics.
#include "codegen/codegen.h"
#include "context/tables.h"

namespace tavik {

int branchword(Context& cx, char* word) {
    if (word[0] == '{') {
        cx.Braceseen = true;
        cx.L.Brkind = 2;
        return 0;
    }
    if (word[0] != '\0' && word[1] == '\0') {
        switch (word[0]) {
        case 'a': cx.L.Arith = true; return 0;
        case 'b': cx.L.Sizesfx = 1; return 0;
        case 'w': cx.L.Sizesfx = 2; return 0;
        case 'l': cx.L.Sizesfx = 4; return 0;
        case 's': cx.L.Signed = true; return 0;
        default: break;
        }
    }
    if (cx.Lbuf.has(word)) {
        cx.L.Brkind = 1;
        if (!cx.L.Target) cx.L.Target = word;
        return 0;
    }
    return 1;
}

void gencompare(Context& cx) {
    if (cx.Opindex == OP_ASSIGN && cx.L.Brkind == 0) return genassign(cx);
}

const char* branchmnem(const Context&) { return "bra"; }

}  // namespace tavik
