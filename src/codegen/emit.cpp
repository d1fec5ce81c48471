// The emitter: writes a line's label, its instruction or instruction sequence, the
// branch of a comparison, the trailing comment and the line end; plain instructions
// and directives are written through from the source. It also keeps the two d7
// caches: d7 is the scratch register of generated code, so a constant or a variable
// it still holds need not be loaded again.
#include <cstring>

#include "codegen/codegen.h"
#include "context/tables.h"
#include "base/base.h"
#include "decl/decl.h"

namespace tavik {
namespace {


// The instruction a statement settled, from its slots and operand texts.
Instr lineinstr(const Context& cx) {
    return {.mnem = cx.L.Mnem,
            .size = cx.L.Opsize,
            .dest = {&cx.Opnd[0], cx.L.Left},
            .src = {&cx.Opnd[1], cx.L.Right},
            .bit = {&cx.Opnd[2], cx.L.Bittext},
            .immsfx = cx.L.Immsfx,
            .oneop = cx.L.Oneop,
            .count = cx.L.Opindex == OP_INC || cx.L.Opindex == OP_DEC,
            .srconly = cx.L.Srconly,
            .addrword = cx.L.Addrword,
            .reads = comparison(cx),
            .incall = cx.L.Incall,
            .strno = cx.pool.Strno};
}

// A variable slot by its output name, any other slot by its text.
Reftext dest(const Context& cx, int s, const char* t) {
    const Operand& o = cx.Opnd[static_cast<std::size_t>(s)];
    if (o.cls != OC_VAR) return {textat(t)};
    return varref(cx, o, t);
}

// The label column; the length written, 0 when the instruction starts a line of its own.
// Inline: left to itself, g++ calls it from every line's emit once it has three callers.
inline std::size_t putlabel(Context& cx) {
    if (!cx.Tok[TK_LABEL]) return 0;
    const std::string_view label = cx.L.Labtext.empty() ? std::string_view(cx.Tok[TK_LABEL]) : cx.L.Labtext;
    outstr(cx, label);
    if (label.size() > 15 && cx.Tok[TK_FIRST] && finddir(cx.Tok[TK_FIRST], 0, Dirtab.size()) == Dirtab.size()) {
        outstr(cx, "\r\n");
        return 0;
    }
    return label.size();
}

// The indent to the instruction column behind a label of n bytes: two tabs, one
// behind a label that passes the first tab stop. Each a text of its own, whose
// length the append knows.
void indent(Context& cx, std::size_t n) {
    if (n < 8)
        outstr(cx, "\t\t");
    else
        outstr(cx, "\t");
}

// An instruction or directive: the mnemonic, then the operand field as it stands.
void plainline(Context& cx, std::string_view first) {
    endcaches(cx);
    outstr(cx, first);
    if (!cx.Tok[TK_OP]) {
        outstr(cx, "\r\n");
    } else {
        outstr(cx, "\t");
        putback(cx);
        char* lf = lineend(cx.Tok[TK_OP]);
        outstr(cx, std::string_view(cx.Tok[TK_OP], static_cast<std::size_t>(lf + 1 - cx.Tok[TK_OP])));
        cx.Srcpos = lf + 1;
        cx.L.Eol = true;
    }
    flushcheck(cx);
}

// Whether the test of a just-stored call result may be left out: the store's move
// set the flags of that value at that size (movea sets none); a bit test reads one
// bit, which no move's flags tell.
bool storeflags(const Context& cx) {
    if (cx.res.Rescls == OC_AREG || cx.res.Ressize != cx.L.Opsize || cx.L.Bittext) return false;
    return is(cx.L.Left, cx.res.Resname) || (is(cx.L.Left, "d0") && !cx.res.Resreg);
}

bool pcform(Oc c) { return c == OC_DATALABEL || c == OC_SYMBOL; }

// Whether a variable would be read or written at a size between its own and the one
// a suffix gave it ("x.l = bb w" for a byte bb): its low-order end would then begin
// below the variable.
bool belowvar(const Context& cx, const Operand& o) {
    return o.cls == OC_VAR && o.size > cx.L.Opsize && cx.L.Opsize > entrysize(cx, o);
}

// What the 68000 cannot encode or the statement cannot mean, found before anything
// is written: the code of the refusal, or E_NONE.
Err refusal(const Context& cx) {
    const Operand& l = cx.Opnd[0];
    const Operand& r = cx.Opnd[1];
    if (cx.L.Brkind != BK_NONE && cx.L.Opindex > OP_LASTCMP) return E_ARG;  // nothing to branch on
    if (cx.L.Bittext && cx.L.Mnem != "btst") return E_OPERAND;
    if (keepsamp(l, cx.L.Left) || keepsamp(r, cx.L.Right)) return E_OPERAND;
    if (pcform(l.cls) && !l.amp) {
        const bool writesdest = !cx.L.Srconly && !cx.L.Bittext && !comparison(cx);
        const bool testsdest = cx.L.Mnem == "tst" || cx.L.Mnem == "cmpi";
        if (writesdest || testsdest) return E_OPERAND;
    }
    if (cx.L.Emitform == EF_D7CONST && is(cx.L.Left, "d7")) return E_OPERAND;
    if (r.amp && (cx.L.Opsize != 4 || (cx.L.Sizesfx != 0 && cx.L.Sizesfx != 4) || (l.size != 0 && l.size != 4)))
        return E_SIZE;
    const bool byteop = cx.L.Opsize == 1 || cx.L.Sizesfx == 1;
    if (byteop && (l.cls == OC_AREG || r.cls == OC_AREG)) return E_SIZE;
    if (!cx.L.Srconly && cx.L.Emitform != EF_LEAABS && !fits(r, cx.L.Opsize)) return E_SIZE;
    if (belowvar(cx, l) || belowvar(cx, r)) return E_SIZE;
    return E_NONE;
}

// The checks before a statement's instruction; false when nothing more is written.
bool checks(Context& cx) {
    if (!checkforms(cx)) seterr(cx, E_OPERAND);
    cx.L.Opsize = opsize(cx, cx.L.Opndsize);  // the operands as the statement classified them
    if (cx.L.Opsize == OS_ILLEGAL) seterr(cx, E_SIZE);
    if (cx.L.Opsize == OS_NOSIZE) seterr(cx, E_NOSIZE);
    if (cx.L.Errcode) return false;
    if (const Err e = refusal(cx); e != E_NONE) seterr(cx, e);
    return cx.L.Errcode == E_NONE;
}

// A long operation with a quick constant, through d7, which keeps the constant.
void d7const(Context& cx) {
    endvarcache(cx);
    const Operand& r = cx.Opnd[1];
    const Reftext to = dest(cx, 0, cx.L.Left);
    if (cx.d7.D7const && cx.d7.D7value == r.value) {
        outcat(cx, cx.L.Mnem, '.', sizeletter(cx), "\td7,", to.a, to.b);
    } else {
        outcat(cx, "moveq\t", r.imm, ",d7\r\n\t\t", cx.L.Mnem, ".l\td7,", to.a, to.b);
        cx.d7.D7const = true;
        cx.d7.D7value = r.value;
    }
}

// left = &operand: lea into an address register, else through the stack.
void addrof(Context& cx) {
    const Operand& r = cx.Opnd[1];
    const char* name = cx.L.Right + 1;
    Reftext from{name};
    if (r.cls == OC_VAR)
        from = varref(cx, r, name);
    else if (r.cls == OC_DATALABEL)
        from.b = "(pc)";
    if (cx.Opnd[0].cls == OC_AREG) return outcat(cx, "lea\t\t", from.a, from.b, ',', textat(cx.L.Left), "\r\n");
    const Reftext to = dest(cx, 0, cx.L.Left);
    outcat(cx, "pea\t\t", from.a, from.b, "\r\n\t\tmove.l\t(a7)+,", to.a, to.b, "\r\n");
}

// The statement's instruction or sequence; true when a branch may follow.
bool instruction(Context& cx) {
    if (cx.d7.D7varage != 0 && !comparison(cx) && is(cx.L.Left, cx.d7.D7var)) endvarcache(cx);
    if (is(cx.L.Left, "d7") && !comparison(cx)) endcaches(cx);  // the statement rewrites d7
    const Operand& r = cx.Opnd[1];
    switch (cx.L.Emitform) {
    case EF_CLRAREG: {
        const std::string_view reg = textat(cx.L.Left);
        outcat(cx, "sub.l\t", reg, ',', reg, "\r\n");
        return false;
    }
    case EF_D7CONST:
        d7const(cx);
        if (cx.L.Brkind != BK_NONE) return true;
        outstr(cx, "\r\n");
        return false;
    case EF_SHIFTSEQ:
    case EF_LEADISP:
    case EF_MULSHIFT:
        arithseq(cx);
        return false;
    case EF_LEAABS: {
        const std::string_view imm = r.imm;
        const bool hash = !imm.empty() && imm[0] == '#';
        outcat(cx, cx.L.Mnem, "\t\t", imm.substr(hash ? 1 : 0), cx.L.Immsfx, ',', textat(cx.L.Left), "\r\n");
        return false;
    }
    default:
        break;
    }
    if (cx.d7.D7varage == 1 && cx.L.Opsize == 4 && cx.Opnd[0].cls == OC_VAR && comparison(cx)) {
        const Reftext from = dest(cx, 0, cx.L.Left);
        outcat(cx, "move.l\t", from.a, from.b, ",d7");
        cx.d7.D7var = cx.L.Left;
        cx.d7.D7const = false;
    } else if (cx.L.Emitform == EF_AREGTEST) {
        outcat(cx, "move.l\t", textat(cx.L.Left), ",d7");
        endcaches(cx);
    } else if (cx.L.Emitform == EF_ADDROF) {
        addrof(cx);
    } else {
        putoperands(cx, lineinstr(cx));
    }
    return true;
}

// The conditional branch of a comparison, to its label or around its new block, on a
// line of its own behind sep.
void branch(Context& cx, std::string_view sep) {
    if (cx.L.Opindex <= OP_LASTCMP) cx.L.Mnem = branchmnem(cx);
    if (cx.L.Brkind == BK_BLOCK) {
        newblock(cx);
        const std::uint32_t label = cx.blk.Blkstack[static_cast<std::size_t>(cx.blk.Blklevel)];
        outcat(cx, sep, cx.L.Mnem, "\t\t_l", labelno(cx, label), "\r\n");  // "_l%u"
    } else {
        outcat(cx, sep, cx.L.Mnem, "\t\t", cx.L.Target, "\r\n");
    }
    cx.res.Resname = {};
}

// A ';' comment behind a statement, on the line of its last instruction.
void trailing(Context& cx, bool join) {
    if (cx.L.Eol || *cx.Srcpos != ';') return;
    if (join && lastbyte(cx) == '\n') unwrite(cx, 2);
    outstr(cx, "\t\t");
    char* end = cx.Srcpos;
    while (*end != '\r' && *end != '\n') ++end;
    outstr(cx, std::string_view(cx.Srcpos, static_cast<std::size_t>(end - cx.Srcpos)));
    cx.Srcpos = lineend(end) + 1;
    cx.L.Eol = true;
}

}  // namespace

bool storedin(const Context& cx, const char* text, int size) {
    if (!is(text, cx.res.Resname)) return false;  // compared in place, not measured first
    if (cx.res.Rescls == OC_POSTINC || cx.res.Rescls == OC_PREDEC) return false;  // the store moved the pointer
    if (cx.res.Ressize != size || (cx.res.Resreg && cx.res.Ressize != 4)) return false;
    if (cx.res.Rescls != OC_VAR) return true;
    return cx.res.Ressize == varentry(cx, cx.res.Resbase, cx.res.Residx).size;  // a narrow store left the rest of the variable as it was
}

void labelfield(Context& cx) { indent(cx, putlabel(cx)); }

void passthru(Context& cx, std::string_view first) {
    labelfield(cx);
    plainline(cx, first);
}

void emit(Context& cx) {
    const std::size_t n = putlabel(cx);
    bool skipcmp = false;
    if (cx.res.Resage == 2 && cx.L.Brkind != BK_NONE && cx.L.Left &&
        (is(cx.L.Left, cx.res.Resname) || is(cx.L.Left, "d0"))) {
        const Operand& r = cx.Opnd[1];
        // A statement already in error writes nothing, its branch included.
        skipcmp = !cx.L.Errcode && cx.L.Emitform != EF_AREGTEST && r.cls == OC_IMM && r.value == 0 &&
                  storeflags(cx);
        // The flags stay those of the store only while no compare is written.
        if (skipcmp) cx.res.Resage = 1;
    }
    // A multiplication by one writes no instruction, so no indent either.
    const bool bare = cx.L.Emitform == EF_MULSHIFT && cx.L.Mshift == 0 && cx.L.Mcount == 0;
    if (skipcmp) {
        branch(cx, "\t\t");
    } else {
        if (cx.L.Emitform != EF_SHIFTSEQ && !bare) indent(cx, n);
        if (cx.L.Right && cx.L.Right[0] == '#' &&
            (digit(cx.L.Right[1]) || cx.L.Right[1] == '$' || cx.L.Right[1] == '-'))
            ++cx.L.Right;
        if (cx.L.Errcode || !checks(cx)) return;
        if (instruction(cx) && cx.L.Brkind != BK_NONE) branch(cx, "\r\n\t\t");
    }
    trailing(cx, !bare);
    if (lastbyte(cx) != '\n') outstr(cx, "\r\n");
    flushcheck(cx);
}

// Chooses the instruction for "left = right"; the first case that fits decides.
void genassign(Context& cx) {
    cx.res.Resname = {};
    const Operand& l = cx.Opnd[0];
    const Operand& r = cx.Opnd[1];
    const bool rimm = r.cls == OC_IMM;

    if (r.amp)  // left = &operand
        return settle(cx, "", SR_LONG, RF_ALT, RF_NONE, EF_ADDROF);
    if (l.cls == OC_AREG) {
        if (rimm && !r.neg && r.value > 0) {  // an absolute address, short when it fits
            cx.L.Immsfx = r.value <= 32767 ? ".w" : "";
            return settle(cx, "lea", SR_LONG, RF_AREG, RF_NONE, EF_LEAABS);
        }
        return settle(cx, r.cls == OC_STRING ? "lea" : "movea", SR_ADDR, RF_AREG, RF_NONE,
                      rimm && r.value == 0 ? EF_CLRAREG : EF_PLAIN);
    }
    if (l.cls == OC_DREG && rimm && r.quick && cx.L.Opsize == 4)
        return settle(cx, "moveq", SR_LONG, RF_ALT, RF_MOVEQ);
    if (l.cls != OC_DREG) {  // a data register takes neither clr nor pea
        if (rimm && r.value == 0 && l.cls != OC_PCREL && l.cls != OC_IMM && !(l.cls == OC_VAR && cx.L.Opsize == 4)) {
            settle(cx, "clr", SR_OPERAND, RF_DATALT, RF_NONE);
            cx.L.Oneop = true;
            return;
        }
        if (l.cls == OC_PREDEC && rimm && (cx.L.Sizesfx == 0 || cx.L.Sizesfx == 4)) {
            settle(cx, "pea", SR_LONG, RF_NONE, RF_NONE);
            cx.L.Srconly = true;
            return;
        }
    }
    settle(cx, "move", SR_QUICK, RF_DATALT, RF_NONE, cx.L.Opsize == 4 && r.quick ? EF_D7CONST : EF_PLAIN);
}

}  // namespace tavik
