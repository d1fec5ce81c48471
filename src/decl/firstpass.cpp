// The first pass: one walk over the source before translation that collects the
// code labels, data labels and equates, the prototypes of the source's own
// functions and the length of the head before the first function. Words are read
// where they stand, as the main loop's scanner ends them; only a function head is cut
// in place, and every cut is put back, so Sbuf ends as it was loaded.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "context/tables.h"
#include "decl/decl.h"
#include "base/base.h"

namespace tavik {
namespace {

struct Pass {
    Context& cx;
    char* end;
    bool instruct = false;  // between a column-1 "struct" and its "endstruct"
    std::uint8_t lastsize = 2;
};

// Cuts the colon of a label of n bytes, recorded like every cut of the pass.
void dropcolon(Pass& ps, char* w, std::size_t n) {
    if (n > 0 && w[n - 1] == ':') cutat(ps.cx, w + n - 1);
}

// A word of n bytes as a label: without its colon.
std::string_view labelof(const char* w, std::size_t n) {
    return {w, n > 0 && w[n - 1] == ':' ? n - 1 : n};
}

// One word of a line as the scanner takes it: where it ends (at a blank), and where
// the next word starts, null when the line ends first.
struct Word {
    char* end;
    char* next;
};
// The first pass reads every line of the source, so a word's end is looked for eight
// bytes at a time: the lowest byte of a word that the test marks is its first blank
// (a borrow only marks bytes above a blank). The LF bytes behind the text hold the
// loads within the buffer.
char* wordend(char* w) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ONES = 0x0101010101010101u, HIGH = 0x8080808080808080u;
        for (;; w += 8) {
            std::uint64_t x;
            std::memcpy(&x, w, 8);
            if (const std::uint64_t blanks = (x - 0x21 * ONES) & ~x & HIGH)
                return w + std::countr_zero(blanks) / 8;
        }
    }
    while (!blank(*w)) ++w;
    return w;
}
// Where the word after the one that ends at e starts, null when the line ends first.
char* after(char* e) {
    if (*e == '\n') return nullptr;
    char* p = e + 1;  // the blank that ends the word, a CR among them, is passed over
    while (blank(*p) && *p != '\n') ++p;
    return *p == '\n' ? nullptr : p;
}
Word word(char* w) {
    char* const e = wordend(w);
    return {e, after(e)};
}

// Where the next line that needs a look starts, from the start of a line that begins
// with a blank or cannot begin a label: the first line after it that begins with
// anything but a blank, or the first line (this one too) that holds a ':', since only
// a word with a ':' can be a label behind a blank or behind a first word. Sixteen bytes
// are tested at a time, each for a ':' and for an LF with no blank behind it. Where
// that cannot be done (near the end, or without the vector instructions) the answer
// is the line itself, which is then read word by word.
char* nextlook(Pass& ps, char* line) {
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n'), colon = _mm_set1_epi8(':'), space = _mm_set1_epi8(' ');
    for (char* p = line; p + 16 <= ps.end; p += 16) {  // the LF at the end stops a load behind it
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i behind = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        const __m128i blanks = _mm_cmpeq_epi8(_mm_min_epu8(behind, space), behind);  // bytes up to ' '
        const __m128i marks = _mm_or_si128(_mm_andnot_si128(blanks, _mm_cmpeq_epi8(x, lf)), _mm_cmpeq_epi8(x, colon));
        if (const auto m = static_cast<unsigned>(_mm_movemask_epi8(marks))) {
            p += std::countr_zero(m);
            if (*p == '\n') return p + 1;
            // A ':': the start of its line.
            void* const before = memrchr(line, '\n', static_cast<std::size_t>(p - line));
            return before ? static_cast<char*>(before) + 1 : line;
        }
    }
#endif
    return line;
}

// Lists the label of a line by the directive word behind it (or none): as a data
// label, an equate or a code label.
void setlabel(Pass& ps, std::string_view label, const char* dirword) {
    Labels& lab = ps.cx.lab;
    if (dirword) {
        const unsigned d = finddir(dirword, 0, DIR_FIRSTPASS);
        if (d == DIR_DC || d == DIR_DS || d == DIR_DCB) return lab.Dlbuf.add(label);
        if (d == DIR_EQU || d == DIR_SET) return lab.Eqbuf.add(label);
    }
    lab.Lbuf.add(label);
}

