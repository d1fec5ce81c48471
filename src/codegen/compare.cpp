// Comparisons, their branch words and the branch mnemonics.
#include "codegen/codegen.h"

namespace tavik {

int branchword(Context& cx, char* word) {
    if (word[0] == '{') {
        cx.Braceseen = true;
        cx.L.Brkind = 2;
        return 0;
    }
    if (cx.Lbuf.has(word)) {
        cx.L.Brkind = 1;
        if (!cx.L.Target) cx.L.Target = word;
        return 0;
    }
    return 1;
}

void gencompare(Context& cx) {
    if (cx.Opindex == 0 && cx.L.Brkind == 0) genassign(cx);
}

}  // namespace tavik
