// Blocks and function frames. A block that a comparison opens ends at a '}' after
// blanks, which writes the label its branch lands on; a function's frame is built
// lazily, at the first body line that needs it, so that every declaration at the
// top of the body is counted in the link size.
#include <cstring>

#include "codegen/codegen.h"
#include "base/base.h"
#include "decl/decl.h"

namespace tavik {
namespace {

// Noendlabel once its level's end has passed: no block level has this number.
constexpr std::int32_t USED = -1;

// The number of blocks open: none until the first block of the run has been opened.
std::int32_t openblocks(const Context& cx) { return cx.blk.Newblockseen ? cx.blk.Blklevel : 0; }

// The line of block label n.
void labelline(Context& cx, std::uint32_t n) { outcat(cx, "_l", labelno(cx, n), "\r\n"); }  // "_l%u"

// A plain '}': the label of the block it closes.
void plainend(Context& cx) {
    if (cx.blk.Noendlabel == cx.blk.Blklevel)
        cx.blk.Noendlabel = USED;
    else
        labelline(cx, cx.blk.Blkstack[static_cast<std::size_t>(cx.blk.Blklevel)]);
    --cx.blk.Blklevel;
}

// "} else {": a branch over the else part unless the if part ended in a jump, then
// the label where the condition's branch lands; the else part takes the next number.
void elseline(Context& cx) {
    if (cx.blk.Jumpage == 0) {
        outcat(cx, "\t\tbra\t_l", labelno(cx, cx.blk.Lcount), "\r\n");  // "_l%u"
    } else {
        cx.blk.Noendlabel = cx.blk.Blklevel;
    }
    labelline(cx, cx.blk.Blkstack[static_cast<std::size_t>(cx.blk.Blklevel)]);
    cx.L.Elseflag = true;
    newblock(cx);
}

}  // namespace

void newblock(Context& cx) {
    if (!cx.blk.Newblockseen) {
        cx.blk.Newblockseen = true;
        return;
    }
    if (!cx.L.Elseflag) ++cx.blk.Blklevel;
    const auto level = static_cast<std::size_t>(cx.blk.Blklevel);
    if (cx.blk.Blkstack.size() <= level) cx.blk.Blkstack.resize(level + 1, 0);
    cx.blk.Blkstack[level] = cx.blk.Lcount++;
}

void putprologue(Context& cx) {
    // An odd frame is reserved rounded up, so a7 stays even.
    const std::int32_t frame = cx.fn.Framesize + (cx.fn.Framesize & 1);
    if (frame)
        outcat(cx, "\t\tlink\ta6,#-", frame, "\r\n\r\n");
    else
        outstr(cx, "\t\tlink\ta6,#0\r\n\r\n");
    cx.fn.Prologued = true;
    if (cx.fn.Saverflag) outcat(cx, "\t\tmovem.l\t", cx.fn.Savertext, ",-(a7)\r\n\r\n");
}

void blockend(Context& cx) {
    cx.blk.Braceseen = true;
    endcaches(cx);
    cx.res.Resname = {};
    char* p = cx.Srcpos + 1;
    char* const lf = lineend(p);
    const bool iselse = std::memchr(p, 'e', static_cast<std::size_t>(lf - p)) != nullptr;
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
    cx.res.Resname = {};
    if (!cx.fn.Infunc) {
        cx.Srcpos = lineend(cx.Srcpos) + 1;
        cx.L.Eol = true;
        seterr(cx, E_BRACE);
        report(cx);
        return;
    }
    prologue(cx);
    ++cx.fn.Funcno;
    endframe(cx);
    if (cx.fn.Saverflag) {
        outcat(cx, "\t\tmovem.l\t(a7)+,", cx.fn.Savertext, "\r\n");
        cx.fn.Saverflag = false;
    }
    outline(cx, "\r\n\t\tunlk\ta6\r\n\t\trts");
    putconsts(cx);
    cx.fn.Infunc = false;
    cx.Srcpos = lineend(cx.Srcpos) + 1;
    flushcheck(cx);
}

void putconsts(Context& cx) {
    if (cx.Worker) {  // which entries are new the join tells
        outcat(cx, Piece::mark("", 'P', static_cast<std::uint32_t>(cx.pool.Cbuf.size())));
        cx.pool.Cpos = cx.pool.Cbuf.size();
        cx.Worker->Poolend = cx.Worker->Used + cx.out.Obuf.size();
        cx.Worker->Pools[0] = cx.Worker->Pools[1];
        cx.Worker->Pools[1] = cx.pool.Cbuf.size();
        return;
    }
    putconsts(cx, cx.pool.Cpos, cx.pool.Cbuf.size(), [&cx](std::size_t j) { return cx.pool.Cbuf[j]; });
}

void putconsts(Context& cx, std::size_t& pos, std::size_t upto,
               const std::function<std::string_view(std::size_t)>& textof) {
    if (pos >= upto) return;
    outstr(cx, "\r\n\r\n");
    // Entries are written once and in order, so each one's label is its number.
    for (; pos < upto; ++pos) {
        // Written up to a NUL byte the literal held, if it held one.
        std::string_view text = textof(pos);
        text = text.substr(0, text.find('\0'));
        if (pos < 10)
            outcat(cx, "_c", pos, "\t\tdc.b\t", text, "\r\n");
        else
            outcat(cx, "_c", pos, "\tdc.b\t", text, "\r\n");
    }
}

}  // namespace tavik