// Whether the line from p on begins, after blanks, with "endstruct".
bool endsstruct(const char* p) {
    while (blank(*p) && *p != '\n') ++p;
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

// A function head, its name the line's first word up to paren, its first '(': its
// prototype, and at the first head the length of the head. Returns the start of the
// line after the one that closes the parameter list.
char* funchead(Pass& ps, char* line, char* paren, char* next) {
    Context& cx = ps.cx;
    Labels& lab = cx.lab;
    const auto at = static_cast<std::size_t>(line - cx.Sbuf.get());
    if (lab.Cutsize && (lab.Cuts.empty() || at - lab.Cuts.back().at >= lab.Cutsize)) lab.Cuts.push_back({at, lab.Lasthead});
    lab.Lasthead = at;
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
    addproto(cx, std::string_view(line, static_cast<std::size_t>(paren - line)), args);
    restorecuts(cx);  // the only cuts of the pass are those of a head
    return stop < ps.end && stop >= next ? lineend(stop) + 1 : next;
}

// A line whose first byte begins a word in column 1; returns the next line's start.
char* colword(Pass& ps, char* line) {
    char* const end = wordend(line);
    const auto n = static_cast<std::size_t>(end - line);
    char* const next = lineend(end) + 1;
    const std::string_view w(line, n);
    if (declword(w)) return next;
    if (w == "struct") {
        ps.instruct = true;
        return next;
    }
    if (w.substr(0, 9) == "endstruct") {  // as the copy of the block reads it
        ps.instruct = false;
        return next;
    }
    if (ps.instruct) return next;
    char* const second = after(end);
    if (!second) {
        setlabel(ps, labelof(line, n), nullptr);
        return next;
    }
    // A head: read with the word cut, as the scanner leaves it.
    if (char* const paren = static_cast<char*>(std::memchr(line, '(', n))) {
        cutat(ps.cx, end);
        dropcolon(ps, line, n);
        return funchead(ps, line, paren, next);
    }
    setlabel(ps, labelof(line, n), second);
    return next;
}

// Any other line: a label after blanks (or behind a first word), and its directive;
// returns the next line's start.
char* otherline(Pass& ps, char* line) {
    if (ps.instruct) {
        if (endsstruct(line)) ps.instruct = false;
    } else if (char* const look = nextlook(ps, line); look != line) {
        return look;  // the lines up to there hold no label
    }
    char* w = line;
    if (!blank(*w)) {  // a first word that cannot be a label: the label may follow it
        const Word first = word(w);
        if (!first.next) return lineend(first.end) + 1;
        w = first.next;
    } else {
        while (blank(*w) && *w != '\n') ++w;
        if (*w == '\n') return w + 1;
    }
    // Only a word that ends in ':' can be a label; only a label needs the word after it.
    char* const end = wordend(w);
    const auto n = static_cast<std::size_t>(end - w);
    char* const next = lineend(end) + 1;
    if (w[n - 1] != ':' || !labelword(std::string_view(w, n - 1))) return next;
    setlabel(ps, std::string_view(w, n - 1), after(end));
    return next;
}

// What a line is by its first byte: a comment, an empty line, a word in column 1
// (a letter, '_' or '.') or any other line.
enum Start : std::uint8_t { OTHER, COMMENT, EMPTY, WORD };
constexpr std::array<Start, 256> Starts = [] {
    std::array<Start, 256> t{};
    for (int c = 'a'; c <= 'z'; ++c) t[static_cast<std::size_t>(c)] = t[static_cast<std::size_t>(c - 'a' + 'A')] = WORD;
    t['_'] = t['.'] = WORD;
    t['*'] = t[';'] = COMMENT;
    t['\n'] = EMPTY;
    return t;
}();

}  // namespace

bool declword(const char* w) {
    const auto four = [w](const char* k) { return w[0] == k[0] && w[1] == k[1] && w[2] == k[2] && w[3] == k[3]; };
    if (!four("BYTE") && !four("WORD") && !four("LONG")) return false;
    return w[4] == '\0' || (w[4] >= '0' && w[4] <= '9' && w[5] == '\0');
}

bool declword(std::string_view w) {
    if (w.size() != 4 && !(w.size() == 5 && w[4] >= '0' && w[4] <= '9')) return false;
    const std::string_view k = w.substr(0, 4);
    return k == "BYTE" || k == "WORD" || k == "LONG";
}

void firstpass(Context& cx) {
    Pass ps{cx, cx.Sbuf.get() + cx.Srcsize};
    if (!cx.Savech.empty()) restorecuts(cx);
    for (char* line = cx.Sbuf.get(); line < ps.end;) {
        switch (Starts[static_cast<unsigned char>(*line)]) {
            case COMMENT: line = lineend(line) + 1; break;
            case EMPTY: ++line; break;
            case WORD: line = colword(ps, line); break;
            case OTHER: line = otherline(ps, line); break;
        }
    }
    if (!cx.lab.Headseen) cx.lab.Headlen = cx.Srcsize;  // a source without functions is all head
    cx.L.Eol = false;
    // The label lists are complete: their indexes take no more room than they need.
    cx.lab.Lbuf.fit();
    cx.lab.Dlbuf.fit();
    cx.lab.Eqbuf.fit();
}

}  // namespace tavik
