// The services every stage uses: the in-place scanner, the output buffer and file,
// the error reports and the stop of a run, and the reading of files.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "context/chars.h"
#include "context/context.h"
#include "context/tables.h"

namespace tavik {

// scanner.cpp, and the token cut here (inline, for the line loop's many calls): the
// only code that writes NUL into Sbuf.
// A recorded change of one byte.
inline void overwrite(Context& cx, char* p, char c) {
    cx.Savech.push_back({p, *p});
    *p = c;
}
// A recorded cut at p.
inline void cutat(Context& cx, char* p) { overwrite(cx, p, '\0'); }
// Passes the token at p, if p is at one, cutting it where cut says, and returns where
// the next token starts, or the start of the next line with Eol set.
template <bool cut>
inline char* passtok(Context& cx, char* p) {
    if (!blank(*p)) {
        std::uint8_t marks = 0;  // what later tests of the word would scan it for
        while (!blank(*p)) marks |= bytemark(*p++);
        cx.Tokmarks = marks;
        cx.Tokend = p;
        const bool lf = *p == '\n';
        if constexpr (cut) cutat(cx, p);
        p = cx.Tokend + 1;  // read back, so that g++ keeps one pointer in the loop, not two
        if (lf) {
            cx.L.Eol = true;
            return p;
        }
    }
    while (blank(*p) && *p != '\n') ++p;
    if (*p == '\n') {
        cx.L.Eol = true;
        return p + 1;
    }
    return p;
}
// Ends the token at p, if p is at one, and returns where the next token starts, or
// the start of the next line with Eol set.
inline char* nexttok(Context& cx, char* p) { return passtok<true>(cx, p); }
// nexttok for a token read only by its length, up to Tokend: it is left uncut.
inline char* skiptok(Context& cx, char* p) { return passtok<false>(cx, p); }
// Every cut of the line back, in the order the cuts were made; the list kept.
inline void putback(Context& cx) {
    for (const Saved& s : cx.Savech) *s.at = s.byte;
}
// Every cut back, the list emptied.
inline void restorecuts(Context& cx) {
    putback(cx);
    cx.Savech.clear();
}
void keepcuts(Context& cx);              // list emptied, the cuts stay
void undocut(Context& cx);               // the most recent cut back
// Cuts ".b", ".w" or ".l" off the token tok that nexttok just ended; not recorded,
// because the main loop puts the '.' back itself before it writes a line through.
inline void cutsuffix(Context& cx, char* tok) {
    if (!(cx.Tokmarks & BM_DOT) || cx.Tokend - tok < 2 || cx.Tokend[-2] != '.') return;  // no '.' in it
    const char c = cx.Tokend[-1];
    const std::uint8_t n = lettersize(c);
    if (n == 0) return;
    cx.L.Sizesfx = n;
    cx.L.Sfxpos = {cx.Tokend - 2, '.'};
    cx.Tokend[-2] = '\0';
}
// The '.' of that suffix back.
inline void putsuffix(Context& cx) {
    if (cx.L.Sfxpos.at) *cx.L.Sfxpos.at = cx.L.Sfxpos.byte;
}
void copystruct(Context& cx);
void resumeline(Context& cx);
// The LF that ends the line holding p. The LF bytes behind every text stop the
// search; no bound is needed.
inline char* lineend(char* p) { return static_cast<char*>(rawmemchr(p, '\n')); }

// output.cpp
// One part of a text that outcat writes: a text, a byte, an integer in decimal (as
// printf's %d, %ld and %u write it), or a name with "_X" and a number behind it.
// Whatever it is, it is a text followed by up to 22 bytes of its own.
class Piece {
public:
    Piece(std::string_view text) : text_(text) {}
    Piece(const char* text) : text_(text) {}
    Piece(const std::string& text) : text_(text) {}
    Piece(char c) : len_(1) { tail_[0] = c; }
    template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, char> &&
                                               !std::is_same_v<T, bool>, int> = 0>
    Piece(T v) : len_(digits(tail_, v)) {}
    // name, then "_X" and n: a frame name that other functions or the a5 area bear too.
    static Piece renamed(std::string_view name, std::uint32_t n) {
        Piece p(name);
        p.tail_[0] = '_';
        p.tail_[1] = 'X';
        p.len_ = static_cast<std::uint8_t>(2 + digits(p.tail_ + 2, n));
        return p;
    }
    // name, then the mark of a part translated beside others (Chunkrun): MARK, the
    // kind, then a and b, six bits in each of six bytes from the lowest on, each byte
    // between '@' and DEL: no mark byte, no line end.
    static constexpr char MARK = '\xff';
    static constexpr std::size_t MARKLEN = 14;
    static Piece mark(std::string_view name, char kind, std::uint32_t a, std::uint32_t b = 0) {
        Piece p(name);
        p.tail_[0] = MARK;
        p.tail_[1] = kind;
        for (int i = 0; i < 6; ++i) {
            p.tail_[2 + i] = static_cast<char>(0x40 | ((a >> (6 * i)) & 63));
            p.tail_[8 + i] = static_cast<char>(0x40 | ((b >> (6 * i)) & 63));
        }
        p.len_ = MARKLEN;
        return p;
    }
    // The value of six bytes of a mark.
    static std::uint32_t markvalue(const char* at) {
        std::uint32_t v = 0;
        for (int i = 5; i >= 0; --i) v = v << 6 | (static_cast<unsigned char>(at[i]) & 63);
        return v;
    }
    char markkind() const { return len_ == MARKLEN && tail_[0] == MARK ? tail_[1] : 0; }
    // '-' and n: the offset below a6 of a frame variable's narrow end.
    static Piece minus(std::int64_t n) {
        Piece p("");
        p.tail_[0] = '-';
        p.len_ = static_cast<std::uint8_t>(1 + digits(p.tail_ + 1, n));
        return p;
    }
    std::size_t size() const { return text_.size() + len_; }
    template <typename Text>
    void put(Text& to) const {
        to.append(text_.data(), text_.size());
        if (len_) to.append(tail_, len_);
    }
    // Copies the piece to at, which has room for it; behind it on return.
    char* put(char* at) const {
        copybytes(at, text_.data(), text_.size());
        at += text_.size();
        if (len_ == 0) return at;
        copybytes(at, tail_, len_);
        return at + len_;
    }

private:
    template <typename T>
    static std::uint8_t digits(char* at, T v) {
        return static_cast<std::uint8_t>(std::to_chars(at, at + 20, v).ptr - at);
    }
    std::string_view text_;
    char tail_[22];  // "_X" and ten digits, or the longest 64-bit number "-9223372036854775808"
    std::uint8_t len_ = 0;
};
inline constexpr std::size_t OBUFSIZE = 20000;  // what Obuf holds before a flush must come
// Lines written through without a flush check (a run of comments) must not collect
// the whole output: an append that would take Obuf past its size writes it out first.
void makeroom(Context& cx, std::size_t n);
// Room for n more bytes at the end of Obuf, after the flush that is due, if one is:
// where they go. Below the flush size Obuf always has the room, so only a text that
// would pass it is measured against the capacity.
static_assert(OBUFSIZE <= Outbuf::LEAST);
inline char* place(Context& cx, std::size_t n) {
    if (cx.out.Obuf.size() + n <= OBUFSIZE) return cx.out.Obuf.claim(n);
    makeroom(cx, n);
    return cx.out.Obuf.extend(n);
}
// A text longer than Obuf holds (a line of a gigabyte) is written where it stands,
// behind what Obuf held, never copied.
void putlong(Context& cx, std::string_view text);
inline void outstr(Context& cx, std::string_view text) {
    if (text.size() > OBUFSIZE) return putlong(cx, text);
    copybytes(place(cx, text.size()), text.data(), text.size());
}
inline void outline(Context& cx, std::string_view text) {
    if (text.size() > OBUFSIZE) {
        putlong(cx, text);
        return outstr(cx, "\r\n");
    }
    char* at = place(cx, text.size() + 2);
    copybytes(at, text.data(), text.size());
    copybytes(at + text.size(), "\r\n", 2);
}
// The parts outcat takes: texts, bytes, integers (in decimal) and Pieces, each
// measured and copied as what it is.
inline std::string_view outpart(std::string_view t) { return t; }
inline std::string_view outpart(const char* t) { return t; }
inline std::string_view outpart(const std::string& t) { return t; }
inline char outpart(char c) { return c; }
inline const Piece& outpart(const Piece& p) { return p; }
template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, char> &&
                                           !std::is_same_v<T, bool>, int> = 0>
inline Piece outpart(T v) { return Piece(v); }
inline std::size_t partsize(std::string_view t) { return t.size(); }
inline std::size_t partsize(char) { return 1; }
inline std::size_t partsize(const Piece& p) { return p.size(); }
inline char* putpart(char* at, std::string_view t) {
    copybytes(at, t.data(), t.size());
    return at + t.size();
}
inline char* putpart(char* at, char c) {
    *at = c;
    return at + 1;
}
inline char* putpart(char* at, const Piece& p) { return p.put(at); }

// Writes the parts as one text, straight into Obuf: a flush that is due comes before
// the whole of it, as for one outstr of the joined text. The room is made once and
// the parts copied into it; an integer's digits are formed once, in a Piece that
// lives for the call, never copied.
template <typename... A>
inline void outcat(Context& cx, const A&... a) {
    [&cx](const auto&... p) {
        const std::size_t n = (partsize(p) + ...);
        char* at = place(cx, n);
        ((at = putpart(at, p)), ...);
    }(outpart(a)...);
}
void putfile(Context& cx);
// The output written so far is in the file, or the run stops as at a failed write:
// what the console says next comes after every write before it, as when each piece
// is written at once.
void syncout(Context& cx);
inline void flushcheck(Context& cx) {
    if (cx.out.Obuf.size() > cx.out.Omark) putfile(cx);
}
// Writes n bytes of the memory the copies of a translation side by side share with
// it, behind everything before; the last byte written is the caller's to keep.
void putshared(Context& cx, const char* at, std::size_t n);
void finalwrite(Context& cx);
void dropoutput(Context& cx);  // removes a half-written output after a failure
// A part's pool mark stands where the pool's lines end, each in its line end, or where
// the line before it ended when the pool writes none.
inline char lastbyte(const Context& cx) {
    if (cx.Worker && cx.Worker->Poolend == cx.Worker->Used + cx.out.Obuf.size()) return '\n';
    return cx.out.Obuf.empty() ? cx.out.Olast : cx.out.Obuf.back();
}
// A block label's number, as the output writes it.
inline Piece labelno(const Context& cx, std::uint32_t n) {
    return cx.Worker ? Piece::mark("", 'L', n - cx.Worker->Lbase) : Piece(n);
}
// A pool entry's number, as the output writes it.
inline Piece poolno(const Context& cx, std::int64_t n) {
    return cx.Worker ? Piece::mark("", 'C', static_cast<std::uint32_t>(n)) : Piece(n);
}
void unwrite(Context& cx, std::size_t n);  // takes the last n bytes written back

// diag.cpp
inline constexpr std::size_t SHOWN = 299;  // a report shows at most this much of the line
void report(Context& cx);
void seterr(Context& cx, Err code);
// The line from start to its end as written, the bytes the scanner cut put back; at
// most limit bytes of it.
std::string aswritten(const Context& cx, const char* start, std::size_t limit = std::string::npos);
// Reports code on the line that begins at start, shown as written.
void reportas(Context& cx, Err code, const char* start);
std::string fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A message of the run that belongs to no source line: printed as it stands, or in
// the GNU form "tavik: error: MESSAGE" on the report stream.
void say(Context& cx, std::string_view text);
// In the GNU form only: the places a file that was not found was looked for, in
// order, one note each behind where ("tavik" or "FILE:LINE").
void searched(Context& cx, const std::string& where, const std::vector<std::string>& places);
// Prints a message of the run from its table entry, formatted with the arguments.
template <typename... A>
void message(Context& cx, Msg code, A... args) {
    if constexpr (sizeof...(A) == 0)
        say(cx, Msgtab[code]);
    else
        say(cx, fmt(Msgtab[code], args...));
}
struct Stop {};  // what fatal() throws; only the run catches it
// The one way a run stops early: its message, then the stop.
template <typename... A>
[[noreturn]] void fatal(Context& cx, Msg code, A... args) {
    message(cx, code, args...);
    throw Stop{};
}

// files.cpp
// The size of a file, 0 when it cannot be opened (with a message) or is empty.
std::uint64_t getsize(Context& cx, const std::string& path);
// The size of a file, an empty one included; false (with a message) when it cannot be opened.
bool measure(Context& cx, const std::string& path, std::uint64_t& size);
// Reads up to size bytes of a file into buf; the number read, 0 on failure (with a message).
std::size_t getfile(Context& cx, const std::string& path, char* buf, std::size_t size);
// Reads the whole of a file the run cannot do without into a buffer (named name in a
// message) with TAIL LF bytes behind it, got its bytes, and room for extra bytes
// more; a file that cannot be read stops the run with its message. Null for an
// empty file.
std::unique_ptr<char[]> readwhole(Context& cx, const std::string& path, const char* name, std::size_t& got,
                                  std::size_t extra = 0);

}  // namespace tavik
