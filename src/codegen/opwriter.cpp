// The machinery every generator shares: the required operand forms and their check,
// the operation-size rule, and the operand writer that turns a slot into the text of
// one instruction operand.
#include <array>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "codegen/codegen.h"
#include "decl/decl.h"
#include "context/tables.h"
#include "base/base.h"

namespace tavik {
namespace {

// The set of the classes cs, one bit for each.
constexpr std::uint16_t classes(std::initializer_list<Oc> cs) {
    std::uint16_t m = 0;
    for (Oc c : cs) m = static_cast<std::uint16_t>(m | 1u << c);
    return m;
}
constexpr std::uint16_t ANYCLASS = 0xffff;

// The operand classes each required form accepts, whatever the operand's value; the
// position is the form's code. A numeric form (RF_MOVEQ on) takes an equate, and a
// constant whose value passes the form's test in Valuetab.
constexpr std::array<std::uint16_t, 16> Formtab = {{
    ANYCLASS,                                                   // RF_NONE
    ANYCLASS & ~classes({OC_AREG, OC_PCREL, OC_IMM}),           // RF_DATALT
    ANYCLASS & ~classes({OC_PCREL, OC_IMM}),                    // RF_ALT
    ANYCLASS & ~classes({OC_AREG, OC_DREG, OC_PCREL, OC_IMM}),  // RF_MEMALT
    ANYCLASS & ~classes({OC_AREG}),                             // RF_DATA
    ANYCLASS,                                                   // RF_ANY
    classes({OC_AREG, OC_POSTINC}),                             // RF_AREG
    classes({OC_DREG}),                                         // RF_DREG
    classes({OC_POSTINC}),                                      // RF_POSTINC
    classes({OC_EQU}),                                          // RF_MOVEQ
    classes({OC_EQU}),                                          // RF_IMM
    classes({OC_EQU}),                                          // RF_Q8
    classes({OC_EQU}),                                          // RF_ONE
    classes({OC_EQU}),                                          // RF_BIT32
    classes({OC_EQU}),                                          // RF_BIT8
    classes({OC_EQU}),                                          // RF_SHIFT
}};
static_assert(Formtab.size() == RF_SHIFT + 1);

// A constant written without a minus within [lo, hi].
bool num(const Operand& o, std::int32_t lo, std::int32_t hi) { return !o.neg && lo <= o.value && o.value <= hi; }

// No lower bound: a large '$' constant reads as a negative value without a minus.
constexpr std::int32_t NOLOW = std::numeric_limits<std::int32_t>::min();

using Formtest = bool (*)(const Operand&);

// The constants each numeric form takes; the position is the form's code less
// RF_MOVEQ. A '$' constant without '#' is an address, which none takes.
constexpr std::array<Formtest, 7> Valuetab = {{
    [](const Operand& o) { return immediate(o) && o.quick; },            // RF_MOVEQ
    [](const Operand& o) { return immediate(o); },                       // RF_IMM
    [](const Operand& o) { return immediate(o) && num(o, 1, 8); },       // RF_Q8
    [](const Operand& o) { return immediate(o) && num(o, 1, 1); },       // RF_ONE
    [](const Operand& o) { return immediate(o) && num(o, NOLOW, 31); },  // RF_BIT32
    [](const Operand& o) { return immediate(o) && num(o, NOLOW, 7); },   // RF_BIT8
    [](const Operand& o) { return immediate(o) && num(o, 1, 31); },      // RF_SHIFT
}};
static_assert(Valuetab.size() == RF_SHIFT - RF_MOVEQ + 1);

// Whether an operand has the form its slot requires: for most, its class decides.
bool formfits(const Operand& o) {
    if (Formtab[o.form] >> o.cls & 1) return true;
    return o.cls == OC_IMM && o.form >= RF_MOVEQ && Valuetab[o.form - RF_MOVEQ](o);
}


const Varentry& entry(const Context& cx, const Operand& o) { return varentry(cx, o.varbase, o.varidx); }



void put(Context& cx, const Reftext& v) { outcat(cx, v.a, v.b); }

// "_X" and the number of the function being translated, which the frame names it
// renames bear; formed again only when the number has changed.
std::string_view xsuffix(Context& cx) {
    Function& f = cx.fn;
    if (f.Xfor != f.Funcno) {
        f.Xlen = static_cast<std::uint8_t>(Piece::renamed("", f.Funcno).put(f.Xtext) - f.Xtext);
        f.Xfor = f.Funcno;
    }
    return {f.Xtext, f.Xlen};
}

// Whether a frame variable's text t is the name it bears: classification found the
// name at the start of the text, behind a '#' at most, so the text is the name when it
// ends where the name does ("#x" and "x)" end a byte later).
bool ownname(const char* t, std::string_view name) { return t[name.size()] == '\0'; }

// A variable operand: its low-order end when read or written narrower than it is, d7
// when d7 holds it for a read, else its name.
void putvar(Context& cx, const Instr& in, const Operand& o, const char* t, bool reads) {
    const Varentry& v = entry(cx, o);
    if (o.size > in.size || in.size < v.size) return put(cx, lowend(cx, o, in.size));
    if (reads && cx.d7.D7varage != 0 && is(t, cx.d7.D7var)) return outstr(cx, "d7");
    // The most common variables, written as varref writes them but straight into the
    // output, their bases as constant parts: an a5 variable of its own name, and a
    // frame variable whose text is its name.
    if (o.varbase == VB_A5 && v.named && !v.renamed) return outcat(cx, v.name, "(a5)");
    if (o.varbase == VB_A6 && ownname(t, v.name)) {
        if (cx.Worker) return outcat(cx, framepiece(cx, v.name, v.renamed, v.maybe), "(a6)");
        if (v.renamed) return outcat(cx, v.name, xsuffix(cx), "(a6)");
        return outcat(cx, v.name, "(a6)");
    }
    put(cx, varref(cx, o, t));
}

// Whether an operand is written as its text stands (a register, a memory or
// pc-relative form, an equate): there is nothing to turn it into.
bool asis(const Operand& o) {
    switch (o.cls) {
    case OC_IMM:
    case OC_VAR:
    case OC_STRING:
    case OC_DATALABEL:
    case OC_SYMBOL:
    case OC_ABSADDR:
        return false;
    default:
        return !o.amp;
    }
}

// Writes the text of one operand of an instruction; reads: the instruction only reads
// it; leapea: the instruction is lea or pea.
void putop(Context& cx, const Instr& in, const Opref& r, bool reads, bool leapea) {
    const Operand& o = *r.slot;
    const char* t = r.text;
    if (o.amp && o.cls != OC_IMM) {
        bool hash = false;
        const char* u = addrtext(cx, in, t, hash);
        if (hash) return outcat(cx, '#', u);
        const Oc right = in.src.slot ? in.src.slot->cls : OC_IMM;
        if (right == OC_VAR) return put(cx, varref(cx, o, u));
        if (right == OC_DATALABEL || right == OC_SYMBOL) return outcat(cx, u, "(pc)");
        return outstr(cx, u);
    }
    switch (o.cls) {
    case OC_VAR:
        return putvar(cx, in, o, t, reads);
    case OC_IMM: {
        // lea and pea take the constant as an address: its '#' goes, a bare '$' stays.
        const std::string_view imm = o.imm;
        const bool hash = !imm.empty() && imm[0] == '#';
        return outcat(cx, leapea && hash ? imm.substr(1) : imm, in.immsfx);
    }
    case OC_STRING:
        if (!in.incall && in.dest.slot && in.dest.slot->cls == OC_DREG) return outcat(cx, "#_c", poolno(cx, in.strno));
        return outcat(cx, "_c", poolno(cx, in.strno), "(pc)");
    case OC_DATALABEL:
    case OC_SYMBOL:
        return outcat(cx, t, "(pc)");
    case OC_ABSADDR: {  // "(addr)" is written as the address alone
        const std::string_view inner(t + 1);
        return outstr(cx, inner.substr(0, inner.find(')')));
    }
    default:  // a register, a memory or pc-relative form, an equate: as the text stands
        return outstr(cx, textat(t));
    }
}

// The letter of the instruction's size suffix, 0 when it takes none; leapea: it is lea
// or pea.
char suffix(const Instr& in, bool leapea) {
    if (leapea || in.mnem == "moveq") return 0;
    const Oc l = in.dest.slot ? in.dest.slot->cls : OC_IMM;
    // A variable narrower than its push is pushed at its own size.
    if (l == OC_PREDEC && in.src.slot && in.src.slot->cls == OC_VAR && in.src.slot->size < in.size &&
        (in.src.slot->size == 1 || in.src.slot->size == 2))
        return sizechar(in.src.slot->size, 0);
    if (in.size == 4 && in.addrword && l == OC_AREG) return 'w';
    return sizechar(in.size, 0);
}

}  // namespace


Reftext lowend(const Context& cx, const Operand& o, int size) {
    const int back = entrysize(cx, o) - size;
    if (o.varbase == VB_A5) return {o.varoff + back, "(a5)"};  // "%d(a5)"
    if (entry(cx, o).param) return {o.varoff + back, "(a6)"};
    return {Piece::minus(o.varoff - back), "(a6)"};  // "-%d(a6)"
}

char sizeletter(const Context& cx) { return sizechar(cx.L.Opsize, 'b'); }


Reftext varref(const Context& cx, const Operand& o, std::string_view name) {
    if (o.varbase == VB_A5) {
        const Varentry& v = entry(cx, o);
        if (!v.named) return {name, "(a5)"};
        return {v.renamed ? Piece::renamed(v.name, v.func) : Piece(v.name), "(a5)"};
    }
    // A frame variable whose text is its name: its "_X" was settled when it was
    // declared. Any other text (such as "#x", or that of a slot that names no
    // variable) is written as a frame name of that text would be.
    const std::string_view t = name;
    if (o.varbase == VB_A6) {
        const Varentry& v = entry(cx, o);
        if (samename(t, v.name)) return {framepiece(cx, t, v.renamed, v.maybe), "(a6)"};
    }
    return {framename(cx, t), "(a6)"};
}


bool checkforms(const Context& cx) { return formfits(cx.Opnd[0]) && formfits(cx.Opnd[1]) && formfits(cx.Opnd[2]); }

void putoperands(Context& cx, const Instr& in) {
    const bool leapea = in.mnem == "lea" || in.mnem == "pea";
    // The mnemonic, its suffix, and a tab to the operand column; a short mnemonic has
    // one more tab stop to pass.
    const char letter = suffix(in, leapea);
    if (letter)
        outcat(cx, in.mnem, '.', letter, '\t');
    else
        outcat(cx, in.mnem, '\t');
    if (in.mnem.size() + (letter ? 2 : 0) <= 3) outstr(cx, "\t");
    if (in.oneop) {
        if (in.count) outstr(cx, "#1,");
        putop(cx, in, in.dest, in.reads, leapea);
    } else if (in.bit.text) {
        putop(cx, in, in.bit, true, leapea);
        outstr(cx, ",");
        putop(cx, in, in.dest, in.reads, leapea);
    } else if (in.srconly) {
        putop(cx, in, in.src, true, leapea);
    } else {
        // An operand as its text stands, the most common, is written without the
        // writer's dispatch: a register source with its comma, a destination behind it.
        const bool srcasis = asis(*in.src.slot);
        if (srcasis && asis(*in.dest.slot)) {
            outcat(cx, textat(in.src.text), ',', textat(in.dest.text));
        } else if (srcasis) {
            outcat(cx, textat(in.src.text), ',');
            putop(cx, in, in.dest, in.reads, leapea);
        } else {
            putop(cx, in, in.src, true, leapea);
            if (asis(*in.dest.slot)) {
                outcat(cx, ',', textat(in.dest.text));
            } else {
                outstr(cx, ",");
                putop(cx, in, in.dest, in.reads, leapea);
            }
        }
    }
    flushcheck(cx);
}

const char* addrtext(const Context& cx, const Instr& in, const char* t, bool& hash) {
    hash = false;
    if (static_cast<unsigned char>(t[0]) > '&') return t;
    const char* n = t + 1;
    const bool dreg = in.dest.slot && in.dest.slot->cls == OC_DREG;
    if (in.mnem == "lea" || in.mnem == "pea" || (in.src.slot && in.src.slot->cls == OC_VAR))
        hash = false;
    else if (cx.lab.Dlbuf.has(n))
        hash = dreg;
    else if (cx.lab.Eqbuf.has(n))
        hash = true;
    else if (std::strspn(n, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::strlen(n))
        hash = true;
    else
        hash = dreg;
    return n;
}

}  // namespace tavik
