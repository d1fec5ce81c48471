// The in-place scanner: tokens are cut where they stand in Sbuf by a NUL behind them,
// and every overwritten byte is recorded so the line can be put back. This file and
// the token cut beside its declarations in base.h (inline there, for the line loop)
// are the only code that writes into Sbuf; the rest of the translator cuts through it.
#include <cassert>
#include <cstring>

#include "context/tables.h"
#include "base/base.h"

namespace tavik {


// Forgets the cuts: the names they ended stay NUL-terminated for the whole run.
void keepcuts(Context& cx) { cx.Savech.clear(); }

void undocut(Context& cx) {
    assert(!cx.Savech.empty());
    const Saved s = cx.Savech.back();
    cx.Savech.pop_back();
    *s.at = s.byte;
}

namespace {

// Copies the blanks that begin a line, empty lines among them (each counted); true
// when the text behind them begins with "endstruct".
bool leadblanks(Context& cx, char*& p, const char* end) {
    while (p < end && blank(*p)) {
        if (*p == '\n') ++cx.Lineno;
        cx.out.Obuf += *p++;
    }
    return p < end && std::strncmp(p, "endstruct", 9) == 0;
}

}  // namespace

// Copies a structure block at the head through unchanged, from behind its "struct"
// word to the line after "endstruct", counting every line it passes.
void copystruct(Context& cx) {
    const char* const end = cx.Sbuf.get() + cx.Srcsize;
    char* p = cx.Srcpos;
    bool found = false;
    if (cx.L.Eol) {  // "struct" alone on its line: that line is done, the block follows
        cx.out.Obuf += "struct\r\n";
        ++cx.Lineno;
        found = leadblanks(cx, p, end);
    } else {
        cx.out.Obuf += "struct\t";
    }
    bool closed = false;
    while (p < end && !closed) {
        char* lf = lineend(p);
        outstr(cx, std::string_view(p, static_cast<std::size_t>(lf + 1 - p)));
        p = lf + 1;
        ++cx.Lineno;
        if (found)
            closed = true;
        else
            found = leadblanks(cx, p, end);
    }
    --cx.Lineno;  // the loop counts the next line itself
    cx.Srcpos = p;
    if (!closed) {  // the block runs to the end of the text: nothing is left to skip
        cx.L.Eol = true;
        seterr(cx, E_BRACE);
        report(cx);
    }
    flushcheck(cx);
}

// Resumepos stands in the last line consumed, which may lie past the line where the
// call began; after a call, the usual case, at the LF that ends it. The line is done:
// its cuts are put back and forgotten, so the next line's start has none to restore.
void resumeline(Context& cx) {
    restorecuts(cx);
    char* const at = cx.L.Resumepos;
    cx.L.Resumepos = (*at == '\n' ? at : lineend(at)) + 1;
    cx.Srcpos = cx.L.Resumepos;
}

}  // namespace tavik
