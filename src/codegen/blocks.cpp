// Blocks and function frames. A block that a comparison opens ends at a '}' after
// blanks, which writes the label its branch lands on; a function's frame is built
// lazily, at the first body line that needs it, so that every declaration at the
// top of the body is counted in the link size.
#include "codegen/codegen.h"
#include "base/base.h"

namespace tavik {
namespace {

// Noendlabel once its level's end has passed: no block level has this number.
constexpr std::int32_t USED = -1;

// The number of blocks open: none until the first block of the run has been opened.
std::int32_t openblocks(const Context& cx) { return cx.Newblockseen ? cx.Blklevel : 0; }

void labelline(Context& cx, std::uint32_t n) {
    mklabel(cx, n);
    outline(cx, cx.Ltext);
}

// A plain '}': the label of the block it closes.
void plainend(Context& cx) {
    if (cx.Noendlabel == cx.Blklevel)
        cx.Noendlabel = USED;
    else
        labelline(cx, cx.Blkstack[static_cast<std::size_t>(cx.Blklevel)]);
    --cx.Blklevel;
}

// "} else {": a branch over the else part unless the if part ended in a jump, then
// the label where the condition's branch lands; the else part takes the next number.
void elseline(Context& cx) {
    if (cx.Jumpage == 0) {
        outstr(cx, "\t\tbra\t");
        labelline(cx, cx.Lcount);
    } else {
        cx.Noendlabel = cx.Blklevel;
    }
    labelline(cx, cx.Blkstack[static_cast<std::size_t>(cx.Blklevel)]);
    cx.L.Elseflag = true;
    newblock(cx);
}

}  // namespace

void newblock(Context& cx) {
    if (!cx.Newblockseen) {
        cx.Newblockseen = true;
        return;
    }
    if (!cx.L.Elseflag) ++cx.Blklevel;
    const auto level = static_cast<std::size_t>(cx.Blklevel);
    if (cx.Blkstack.size() <= level) cx.Blkstack.resize(level + 1, 0);
    cx.Blkstack[level] = cx.Lcount++;
}

void mklabel(Context& cx, std::uint32_t n) { cx.Ltext = fmt("_l%u", n); }

void prologue(Context& cx) {
    if (!cx.Infunc || cx.Prologued) return;
    // An odd frame is reserved rounded up, so a7 stays even.
    const std::int32_t frame = cx.Framesize + (cx.Framesize & 1);
    outline(cx, fmt("\t\tlink\ta6,#%s%d\r\n", frame ? "-" : "", frame));
    cx.Prologued = true;
    if (cx.Saverflag) outline(cx, fmt("\t\tmovem.l\t%s,-(a7)\r\n", cx.Savertext));
}

void blockend(Context& cx) {
    cx.Braceseen = true;
    endcaches(cx);
    cx.Resname.clear();
    char* p = cx.Srcpos + 1;
    char* const lf = lineend(p);
    bool iselse = false;
    for (char* q = p; q < lf; ++q)
        if (*q == 'e') iselse = true;
    cx.Srcpos = lf + 1;
    cx.L.Eol = true;  // the line is consumed: a report skips nothing more
    if (openblocks(cx) <= 0) {
        seterr(cx, E_BRACE);
        report(cx);
        return;
    }
    if (iselse)
        elseline(cx);
    else
        plainend(cx);
    flushcheck(cx);
}

void funcend(Context& cx) {
    cx.Resname.clear();
    if (!cx.Infunc) {
        cx.Srcpos = lineend(cx.Srcpos) + 1;
        cx.L.Eol = true;
        seterr(cx, E_BRACE);
        report(cx);
        return;
    }
    prologue(cx);
    ++cx.Funcno;
    if (cx.Saverflag) {
        outstr(cx, fmt("\t\tmovem.l\t(a7)+,%s\r\n", cx.Savertext));
        cx.Saverflag = false;
    }
    outline(cx, "\r\n\t\tunlk\ta6\r\n\t\trts");
    putconsts(cx);
    cx.Infunc = false;
    cx.Srcpos = lineend(cx.Srcpos) + 1;
    flushcheck(cx);
}

void putconsts(Context& cx) {
    if (cx.Cpos >= cx.Cbuf.size()) return;
    outstr(cx, "\r\n\r\n");
    // Entries are written once and in order, so each one's label is its number.
    for (; cx.Cpos < cx.Cbuf.size(); ++cx.Cpos) {
        const char* tabs = cx.Cpos < 10 ? "\t\t" : "\t";
        outstr(cx, fmt("_c%zu%sdc.b\t%s\r\n", cx.Cpos, tabs, cx.Cbuf[cx.Cpos].c_str()));
    }
}

}  // namespace tavik
