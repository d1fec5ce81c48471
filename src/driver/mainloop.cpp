// The main translation loop: one walk over the source, line by line. Each line is
// sorted by a fixed order of tests and either written through or handed to the code
// that translates it; the loop never goes back to an earlier line.
#include <algorithm>
#include <cstring>

#include "base/base.h"
#include "codegen/codegen.h"
#include "context/tables.h"
#include "decl/decl.h"
#include "driver/driver.h"
#include "operand/operand.h"

namespace tavik {
namespace {

// "end" in any letter case; a shorter word fails at its NUL.
bool isend(const char* t) {
    return t && (t[0] | 0x20) == 'e' && (t[1] | 0x20) == 'n' && (t[2] | 0x20) == 'd' && t[3] == '\0';
}

bool atend(const Context& cx) { return cx.Srcpos >= cx.Sbuf.get() + cx.Srcsize; }

// Control can arrive at a label from elsewhere: nothing about d7 or d0 is known there.
void forgetregs(Context& cx) {
    endcaches(cx);
    cx.res.Resage = 0;
    cx.res.Resname = {};
}

// The Tok and Opnd slots a line may write without needslot: the label, the statement
// and its words; its operands and a bit number.
constexpr std::size_t LINETOKS = TK_WORD + 4, LINESLOTS = 3;

// The flags of a line before anything is known of it. They are copied from here by
// memcpy, which the compiler makes a few vector stores; an assignment of this or of a
// new one becomes rep stos, whose start-up alone costs more than the rest of the
// line's reset.
constexpr Lineflags FRESH{};

// Clears the slots a long argument list wrote beyond the fixed few, and gives back the
// token slots it grew.
void clearbeyond(Context& cx) {
    if (cx.Tok.size() > 19) cx.Tok.resize(19);
    const std::size_t toks = std::min(cx.L.Slotend, cx.Tok.size());
    for (std::size_t k = LINETOKS; k < toks; ++k) cx.Tok[k] = nullptr;
    for (std::size_t k = LINESLOTS; k < cx.L.Slotend; ++k) clearslot(cx.Opnd[k]);
}

// Puts the previous line back and clears everything that lives for one line: the
// slots it may have written, not all there are.
void startline(Context& cx) {
    if (!cx.Savech.empty()) restorecuts(cx);
    char** const tok = cx.Tok.data();
    for (std::size_t k = 0; k < LINETOKS; ++k) tok[k] = nullptr;
    for (std::size_t k = 0; k < LINESLOTS; ++k) clearslot(cx.Opnd[k]);
    if (cx.L.Slotend > LINESLOTS) clearbeyond(cx);  // most calls stay within the few
    std::memcpy(static_cast<void*>(&cx.L), &FRESH, sizeof FRESH);
}

// Advances an age counter: it lives until it passes its limit.
void age(std::uint8_t& counter, int limit) {
    if (counter != 0 && ++counter > limit) counter = 0;
}

void agecounters(Context& cx) {
    age(cx.blk.Jumpage, 2);
    age(cx.d7.D7varage, 3);
    if (cx.d7.D7varage == 0) cx.d7.D7var = {};
    age(cx.res.Resage, 3);
}

// An indented comment, written from its ';' or '*' on.
// A stray CR inside it belongs to the comment; the line ends at its CR LF.
void comment(Context& cx) {
    char* lf = lineend(cx.Srcpos);
    char* end = lf > cx.Srcpos && lf[-1] == '\r' ? lf - 1 : lf;
    outline(cx, std::string_view(cx.Srcpos, static_cast<std::size_t>(end - cx.Srcpos)));
    cx.Srcpos = lf + 1;
}

// A label, then a comment on its line: the label alone, the comment below it; no
// statement.
void labelcomment(Context& cx, std::string_view label) {
    outline(cx, label);
    comment(cx);
}

// Where the token nexttok ended last, cut at end, ends for classify: null where a ':',
// '(' or ')' in it would end a name sooner.
char* plainend(const Context& cx, char* end) {
    return cx.Tokmarks & (BM_COLON | BM_OPEN | BM_CLOSE) ? nullptr : end;
}

// Classifies an operand into its slot; a call where one can stand, as the first
// operand or on the right of an operator, is translated instead. call is what
// callname gives for text, end where the scanner knows text to end (plainend).
void classifyslot(Context& cx, int slot, char* text, Callword call, char* end) {
    if (!call.name || !(slot == 0 || (slot == 1 && cx.L.Opfound))) return classinto(cx, slot, text, end);
    cx.L.Curslot = slot;
    Operand& o = cx.Opnd[static_cast<std::size_t>(slot)];
    clearslot(o);
    o.cls = OC_MEMORY;
    o.amp = call.name != text && call.name[-1] == '&';
    callfunc(cx, call.name, call.open);
    if (cx.L.Errcode) report(cx);
}

// Classifies a line's first word into slot 0; false when that ended the line: a call
// or a head consumed it, or it was in error.
bool firstslot(Context& cx, char* text, Callword call, char* end) {
    classifyslot(cx, 0, text, call, end);
    if (cx.L.Resumepos) {
        resumeline(cx);
        return false;
    }
    if (cx.L.Errcode) {
        report(cx);
        return false;
    }
    return true;
}

// End of the text or an "end" directive; false when translation goes on.
bool endtext(Context& cx) {
    if (cx.blk.Braceseen && cx.blk.Blklevel != 0 && cx.blk.Newblockseen) {
        cx.blk.Blklevel = 0;
        cx.L.Eol = true;
        seterr(cx, E_BRACE);
        report(cx);
        return false;
    }
    if (cx.fn.Infunc) {  // a function still open: its body never ended
        cx.fn.Infunc = false;
        cx.L.Eol = true;
        seterr(cx, E_BRACE);
        report(cx);
    }
    putconsts(cx);
    // A refused statement on the last line leaves its label and indent: end that line.
    if (lastbyte(cx) != '\n' && lastbyte(cx) != '\0') outstr(cx, "\r\n");
    finalwrite(cx);
    return true;
}

enum Step { NEXTLINE, GOON, END };

// "SAVER d3-d7": the registers the function's frame saves and restores.
void saverline(Context& cx) {
    if (cx.L.Eol || (cx.fn.Infunc && cx.fn.Prologued)) {  // no register list, or too late to save
        reportas(cx, cx.L.Eol ? E_ARG : E_LATEDECL, cx.Tok[TK_LABEL]);
        return;
    }
    cx.fn.Saverflag = true;
    cx.fn.Savertext = cx.Srcpos;
    cx.Srcpos = nexttok(cx, cx.Srcpos);
    keepcuts(cx);
    // What follows the list is passed over, a comment too, as on a declaration line.
    if (!cx.L.Eol) cx.Srcpos = lineend(cx.Srcpos) + 1;
}

// Whether the first word of a line, with the marks the scanner found in it, is a name
// whose classification has no effect but on its slot: no '#' that looks for an
// equate, no ':' of a bit number to cut, no '&', no parenthesis.
bool quietword(const char* t, std::uint8_t marks) {
    if (!(letter(t[0]) || t[0] == '_' || t[0] == '.')) return false;
    return (marks & (BM_COLON | BM_OPEN | BM_CLOSE)) == 0;
}

// A word in column 1: a label, a declaration, SAVER, a struct block or a function head.
Step colword(Context& cx) {
    forgetregs(cx);
    cx.Tok[TK_LABEL] = cx.Srcpos;
    cx.Srcpos = nexttok(cx, cx.Srcpos);
    char* w = cx.Tok[TK_LABEL];
    if (is(w, "struct") && cx.Srcpos < cx.Sbuf.get() + cx.lab.Headlen) {
        copystruct(cx);
        return NEXTLINE;
    }
    if (declword(w)) {
        declvars(cx, w[0] == 'B' ? 1 : w[0] == 'W' ? 2 : 4);
        keepcuts(cx);
        return NEXTLINE;
    }
    if (is(w, "SAVER")) {
        saverline(cx);
        return NEXTLINE;
    }
    // The scanner ended the word there; a colon is cut for good, the loop has passed it.
    auto n = static_cast<std::size_t>(cx.Tokend - w);
    if (n > 0 && w[n - 1] == ':') w[--n] = '\0';
    const std::string_view label(w, n);
    if (cx.lab.Lbuf.hasnext(label)) {  // the loop meets the labels in the order they are listed
        cx.Labbuf.assign(label).push_back(':');
        cx.L.Labtext = cx.Labbuf;
        prologue(cx);  // a label is a body line: a call behind it comes after the frame
    } else {
        cx.L.Notlabel = true;
    }
    // The cut colon was no '(': the scanner's marks still tell whether the word calls.
    // A word that can only be a name is left unclassified (quietword): nothing on the
    // line reads its slot before the instruction field's first operand replaces it.
    std::uint8_t marks = cx.Tokmarks;
    if ((marks & BM_COLON) && std::memchr(w, ':', n) == nullptr) marks &= static_cast<std::uint8_t>(~BM_COLON);
    if (quietword(w, marks)) return GOON;
    return firstslot(cx, w, callname(w, cx.Tokmarks), nullptr) ? GOON : NEXTLINE;
}

// A statement: the right operand, the words behind it, the generator, the emitter.
void statement(Context& cx) {
    const std::size_t pooled = cx.pool.Cbuf.size();
    if (!cx.L.Eol && *cx.Srcpos != ';') {
        if (cx.L.Opindex != OP_DEC && cx.L.Opindex != OP_INC) {
            cx.Tok[TK_RIGHT] = cx.Srcpos;
            cx.Srcpos = nexttok(cx, cx.Srcpos);
            classifyslot(cx, 1, cx.Tok[TK_RIGHT], callname(cx.Tok[TK_RIGHT], cx.Tokmarks), plainend(cx, cx.Tokend));
            if (cx.L.Resumepos) {
                resumeline(cx);
                return;
            }
        }
        // A right operand in error is the line's error; its words need no reading.
        for (int k = 4; k <= 7 && !cx.L.Errcode && !cx.L.Eol && *cx.Srcpos != ';'; ++k) {
            char* const word = cx.Tok[static_cast<std::size_t>(k)] = cx.Srcpos;
            cx.Srcpos = nexttok(cx, word);
            if (branchword(cx, std::string_view(word, static_cast<std::size_t>(cx.Tokend - word))) != 0) {
                seterr(cx, E_ARG);
                report(cx);
                break;
            }
        }
    }
    // Only "++" and "--" stand without a right operand; a cleared slot would read as 0.
    if (!cx.Tok[TK_RIGHT] && cx.L.Opindex != OP_DEC && cx.L.Opindex != OP_INC) seterr(cx, E_OPERAND);
    cx.L.Sizerule = SR_OPERAND;
    cx.L.Opndsize = operandsize(cx);
    cx.L.Opsize = static_cast<std::int8_t>(cx.L.Opndsize);  // what the operand rule gives
    cx.L.Left = cx.Tok[TK_FIRST];
    cx.L.Right = cx.Tok[TK_RIGHT];
    Optab[static_cast<std::size_t>(cx.L.Opindex)].gen(cx);
    emit(cx);
    if (cx.L.Errcode) {
        unpool(cx, pooled);
        report(cx);
    }
}

// An include directive: the file's name, between its quotes or up to its first blank.
// The startup file is never read.
void recordincl(Context& cx, const char* operand) {
    const bool quoted = operand[0] == '"';
    const char* name = operand + (quoted ? 1 : 0);
    if (std::strncmp(name, "Startup.inc", 11) == 0) return;
    if (cx.Worker) throw Abandon{};
    // The scanner has cut the operand at its first blank: read the line as written.
    std::string n = aswritten(cx, name);
    std::size_t len = 0;
    while (len < n.size() && (quoted ? n[len] != '"' : !blank(n[len]))) ++len;
    Inclentry e;
    e.name = n.substr(0, len);
    e.line = cx.Lineno;
    cx.inc.Incl.push_back(std::move(e));
    ++cx.inc.Inclcount;
}

// An instruction or directive, written through; false at an "end" directive. end:
// where the scanner found its first word to end, before a suffix cut (plainend).
bool passline(Context& cx, const char* end) {
    cx.res.Resname = {};
    putsuffix(cx);
    if (isend(cx.Tok[TK_FIRST])) {
        if (cx.Worker) throw Abandon{};
        if (!cx.L.Eol) cx.Srcpos = lineend(cx.Srcpos) + 1;
        return false;
    }
    // Only a word that lowers to "include" can be that directive.
    if (cx.Tok[TK_OP] && (cx.Tok[TK_FIRST][0] | 0x20) == 'i' && finddir(cx.Tok[TK_FIRST], 0, DIR_LOOPEND) == DIR_INCLUDE)
        recordincl(cx, cx.Tok[TK_OP]);
    // The suffix is back, and nothing cut the word where its end is known.
    const char* const first = cx.Tok[TK_FIRST];
    if (end && cx.L.Sfxpos.at) end += 2;
    passthru(cx, end ? std::string_view(first, static_cast<std::size_t>(end - first)) : std::string_view(first));
    return true;
}

// A label written after blanks: alone on its line, or moved into the label slot.
Step indentlabel(Context& cx) {
    forgetregs(cx);
    if (cx.L.Eol) {
        outline(cx, cx.Tok[TK_FIRST]);
        return NEXTLINE;
    }
    if (*cx.Srcpos == ';') {
        labelcomment(cx, cx.Tok[TK_FIRST]);
        return NEXTLINE;
    }
    cx.Tok[TK_LABEL] = cx.Tok[TK_FIRST];
    cx.Tok[TK_FIRST] = cx.Srcpos;
    cx.Srcpos = nexttok(cx, cx.Srcpos);
    return GOON;
}

// A '!' before the instruction: passed over with the blanks behind it; false when
// the line held nothing else.
bool mark(Context& cx) {
    char* p = cx.Srcpos + 1;
    while (*p != '\n' && blank(*p)) ++p;
    cx.Srcpos = p;
    if (*p != '\r' && *p != '\n') return true;
    outline(cx, cx.L.Labtext);
    cx.Srcpos = lineend(p) + 1;
    return false;
}

// What the first word of the instruction field tells the caches and the else line.
// Every word it looks for begins with 'b', 'j' or 'r'.
void transfers(Context& cx, const char* t1) {
    if (t1[0] != 'b' && t1[0] != 'j' && t1[0] != 'r') return;
    if (is(t1, "bsr") || is(t1, "jsr")) endvarcache(cx);  // a subroutine may change d7
    if (cx.blk.Blklevel != 0 && (is(t1, "jmp") || is(t1, "bra") || is(t1, "bra.s") || is(t1, "rts") ||
                             is(t1, "rte") || is(t1, "rtd") || is(t1, "rtr")))
        cx.blk.Jumpage = 1;
}

// Reads the word at the read position, the line's operator if it is one: the operator's
// index, or -1. The read position stands at a word, which the scanner ends. The word
// is left uncut: an operator is known by its length, and an instruction's operand
// field is written through from it to the line's end.
int opword(Context& cx) {
    char* const w = cx.Tok[TK_OP] = cx.Srcpos;
    cx.Srcpos = skiptok(cx, w);
    return findop(std::string_view(w, static_cast<std::size_t>(cx.Tokend - w)));
}

// The first operand, whose callname is call, whose marks the scanner found and whose
// end plainend gave, and the operator behind it; false when the line is done.
bool firstoperand(Context& cx, Callword call, std::uint8_t marks, char* end) {
    // A first word that can only be a name, followed by no operator, is written through
    // as it stands: its slot is never read, and classifying it changes nothing else.
    // Its classification reads nothing behind it, so the word behind is cut first and
    // tells; any other first word is classified first, as a call reads on behind it.
    const bool quiet = !call.name && quietword(cx.Tok[TK_FIRST], marks);
    if (!quiet && !firstslot(cx, cx.Tok[TK_FIRST], call, end)) return false;
    const int op = cx.L.Eol ? -1 : opword(cx);
    // Classified, a quiet word neither calls nor fails: there is nothing to resume or report.
    if (quiet && op >= 0) classinto(cx, 0, cx.Tok[TK_FIRST], end);
    if (op >= 0) {
        cx.L.Opindex = op;
        cx.L.Opfound = true;
    }
    return true;
}

// The instruction field; false at an "end" directive.
bool instrfield(Context& cx) {
    agecounters(cx);
    cx.Linefrom = cx.Srcpos;  // what a report shows, read when one comes
    cx.Linedot = nullptr;
    if (*cx.Srcpos == '}') {
        // A label on the brace's line is kept: a branch to it must find it.
        if (cx.Tok[TK_LABEL]) outline(cx, cx.L.Labtext.empty() ? std::string_view(cx.Tok[TK_LABEL]) : cx.L.Labtext);
        blockend(cx);
        return true;
    }
    if (*cx.Srcpos == '!' && !mark(cx)) return true;
    cx.Tok[TK_FIRST] = cx.Srcpos;
    cx.Srcpos = nexttok(cx, cx.Srcpos);
    const char* t1 = cx.Tok[TK_FIRST];
    transfers(cx, t1);
    // The scanner ended the word there, and marks a word that holds a ':'.
    const auto n1 = static_cast<std::size_t>(cx.Tokend - t1);
    const bool label = (cx.Tokmarks & BM_COLON) && t1[n1 - 1] == ':' && labelword(std::string_view(t1, n1 - 1));
    if (!cx.Tok[TK_LABEL] && label && indentlabel(cx) == NEXTLINE) return true;
    cx.L.Opfound = false;
    const std::uint8_t marks = cx.Tokmarks;  // of the first word: the last one nexttok ended
    // A suffix at the end of a call's first token belongs to its first argument; the
    // cut leaves a text that is no call either, and holds none of the marks tested.
    const Callword call = callname(cx.Tok[TK_FIRST], marks);
    char* end = nullptr;  // the first word's end, before a suffix cut
    if (!call.name) {
        cutsuffix(cx, cx.Tok[TK_FIRST]);
        cx.Linedot = cx.L.Sfxpos.at;
        end = plainend(cx, cx.L.Sfxpos.at ? cx.L.Sfxpos.at : cx.Tokend);
    }
    if ((!cx.L.Eol || call.name || (marks & BM_OPEN)) && !firstoperand(cx, call, marks, end)) return true;
    if (cx.L.Opfound) {
        statement(cx);
        return true;
    }
    return passline(cx, end);
}

// One line; false when translation has ended.
bool oneline(Context& cx) {
    const char c = *cx.Srcpos;
    if (c == '\r') {
        ++cx.Srcpos;
        return true;
    }
    ++cx.Lineno;
    if (c == '\n') {
        ++cx.Srcpos;
        outstr(cx, "\r\n");
        return true;
    }
    if (c == '}') {
        funcend(cx);
        return true;
    }
    const bool col1 = !blank(c) && c != ';' && c != '*';
    if (col1 && colword(cx) == NEXTLINE) return true;
    prologue(cx);  // once for the line: what its instruction field writes comes after it
    if (cx.L.Eol) {
        outline(cx, cx.L.Labtext);
        return true;
    }
    if (col1 && *cx.Srcpos == ';') {
        labelcomment(cx, cx.L.Labtext);
        return true;
    }
    if (!col1) {
        // A TAB, the usual indent, is told in one compare.
        while (*cx.Srcpos == '\t' || (blank(*cx.Srcpos) && *cx.Srcpos != '\n' && *cx.Srcpos != '\r')) ++cx.Srcpos;
        if (*cx.Srcpos == '\r' || *cx.Srcpos == '\n') {
            cx.Srcpos = lineend(cx.Srcpos) + 1;
            outstr(cx, "\r\n");
            return true;
        }
        if (*cx.Srcpos == ';' || *cx.Srcpos == '*') {
            comment(cx);
            return true;
        }
    }
    return instrfield(cx);
}

}  // namespace

void mainloop(Context& cx, const char* stop) {
    // Each pass starts a line, in one place: the line of an "end" directive is put back
    // by the pass behind it, which then ends the text.
    bool ended = false;
    while (true) {
        startline(cx);
        if (stop && !ended && cx.Srcpos >= stop) return;
        if (ended || atend(cx)) {
            if (endtext(cx)) return;
            ended = false;
        } else {
            ended = !oneline(cx);
        }
    }
}

}  // namespace tavik
