// Comparisons: the words behind a statement's right operand, the compare instruction
// and the conditional branch to a label or around a block.
#include <cstring>

#include "codegen/codegen.h"
#include "context/tables.h"
#include "base/base.h"
#include "operand/operand.h"

namespace tavik {
namespace {


// A test of one bit: btst sets Z when the bit is 0, so "= 1" branches on "!=".
void bittest(Context& cx) {
    if (cx.L.Opindex != OP_ASSIGN && cx.L.Opindex != OP_NE) return seterr(cx, E_OPERAND);
    cx.L.Mnem = "btst";
    classinto(cx, 2, cx.L.Bittext);
    const char* right = cx.L.Right ? cx.L.Right : "";
    if (right[0] != '1' && right[0] != '0') return seterr(cx, E_OPERAND);
    if (right[0] == '1') cx.L.Opindex = cx.L.Opindex == OP_ASSIGN ? OP_NE : OP_ASSIGN;
    Operand& bit = cx.Opnd[2];
    cx.Opnd[1].form = RF_NONE;
    if (cx.Opnd[0].cls == OC_DREG) {
        cx.L.Sizerule = SR_LONG;
        cx.Opnd[0].form = RF_DREG;
        bit.form = bit.cls == OC_IMM ? RF_BIT32 : RF_DREG;
    } else {
        cx.L.Sizerule = SR_BYTE;
        cx.Opnd[0].form = RF_ANY;
        bit.form = bit.cls == OC_IMM ? RF_BIT8 : RF_DREG;
    }
}

// The register that still holds a just-stored call result stands in for the variable.
void substitute(Context& cx) {
    cx.L.Left = cx.res.Resreg ? "a0" : "d0";
    cx.Opnd[0].cls = cx.res.Resreg ? OC_AREG : OC_DREG;
    cx.Opnd[1].size = cx.res.Ressize;
    cx.L.Opndsize = operandsize(cx);  // the size rule reads the register's size
}

}  // namespace

int branchword(Context& cx, std::string_view word) {
    if (word[0] == '{') {
        cx.blk.Braceseen = true;
        cx.L.Brkind = BK_BLOCK;
        return 0;
    }
    if (word.size() == 1) {
        switch (word[0]) {
        case 'a': cx.L.Arith = true; return 0;
        case 's': cx.L.Signed = true; return 0;
        default:
            if (const std::uint8_t n = lettersize(word[0])) {
                cx.L.Sizesfx = n;
                return 0;
            }
            break;
        }
    }
    if (cx.lab.Lbuf.has(word)) {
        cx.L.Brkind = BK_LABEL;
        if (cx.L.Target.empty()) cx.L.Target = word;
        return 0;
    }
    return 1;
}

// Chooses the compare instruction; the first case that fits decides.
void gencompare(Context& cx) {
    const int op = cx.L.Opindex;
    if (op == OP_ASSIGN && cx.L.Brkind == BK_NONE) return genassign(cx);
    if (cx.L.Bittext) return bittest(cx);
    Operand& l = cx.Opnd[0];
    const Operand& r = cx.Opnd[1];
    // The register stands in only for the value just stored whole, read without side effect.
    if (r.value != 0 && holdsresult(cx, cx.L.Left, cx.L.Opsize)) substitute(cx);
    const bool eqne = op == OP_ASSIGN || op == OP_NE;
    if (l.cls == OC_AREG) {
        if (r.cls == OC_IMM && r.value == 0 && eqne && cx.L.Opsize == 4)
            return settle(cx, "", SR_LONG, RF_NONE, RF_NONE, EF_AREGTEST);
        if (cx.L.Opsize == 4 && r.quick) return settle(cx, "cmpa", SR_LONG, RF_AREG, RF_NONE, EF_D7CONST);
        return settle(cx, "cmpa", SR_ADDR, RF_AREG, RF_NONE);
    }
    if (l.cls == OC_POSTINC && r.cls == OC_POSTINC) return settle(cx, "cmpm", SR_OPERAND, RF_POSTINC, RF_POSTINC);
    if (r.cls == OC_IMM || r.cls == OC_EQU) {
        if (r.cls == OC_IMM && r.value == 0 && (eqne || op == OP_LT || op == OP_GE) && l.cls != OC_PCREL &&
            l.cls != OC_IMM) {
            settle(cx, "tst", SR_OPERAND, RF_DATALT, RF_BIT8,
                   op == OP_LT ? EF_TSTLT : op == OP_GE ? EF_TSTGE : EF_PLAIN);
            cx.L.Oneop = true;
            // A long variable is loaded into d7 instead, for the next lines. A narrower
            // one is tested where it is: a variable that d7 still holds stays cached.
            const bool cached = cx.d7.D7varage != 0 && !cx.d7.D7var.empty();
            if (l.cls == OC_VAR && (cx.L.Opsize == 4 || !cached)) {
                cx.d7.D7varage = 1;
                cx.d7.D7var = {};
            }
            return;
        }
        if (cx.L.Opsize == 4 && l.cls == OC_DREG && r.quick)
            return settle(cx, "cmp", SR_LONG, RF_DREG, RF_IMM, EF_D7CONST);
        return settle(cx, "cmpi", SR_OPERAND, RF_DATALT, RF_IMM);
    }
    if (l.cls == OC_DREG) return settle(cx, "cmp", SR_CMPREG, RF_DREG, RF_NONE);
    seterr(cx, E_OPERAND);
}

// The branch that follows a comparison: taken to a label when the comparison holds,
// around a block when it does not.
std::string_view branchmnem(const Context& cx) {
    const Branchrow& row = Branchtab[static_cast<std::size_t>(cx.L.Opindex)];
    Branch b = cx.L.Signed ? row.sgn : row.plain;
    if (cx.L.Emitform == EF_TSTLT) b = Tstlt;
    if (cx.L.Emitform == EF_TSTGE) b = Tstge;
    return cx.L.Brkind == BK_LABEL ? b.label : b.block;
}

}  // namespace tavik
