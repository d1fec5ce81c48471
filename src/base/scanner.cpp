// The in-place scanner: tokens are cut where they stand in Sbuf by a NUL behind them,
// and every overwritten byte is recorded so the line can be put back. This is the
// only file that writes into Sbuf; the rest of the translator cuts through it.
#include <cassert>
#include <cstring>

#include "context/tables.h"
#include "base/base.h"

namespace tavik {

char* lineend(char* p) {
    while (*p != '\n') ++p;  // the LF bytes behind every text stop this
    return p;
}

void cutat(Context& cx, char* p) { overwrite(cx, p, '\0'); }

void overwrite(Context& cx, char* p, char c) {
    cx.Savech.push_back({p, *p});
    *p = c;
}

// Ends the token at p, if p is at one, and returns where the next token starts, or
// the start of the next line with Eol set.
char* nexttok(Context& cx, char* p) {
    if (!blank(*p)) {
        while (!blank(*p)) ++p;
        cx.Tokend = p;
        const bool lf = *p == '\n';
        cutat(cx, p);
        ++p;
        if (lf) {
            cx.L.Eol = true;
            return p;
        }
    }
    while (*p != '\n' && blank(*p)) ++p;
    if (*p == '\n') {
        cx.L.Eol = true;
        return p + 1;
    }
    return p;
}

// Puts every cut of the line back, in the order the cuts were made.
void putback(Context& cx) {
    for (const Saved& s : cx.Savech) *s.at = s.byte;
}

void restorecuts(Context& cx) {
    putback(cx);
    cx.Savech.clear();
}

// Forgets the cuts: the names they ended stay NUL-terminated for the whole run.
void keepcuts(Context& cx) { cx.Savech.clear(); }

void undocut(Context& cx) {
    assert(!cx.Savech.empty());
    const Saved s = cx.Savech.back();
    cx.Savech.pop_back();
    *s.at = s.byte;
}

// The colon of a column-1 label: the loop has passed it for good.
void cutcolon(char* tok) {
    const std::size_t n = std::strlen(tok);
    if (n > 0 && tok[n - 1] == ':') tok[n - 1] = '\0';
}

// Cuts ".b", ".w" or ".l" off the token tok that nexttok just ended; not recorded,
// because the main loop puts the '.' back itself before it writes a line through.
void cutsuffix(Context& cx, char* tok) {
    if (cx.Tokend - tok < 2 || cx.Tokend[-2] != '.') return;
    const char c = cx.Tokend[-1];
    const std::uint8_t n = lettersize(c);
    if (n == 0) return;
    cx.L.Sizesfx = n;
    cx.L.Sfxpos = {cx.Tokend - 2, '.'};
    cx.Tokend[-2] = '\0';
}

void putsuffix(Context& cx) {
    if (cx.L.Sfxpos.at) *cx.L.Sfxpos.at = cx.L.Sfxpos.byte;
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

// Resumepos stands at the LF that ends the last line consumed, which may lie past the
// line where the call began.
void resumeline(Context& cx) {
    putback(cx);
    cx.L.Resumepos = lineend(cx.L.Resumepos) + 1;
    cx.Srcpos = cx.L.Resumepos;
}

}  // namespace tavik
