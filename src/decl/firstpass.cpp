// The first pass: one walk over the source before translation that collects the
// code labels, data labels and equates, the prototypes of the source's own
// functions and the length of the head before the first function. It cuts words in
// place like the main loop and puts every cut back, so Sbuf ends as it was loaded.
#include <cstring>

#include "context/tables.h"
#include "decl/decl.h"
#include "base/base.h"

namespace tavik {
namespace {

enum Kind { NONE, CODE, DATA, EQUATE };

struct Pass {
    Context& cx;
    char* end;
    char* label = nullptr;  // the pending label, appended while its end mark stands
    Kind kind = NONE;
    bool instruct = false;  // between a column-1 "struct" and its "endstruct"
    std::uint8_t lastsize = 2;
};

// Cuts the colon of a label of n bytes, recorded like every cut of the pass.
void dropcolon(Pass& ps, char* w, std::size_t n) {
    if (n > 0 && w[n - 1] == ':') cutat(ps.cx, w + n - 1);
}

// The label of a line, classified by the directive word behind it (or none).
void setlabel(Pass& ps, char* label, const char* dirword) {
    ps.label = label;
    ps.kind = CODE;
    if (!dirword) return;
    const unsigned d = finddir(dirword, 0, DIR_FIRSTPASS);
    if (d == DIR_DC || d == DIR_DS || d == DIR_DCB) ps.kind = DATA;
    if (d == DIR_EQU || d == DIR_SET) ps.kind = EQUATE;
}

void flushlabel(Pass& ps) {
    if (ps.kind == DATA) ps.cx.lab.Dlbuf.add(ps.label);
    if (ps.kind == EQUATE) ps.cx.lab.Eqbuf.add(ps.label);
    if (ps.kind == CODE) ps.cx.lab.Lbuf.add(ps.label);
}

// Whether the line from p on begins, after blanks, with "endstruct".
bool endsstruct(const char* p) {
    while (*p != '\n' && blank(*p)) ++p;
    return std::strncmp(p, "endstruct", 9) == 0;
}

// Reads the sizes of a head's parameters from behind its '(' up to the ')', over
// several lines if need be; returns where the scan stopped.
char* readparams(Pass& ps, char* p, std::string& args) {
    bool any = false;
    while (p < ps.end) {
        // A list left open ends before a line that starts in column 1.
        while (p < ps.end && blank(*p) && !(*p == '\n' && !blank(p[1]))) ++p;
        if (p < ps.end && *p == '\n') break;
        if (p >= ps.end || *p == ')' || *p == '{') break;
        while (p < ps.end && *p != '.' && *p != ')' && *p != '{' && !(*p == '\n' && !blank(p[1]))) ++p;
        if (p < ps.end && *p == '\n') break;
        if (p >= ps.end || *p == ')' || *p == '{') break;
        const char c = p[1];
        if (const std::uint8_t n = lettersize(c)) ps.lastsize = n;
        args += static_cast<char>('0' + ps.lastsize);
        args += ' ';
        any = true;
        p += 2;
    }
    if (!any) args += "0 ";
    return p;
}

// A function head: its prototype, and at the first head the length of the head.
// Returns the start of the line after the one that closes the parameter list.
char* funchead(Pass& ps, char* line, char* word, char* next) {
    Context& cx = ps.cx;
    char* paren = std::strchr(word, '(');
    cutat(cx, paren);
    if (!cx.lab.Headseen) {
        cx.lab.Headseen = true;
        cx.lab.Headlen = line == cx.Sbuf.get() ? 0 : static_cast<std::size_t>(line - 1 - cx.Sbuf.get());
        Inclentry self;
        self.name = " ";
        self.text = cx.Sbuf.get();
        self.size = cx.lab.Headlen;
        cx.inc.Incl.insert(cx.inc.Incl.begin(), std::move(self));
        cx.inc.Inclcount = 1;
    }
    std::string args = "0 0 ";
    char* stop = readparams(ps, paren + 1, args);
    args += "\r\n";
    addproto(cx, word, args);
    return stop < ps.end && stop >= next ? lineend(stop) + 1 : next;
}

// A line whose first byte begins a word in column 1; returns the next line's start.
char* colword(Pass& ps, char* line, char* next) {
    Context& cx = ps.cx;
    char* word = line;
    char* p = nexttok(cx, line);
    const auto n = static_cast<std::size_t>(cx.Tokend - word);
    if (declword(word)) return next;
    if (is(word, "struct")) {
        ps.instruct = true;
        return next;
    }
    if (std::strncmp(word, "endstruct", 9) == 0) {  // as the copy of the block reads it
        ps.instruct = false;
        return next;
    }
    if (ps.instruct) return next;
    dropcolon(ps, word, n);
    if (cx.L.Eol) {
        setlabel(ps, word, nullptr);
        return next;
    }
    if (std::memchr(word, '(', n)) return funchead(ps, line, word, next);
    setlabel(ps, word, p);
    return next;
}

// Any other line: a label after blanks (or behind a first word), and its directive.
void otherline(Pass& ps, char* line) {
    Context& cx = ps.cx;
    if (ps.instruct && endsstruct(line)) ps.instruct = false;
    char* w = nexttok(cx, line);
    if (cx.L.Eol) return;
    // Only a word that ends in ':' can be a label: no other line needs a cut.
    char* e = w;
    while (!blank(*e)) ++e;
    if (e[-1] != ':') return;
    char* p = nexttok(cx, w);
    const auto n = static_cast<std::size_t>(e - w);
    if (!labelword(std::string_view(w, n - 1))) return;
    dropcolon(ps, w, n);
    setlabel(ps, w, cx.L.Eol ? nullptr : p);
}

}  // namespace

bool declword(const char* w) {
    const auto four = [w](const char* k) { return w[0] == k[0] && w[1] == k[1] && w[2] == k[2] && w[3] == k[3]; };
    if (!four("BYTE") && !four("WORD") && !four("LONG")) return false;
    return w[4] == '\0' || (w[4] >= '0' && w[4] <= '9' && w[5] == '\0');
}

void firstpass(Context& cx) {
    Pass ps{cx, cx.Sbuf.get() + cx.Srcsize};
    char* line = cx.Sbuf.get();
    while (true) {
        if (ps.kind != NONE) flushlabel(ps);
        restorecuts(cx);
        ps.label = nullptr;
        ps.kind = NONE;
        cx.L.Eol = false;
        if (line >= ps.end) break;
        if (*line == '*' || *line == ';') {
            line = lineend(line) + 1;
            continue;
        }
        if (*line == '\n') {
            ++line;
            continue;
        }
        char* next = lineend(line) + 1;
        if (letter(*line) || *line == '_' || *line == '.')
            next = colword(ps, line, next);
        else
            otherline(ps, line);
        line = next;
    }
    if (!cx.lab.Headseen) cx.lab.Headlen = cx.Srcsize;  // a source without functions is all head
    cx.L.Eol = false;
    // The label lists are complete: their indexes take no more room than they need.
    cx.lab.Lbuf.fit();
    cx.lab.Dlbuf.fit();
    cx.lab.Eqbuf.fit();
}

}  // namespace tavik
