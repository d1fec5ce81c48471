// Function calls and function heads. A call pushes its arguments from the last to
// the first, calls the system through trap #15 or an own function through jsr,
// takes the arguments off the stack and, on the right of an assignment, stores the
// result register. A head (definition mode) reads the same argument list as its
// parameters and writes the function's label and parameter equates instead.
#include <charconv>
#include <cstring>
#include <optional>

#include "codegen/codegen.h"
#include "context/tables.h"
#include "decl/decl.h"
#include "base/base.h"
#include "operand/operand.h"

namespace tavik {
namespace {

constexpr std::int32_t NOCONST = static_cast<std::int32_t>(0x9AF59FC3u);  // equals no quick constant
constexpr std::uint16_t NOSIG[1] = {0};  // the numbers of an unknown function's entry: none

// Kept to 80 bytes, which the compiler clears with a few vector stores: a larger one
// it clears with rep stos, whose start-up alone costs more than the clearing.
struct Call {
    const char* name = nullptr;  // cut in place for the line
    std::vector<Callarg>& args;  // selector first, then the source's arguments (Callstate's)
    const char* desttext = nullptr;  // the destination of a call on the right
    const Operand* dest = nullptr;   // its slot, which the arguments' slots follow
    char* scan = nullptr;
    const std::uint16_t* sig = NOSIG;  // the numbers of the table entry, their count first
    std::uint32_t namelen = 0;
    std::int32_t index = -1;
    int declared = 0;          // arguments the entry declares, the selector not counted
    std::int32_t paramoff = 8;
    std::uint16_t result = 0;  // the entry's result descriptor (SIG_RESULT)
    std::uint8_t destsize = 0; // the size the destination is stored at
    bool bitarg = false;  // an argument carried a bit number: the call is refused
    bool cut = false;     // the list was left open: the call is refused
    bool amp = false;     // a '&' on the call or on its destination: the call is refused
    bool defmode = false;
    bool slot1 = false;
    bool d7arg = false;        // an argument is d7: no constant may pass through it
    bool selector = false;
    bool ampbad = false;       // an argument would be written with a '&' it cannot bear
    bool sizebad = false;      // an argument cannot be pushed at its size
};
static_assert(sizeof(Call) <= 80);

bool issystem(const Call& c) { return c.index >= 0 && c.index < OWNFUNCS; }

// Slot k of Tok and of Opnd, grown when a long argument list reaches it.
void growslot(Context& cx, std::size_t k) {
    if (cx.Tok.size() <= k) cx.Tok.resize(k + 1, nullptr);
    if (cx.Opnd.size() <= k) cx.Opnd.resize(k + 1);
}
// Tok never holds fewer than its first 19 slots, more than Opnd keeps in place.
inline void needslot(Context& cx, std::size_t k) {
    if (!cx.Opnd.inplace(k)) growslot(cx, k);
    if (cx.L.Slotend <= k) cx.L.Slotend = k + 1;
}

// Number k of the entry (SIG_RESULT, SIG_NUMBER, SIG_ARGS + j); 0 where it gives none.
std::uint16_t signum(const Call& c, std::size_t k) { return k < c.sig[0] ? c.sig[1 + k] : 0; }

void setselector(Context& cx, Call& c, std::size_t slot) {
    const int code = signum(c, SIG_ARGS);
    int value = -1;
    for (const Selector& s : Seltab)
        if (s.code == code) value = s.value;
    if (value < 0) return seterr(cx, E_ARG);  // a code the table has no value for
    needslot(cx, slot);
    Operand& o = cx.Opnd[slot];
    o = Operand{};
    o.cls = OC_IMM;
    o.value = value;
    o.size = 2;
    o.quick = value <= 127;
    char text[12] = {'#'};
    o.imm.assign(text, std::to_chars(text + 1, text + sizeof text, value).ptr);  // "#%d"
    *std::to_chars(cx.call.Seltext, cx.call.Seltext + sizeof cx.call.Seltext - 1, value).ptr = '\0';
    cx.Tok[slot] = cx.call.Seltext;
    c.selector = true;
    c.args.push_back({.slot = static_cast<std::uint32_t>(slot), .size = 2});
}

// Records a parameter of a head: its size and its place above a6. A name that no
// symbol can bear ("x.w,y" from "x.w,y.w") is refused on the head's line.
// The name stays readable where it stands in the source when the line's cuts are put back.
void param(Context& cx, Call& c, std::string_view name) {
    if (!issymbol(name)) return reportas(cx, E_ARG, cx.Tok[TK_LABEL]);
    if (cx.L.Sizesfx == 0) seterr(cx, E_NOSIZE);
    for (const Param& p : cx.call.Tptr)
        if (samename(p.name, name)) return;
    cx.call.Tptr.push_back({name, cx.L.Sizesfx, c.paramoff});
    c.paramoff += cx.L.Sizesfx == 1 ? 2 : cx.L.Sizesfx;
}

// At an LF within an argument list: whether the list goes on behind it, the line
// counted. It does not when the text ends there, nor before a line that starts in
// column 1 (a label, a head, a '}'), which is no part of a list left open but is
// translated: the list is cut there, an error.
bool listgoeson(Context& cx, Call& c, const char* p) {
    const char* const end = cx.Sbuf.get() + cx.Srcsize;
    if (p >= end || (p + 1 < end && !blank(p[1]))) {
        seterr(cx, E_ARG);
        c.cut = true;
        return false;
    }
    if (p + 1 < end) ++cx.Lineno;  // the LF that ends the text begins no line
    return true;
}

// Where the next argument begins, from c.scan past blanks and the line ends of a
// list continued on later lines; null where the list ends with no argument (at the
// ')' behind blanks: ended) or is cut, with c.scan left there.
char* argstart(Context& cx, Call& c, bool& ended) {
    for (char* p = c.scan;; ++p) {
        if (*p == '\n') {
            if (listgoeson(cx, c, p)) continue;
        } else if (blank(*p)) {
            continue;
        } else if (*p != ')') {
            return p;
        } else {
            ended = true;
        }
        c.scan = p;
        return nullptr;
    }
}

// Where the argument that begins at p ends: at the blank behind it, at the ')' that
// ends the list (ended), or where an error stopped it. plain: it holds no string,
// ':', '(' or ')'.
char* argend(Context& cx, Call& c, char* p, bool& ended, bool& plain, std::int64_t& strno) {
    plain = true;
    if (*p == '"') {  // a string's blanks, commas and parentheses are its own
        plain = false;
        p = strconst(cx, p);
        strno = cx.pool.Strno;
        if (cx.L.Errcode) return p;  // at the line end that left it open
        ++p;
    }
    bool paren = false;
    for (;; ++p) {
        // Within an argument only a blank or a parenthesis asks for a decision, and a
        // ':' is noted. The LF bytes behind the text stop the scan at its end.
        p = scanto(p, BM_END | BM_BLANK | BM_OPEN | BM_CLOSE | BM_COLON);
        if (*p == '\n') {  // an LF stays in the argument
            if (!listgoeson(cx, c, p)) return p;
        } else if (blank(*p)) {
            return p;
        } else if (*p == '(') {
            paren = true;
            plain = false;
        } else if (*p == ')') {
            if (!paren) {
                ended = true;
                return p;
            }
            paren = false;
        } else {  // ':'
            plain = false;
        }
    }
}

// Cuts a size suffix off an argument of n bytes: only its last two characters make
// one, so "0(a0,d1.w)" keeps its text.
void argsuffix(Context& cx, char* arg, std::size_t n) {
    cx.L.Sizesfx = 0;
    if (n < 2 || arg[n - 2] != '.') return;
    const char s = arg[n - 1];
    cx.L.Sizesfx = lettersize(s);
    if (cx.L.Sizesfx) cutat(cx, arg + n - 2);
}

// Scans argument j into slot; false when the list is over or an error cut it short.
// stop: where a plain argument ends (for classify), else null.
bool scanarg(Context& cx, Call& c, std::size_t slot, std::size_t j, bool& ended, char*& stop) {
    char* const start = argstart(cx, c, ended);
    if (!start) return false;
    bool plain = true;
    std::int64_t strno = 0;
    char* const p = argend(cx, c, start, ended, plain, strno);
    c.scan = p;
    // An argument cut short by an error (an unclosed string, the end of the text) has
    // nothing to push; any other ends at a byte the scan stopped at, where it is cut.
    if (cx.L.Errcode) return false;
    char* const at = p > start && p[-1] == ',' ? p - 1 : p;  // a comma ends it before the blank
    cutat(cx, at);
    c.scan = p + 1;
    // No NUL lies within an argument the scan passed byte by byte; a string's own
    // bytes may hold one.
    const std::size_t n = *start == '"' ? std::strlen(start) : static_cast<std::size_t>(at - start);
    argsuffix(cx, start, n);
    const std::size_t len = cx.L.Sizesfx ? n - 2 : n;  // up to the cut that ends the text
    stop = plain ? start + len : nullptr;
    if (c.defmode && c.index >= OWNFUNCS) param(cx, c, std::string_view(start, len));
    needslot(cx, slot);
    cx.Tok[slot] = start;
    c.args.push_back({.slot = static_cast<std::uint32_t>(slot), .size = signum(c, SIG_ARGS + j), .strno = strno});
    return true;
}

// Passes over the rest of an argument list up to its closing ')' (a later line
// included), so nothing of it is taken for lines of its own: the list of a function
// the table does not know, or what follows an argument in error.
void skiplist(Context& cx, Call& c) {
    const char* const end = cx.Sbuf.get() + cx.Srcsize;
    int depth = 0;
    for (char* p = c.scan; p < end; ++p) {
        if (*p == '"') {
            while (p + 1 < end && p[1] != '"' && p[1] != '\n') ++p;
            if (p + 1 < end && p[1] == '"') ++p;
        } else if (*p == '(') {
            ++depth;
        } else if (*p == ')' && depth-- == 0) {
            c.scan = p + 1;
            return;
        } else if (*p == '\n') {
            if (p + 1 < end && !blank(p[1])) break;  // a column-1 line is not part of it
            if (p + 1 < end) ++cx.Lineno;
        }
        c.scan = p;
    }
}

// An argument in error, reported on the line that holds it; the rest of the list,
// up to its ')' on a later line, belongs to the call and is passed over.
void badarg(Context& cx, Call& c, bool ended) {
    report(cx);
    if (!ended) skiplist(cx, c);
}

// The number of arguments the table entry declares; the selector is not written.
int declared(const Call& c) {
    int n = c.sig[0] - 2 - (signum(c, SIG_ARGS) == 0 ? 1 : 0);
    return n < 0 ? 0 : n;
}

// The size argument a is pushed at (0 where neither the entry nor a suffix gives one).
std::uint8_t argsize(const Callarg& a) { return static_cast<std::uint8_t>(a.size); }

// Whether a variable argument pushed at size is pushed from the result register,
// which still holds it: no wider than the store, or than the result itself (a word
// result pushed as a long is extended); a0 is never pushed as a byte.
bool reused(const Context& cx, const Operand& o, const char* text, std::uint8_t size) {
    if (o.cls != OC_VAR || !holdsresult(cx, text, o.size) || (cx.res.Resreg && size == 1)) return false;
    return size <= cx.res.Ressize || cx.res.Resfrom <= cx.res.Ressize;
}

// Whether an argument is pushed as an address with pea: '&', a string, a long constant.
bool addrpush(const Operand& o, const char* text, std::uint8_t size) {
    return o.amp || text[0] == '"' || (o.cls == OC_IMM && size == 4);
}

// How argument a, classified into o from text, is pushed at its size. The result
// register keeps the variable's '&'.
void plan(const Context& cx, Callarg& a, const Operand& o, const char* text) {
    const std::uint8_t size = argsize(a);
    a.reuse = reused(cx, o, text, size);
    a.addr = a.reuse ? o.amp : addrpush(o, text, size);
}

// Pushes that cannot be written at the argument's size: an address for a narrow
// argument (the stack would be unbalanced), a variable narrower than its argument
// (from the table or from its own suffix) read from memory, a constant outside the
// size, an address register as a byte. The selector, the call's own constant, is
// never asked.
bool misfit(const Context& cx, const Callarg& a, const Operand& o) {
    const std::uint8_t size = argsize(a);
    if (a.reuse) return false;
    if (a.addr) return size != 4;
    if (o.cls == OC_VAR && entrysize(cx, o) < size) return true;
    if (!fits(o, size)) return true;
    return o.cls == OC_AREG && size == 1;
}

// Scans and classifies the arguments behind the '(', and settles how each is pushed.
// The scan of an argument finds the ')' that ends the list, and an error ends the
// scanning where it is found.
void scanargs(Context& cx, Call& c, std::size_t slot) {
    bool ended = false;
    for (std::size_t j = c.args.size(); !ended; ++j, ++slot) {
        char* stop = nullptr;
        if (!scanarg(cx, c, slot, j, ended, stop) || cx.L.Errcode) return;
        char* const text = cx.Tok[slot];
        cx.L.Curslot = static_cast<int>(slot);
        Operand& o = cx.Opnd[slot];
        o.cls = classify(cx, text, stop);
        if (is(text, "d7")) c.d7arg = true;  // no constant may pass through d7 then
        if (cx.L.Bittext) {  // a bit number belongs to a bit test, never to an argument
            cx.L.Bittext = nullptr;
            c.bitarg = true;
            seterr(cx, E_OPERAND);
        }
        Callarg& a = c.args.back();
        const bool bad = cx.L.Errcode != 0;  // pushed all the same, at the entry's size
        if (!bad) {
            if (cx.L.Sizesfx) a.size = cx.L.Sizesfx;
            else if (c.selector && a.size == 0) a.size = o.size;
            if (c.defmode) continue;  // a head's parameters are not pushed
        }
        plan(cx, a, o, text);
        if (bad) return badarg(cx, c, ended);
        if (keepsamp(o, text)) c.ampbad = true;
        if (misfit(cx, a, o)) c.sizebad = true;
    }
}

// Whether an argument pushed after argument j (one nearer the start) is the same constant.
bool sharedlater(const Context& cx, const Call& c, std::size_t j, std::int32_t value) {
    for (std::size_t k = 0; k < j; ++k) {
        const Operand& o = cx.Opnd[c.args[k].slot];
        if (o.cls == OC_IMM && o.value == value) return true;
    }
    return false;
}

// Writes the push of argument j, a constant that needs no operand writer: through
// d7, or a zero cleared on the stack; false when the argument goes through putoperands.
// addr: it is pushed as an address.
bool directpush(Context& cx, const Call& c, std::size_t j, const Opref& arg, std::uint8_t size, bool addr,
                std::int32_t& d7) {
    const Operand& o = *arg.slot;
    if (o.quick && !c.d7arg && (d7 == o.value || sharedlater(cx, c, j, o.value))) {
        const char letter = sizechar(size, 'l');
        if (d7 == o.value)
            outcat(cx, "\t\tmove.", letter, "\td7,-(a7)\r\n");
        else
            outcat(cx, "\t\tmoveq\t", o.imm, ",d7\r\n\t\tmove.", letter, "\td7,-(a7)\r\n");
        d7 = o.value;
        cx.d7.D7var = {};
        return true;
    }
    if (addr) return false;
    if (o.cls == OC_IMM && o.value == 0 && size < 4) {
        outcat(cx, "\t\tclr.", sizechar(size, 'l'), "\t-(a7)\r\n");
        return true;
    }
    return false;
}

// The destination of every push.
constexpr Operand PREDEC = [] {
    Operand o;
    o.cls = OC_PREDEC;
    return o;
}();

// What the pushes of a call share: the operand writer's instruction with its
// destination -(a7).
Instr pushes() {
    Instr in;
    in.dest = {&PREDEC, "-(a7)"};
    in.incall = true;
    return in;
}

// Sets in to the push of arg through the operand writer: pea for an address, else
// a move to -(a7).
void pushinstr(Context& cx, Instr& in, const Opref& arg, std::uint8_t size, bool addr, std::int64_t strno) {
    in.size = static_cast<std::int8_t>(size);
    in.src = arg;
    in.strno = strno;  // each string argument names its own constant
    const Operand& o = *arg.slot;
    if (addr) {
        in.mnem = "pea";
        in.srconly = true;
        in.immsfx = o.cls == OC_IMM && o.value >= -32768 && o.value <= 32767 ? ".w" : std::string_view();
        return;
    }
    if (is(arg.text, "d0") && size == 4 && (cx.res.Wordres == 1 || cx.res.Wordres == 2))
        outstr(cx, "\t\text.l\td0\r\n");
    in.mnem = "move";
    in.srconly = false;
    in.immsfx = {};
}

// Pushes argument j, writing through in where it needs the operand writer; the
// number of bytes it moved a7 by.
std::int64_t push(Context& cx, Call& c, std::size_t j, std::int32_t& d7, Instr& in) {
    const Callarg& a = c.args[j];
    Opref from{&cx.Opnd[a.slot], cx.Tok[a.slot]};
    const std::uint8_t size = argsize(a);
    std::optional<Operand> reg;  // the result register instead of the variable
    if (a.reuse) {
        reg = *from.slot;
        reg->cls = cx.res.Resreg ? OC_AREG : OC_DREG;
        reg->size = cx.res.Ressize;
        from = {&*reg, cx.res.Resreg ? "a0" : "d0"};
    }
    if (!directpush(cx, c, j, from, size, a.addr, d7)) {
        pushinstr(cx, in, from, size, a.addr, a.strno);
        outstr(cx, "\t\t");
        putoperands(cx, in);
        outstr(cx, "\r\n");
    }
    return size + (size == 1 ? 1 : 0);
}

// The store of the result register into the destination of "dest = f()".
void storeresult(Context& cx, const Call& c) {
    cx.res.Resage = 1;
    const char* reg = cx.res.Resreg ? "a0," : "d0,";
    if (cx.res.Rescls == OC_AREG) {
        outstr(cx, cx.res.Resreg ? "\t\tmovea.l\ta0," : "\t\tmovea.l\td0,");
    } else {
        if (c.result < 4 && cx.res.Ressize > 2) outstr(cx, "\t\text.l\td0\r\n");
        const char head[] = {'\t', '\t', 'm', 'o', 'v', 'e', '.', sizechar(cx.res.Ressize, 'l'), '\t'};
        outstr(cx, std::string_view(head, sizeof head));
        outstr(cx, reg);
    }
    if (cx.res.Rescls != OC_VAR) return outline(cx, cx.res.Resname);
    Operand where;
    where.varbase = cx.res.Resbase;
    where.varidx = cx.res.Residx;
    where.varoff = cx.res.Resoff;
    const Varentry& v = varentry(cx, cx.res.Resbase, cx.res.Residx);
    // A narrow store writes the low-order end of the variable, as "x.w = d0" does.
    const Reftext to = cx.res.Ressize != 0 && cx.res.Ressize < v.size ? lowend(cx, where, cx.res.Ressize)
                                                                      : varref(cx, where, cx.res.Resname);
    outcat(cx, to.a, to.b, "\r\n");
}

// The brace of a head, on its line or the next; false when other text stands between.
bool findbrace(Context& cx, Call& c) {
    char* headend = nullptr;  // the LF that ends the head's line, once passed
    char* const end = cx.Sbuf.get() + cx.Srcsize;
    for (char* p = c.scan; p < end; ++p) {
        if (*p == '\n') {
            if (headend) break;
            headend = p;
            ++cx.Lineno;
            continue;
        }
        if (*p == '{') {
            c.scan = p + 1;
            return true;
        }
        if (headend && !blank(*p)) break;
    }
    if (headend) {  // the head's line is reported; the line behind it is translated
        --cx.Lineno;
        cx.L.Resumepos = headend;
    }
    seterr(cx, E_ARG);
    report(cx);
    return false;
}

// Definition mode: the head's label and one equate per parameter.
bool header(Context& cx, Call& c) {
    if (!findbrace(cx, c)) return false;
    if (cx.fn.Infunc) {  // the previous function was never closed
        seterr(cx, E_BRACE);
        report(cx);
    }
    cx.fn.Framesize = 0;
    cx.fn.Prologued = false;
    outcat(cx, "\t\talign\t2\r\n", std::string_view(c.name, c.namelen), ":\r\n\r\n");
    for (const Param& p : cx.call.Tptr) {
        std::uint32_t idx;
        const std::uint64_t h = namehash(p.name);  // one hash for the lookup and the entry
        const Varentry* v = findlocal(cx, p.name, h, &idx);
        if (!v) {
            Varentry& added = addlocal(cx, p.name, h, p.size, p.offset);
            added.param = true;
            v = &added;
        }
        const Piece out = framepiece(cx, p.name, v->renamed, v->maybe, true);
        const std::string_view col = out.markkind() == 'N' ? "" : out.size() > 3 ? "\t" : "\t\t";
        outcat(cx, out, col, "equ\t", p.offset, "\r\n");
    }
    cx.fn.Infunc = true;
    return true;
}

// Wordres: the call translations since a word or byte result came in d0. A new word
// result starts the count again; a long result in d0 replaces that word, so nothing
// is extended any more.
void countwords(Context& cx, const Call& c) {
    const bool longd0 = (c.result & 128) == 0 && c.result > 2;
    if (c.result == 2 || (c.result == 1 && issystem(c)))
        cx.res.Wordres = 1;
    else if (cx.res.Wordres > 2 || longd0)
        cx.res.Wordres = 0;
    else if (cx.res.Wordres != 0)
        ++cx.res.Wordres;
}

void forget(Context& cx, const Call& c) {
    if (cx.res.Resname.empty() || cx.res.Resage == 1) return;
    const bool a0 = (c.result & 128) != 0;
    if ((cx.res.Resreg && a0) || (!cx.res.Resreg && c.result > 0)) cx.res.Resname = {};
}

// Anything but a comment behind the ')' of a call on the right of a statement.
bool wordsbehind(const char* p) {
    for (; *p != '\n'; ++p) {
        if (*p == ';') return false;
        if (!blank(*p)) return true;
    }
    return false;
}

void entry(Context& cx, Call& c, char* text, char* open) {
    cx.L.Incall = true;
    endcaches(cx);
    c.slot1 = cx.L.Opfound && cx.L.Curslot == 1;
    c.defmode = cx.L.Notlabel && text == cx.Tok[TK_LABEL];
    c.amp = cx.Opnd[static_cast<std::size_t>(cx.L.Curslot)].amp;
    if (c.slot1) {
        c.desttext = cx.Tok[TK_FIRST];
        c.dest = &cx.Opnd[0];
        c.destsize = cx.L.Sizesfx ? cx.L.Sizesfx : c.dest->size;  // "(a1).b = f()" stores a byte
        c.amp = c.amp || c.dest->amp;
        cx.d7.D7varage = 1;
    }
    undocut(cx);
    cx.Tok[static_cast<std::size_t>(cx.L.Curslot)] = text;
    // The name ends at the '(' callname found in the scanner's word, with no blank
    // before it: it is cut there.
    cutat(cx, open);
    c.name = text;
    c.namelen = static_cast<std::uint32_t>(open - text);
    c.scan = open + 1;
}

// The line's label, on a line of its own before the call.
void labelline(Context& cx, const char* label) {
    if (!cx.L.Labtext.empty())
        outline(cx, cx.L.Labtext);
    else if (label)
        outline(cx, label);
}

// Why a call may not be made at all, or E_NONE: nothing is pushed or called then.
Err refusal(const Context& cx, const Call& c) {
    if (c.bitarg || c.cut) return static_cast<Err>(cx.L.Errcode);
    if (c.amp) return E_OPERAND;  // no address of a call, and no store into an address
    if (c.index < 0 || cx.L.Errcode) return E_NONE;
    const int given = static_cast<int>(c.args.size()) - (c.selector ? 1 : 0);
    if (c.slot1) {
        // Only "dest = f()" stores a result, into what a move can write.
        if (cx.L.Opindex != OP_ASSIGN || wordsbehind(c.scan)) return E_OPERAND;
        const Oc d = c.dest->cls;
        if (d == OC_IMM || d == OC_PCREL || d == OC_SYMBOL || d == OC_DATALABEL || d == OC_STRING || d == OC_EQU)
            return E_OPERAND;
        if ((c.result & 128) != 0 && c.destsize == 1) return E_SIZE;  // no byte move from a0
        if (d == OC_AREG && c.destsize == 1) return E_SIZE;  // no byte into an address register
    }
    if (given != c.declared) return E_ARGCOUNT;
    if (c.ampbad) return E_OPERAND;
    if (c.sizebad) return E_SIZE;
    return E_NONE;
}

// The trap and dc.w lines of a call of system function c, the same at every call of
// it: written once, then copied.
std::string_view traplines(Context& cx, const Call& c) {
    std::vector<std::string>& traps = cx.call.Traps;
    const auto k = static_cast<std::size_t>(c.index);
    if (traps.size() <= k) traps.resize(k + 1);
    std::string& lines = traps[k];
    if (lines.empty()) {
        const std::uint32_t code = (0xA000u + signum(c, SIG_NUMBER)) & 0xFFFFu;
        for (const Piece& p : {Piece("\t\ttrap\t#15\r\n\t\tdc.w\t"), Piece(code), Piece("\t;"),
                               Piece(std::string_view(c.name, c.namelen)), Piece("\r\n")})
            p.put(lines);
    }
    return lines;
}

// The pushes, the call itself and the clean-up of the stack.
void makecall(Context& cx, Call& c) {
    std::int64_t pushed = 0;
    if (c.index >= 0) {
        std::int32_t d7 = NOCONST;
        Instr in = pushes();
        for (std::size_t j = c.args.size(); j-- > 0;) pushed += push(cx, c, j, d7, in);
    }
    countwords(cx, c);
    if (issystem(c))
        outstr(cx, traplines(cx, c));
    else
        outcat(cx, "\t\tjsr\t\t", std::string_view(c.name, c.namelen), "(pc)\r\n");
    if (c.args.empty() || c.index < 0) return;
    if (pushed <= 8)  // one digit
        outcat(cx, "\t\taddq.w\t#", static_cast<char>('0' + pushed), ",a7\r\n");
    else
        outcat(cx, "\t\tlea\t\t", pushed, "(a7),a7\r\n");
}

// Where the result of "dest = f()" goes, for the store and for later lines.
void keepresult(Context& cx, const Call& c) {
    cx.res.Resname = std::string_view(c.desttext);
    cx.res.Rescls = c.dest->cls;
    cx.res.Ressize = c.destsize;
    cx.res.Resbase = c.dest->varbase;
    cx.res.Resoff = c.dest->varoff;
    cx.res.Residx = c.dest->varidx;
    cx.res.Resreg = (c.result & 128) != 0;
    // An own function's result counts as a word; a system result of no stated size
    // may fill the register.
    const int size = c.result & 127;
    cx.res.Resfrom = static_cast<std::uint8_t>(!issystem(c) ? 2 : size != 0 ? size : 4);
}

// The entry and the arguments of a call or a head, up to its closing ')'.
void readcall(Context& cx, Call& c) {
    c.index = callindex(cx, std::string_view(c.name, c.namelen));
    if (c.index < 0)
        seterr(cx, E_NOFUNC);
    else
        c.sig = signature(cx, c.index);
    c.result = signum(c, SIG_RESULT);
    c.declared = declared(c);
    if (c.defmode) cx.call.Tptr.clear();  // a call records no parameters
    char* q = c.scan;
    while (blank(*q) && *q != '\r' && *q != '\n') ++q;
    const bool empty = *q == ')';
    std::size_t slot = static_cast<std::size_t>(cx.L.Curslot) + 1;
    if (c.index >= 0 && signum(c, SIG_ARGS) > 4) {
        setselector(cx, c, slot++);
        --c.declared;
    }
    if (empty)
        c.scan = q + 1;
    else if (c.index < 0)
        skiplist(cx, c);
    else if (!cx.L.Errcode)
        scanargs(cx, c, slot);
}

// Definition mode: the head's label and parameters instead of a call.
void definition(Context& cx, Call& c) {
    if (c.cut) {  // a head without its ')': no header
        cx.L.Resumepos = c.scan;
        return;
    }
    countwords(cx, c);
    if (header(cx, c)) {
        cx.L.Resumepos = lineend(c.scan);
        forget(cx, c);
    }
    flushcheck(cx);
}

}  // namespace

void callfunc(Context& cx, char* text, char* open) {
    // A label written after blanks, taken before the call's own Tok entry replaces it.
    char* const label = cx.Tok[TK_LABEL] != text ? cx.Tok[TK_LABEL] : nullptr;
    const std::size_t pooled = cx.pool.Cbuf.size();
    cx.call.Args.clear();
    Call c{.args = cx.call.Args};
    entry(cx, c, text, open);
    readcall(cx, c);
    if (c.defmode) return definition(cx, c);
    const Err why = refusal(cx, c);
    const bool refused = why != E_NONE || c.bitarg || c.cut;
    if (refused) {
        seterr(cx, why);
        unpool(cx, pooled);  // nothing is written for the call, its constants included
    }
    // A statement refused leaves its label and indent, as every refused statement does.
    if (refused && c.slot1)
        labelfield(cx);
    else
        labelline(cx, label);
    if (!refused) makecall(cx, c);
    const bool stores = c.slot1 && !refused && c.index >= 0;
    if (stores) keepresult(cx, c);
    char* const end = cx.Sbuf.get() + cx.Srcsize;
    cx.L.Resumepos = lineend(c.scan < end ? c.scan : end);
    if (stores) storeresult(cx, c);
    forget(cx, c);
    flushcheck(cx);
}

}  // namespace tavik
