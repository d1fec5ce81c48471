// Translation side by side. A large source is cut at function heads into parts; the
// part before the first cut is translated here, then copies of this process translate
// the other parts, each from the state it expects at its part's start, into memory
// they share with this one. What a part could not know of the parts before it (label
// and pool numbers, function numbers, renamed frame names, the pool entries a
// function's end writes) it wrote as marks. The parts are settled here in order: the
// state a part expected must be the state the part before it left, or the part is
// translated here again, in order, as if there were no copies. A copy then writes a
// settled part's output with the numbers settled, and that output goes to the file in
// order, read from the shared memory by the system without this process mapping it.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <thread>

#include "base/base.h"
#include "codegen/codegen.h"
#include "decl/decl.h"
#include "driver/driver.h"
#include "operand/operand.h"
#include "platform/platform.h"

namespace tavik {
namespace {

constexpr std::size_t LEAST = 1 << 20;       // a smaller source is translated in order
constexpr std::size_t PARTSIZE = 128 << 10;  // the bytes of source a part takes at least
constexpr std::size_t SLOTS = 2;            // areas for parts, per copy
constexpr std::size_t BIGROOM = 8 << 20;     // a part's room beyond which its pages go once it is written

// The state a translation carries from one function to the next, beside the tables
// the parts share and the numbers the marks settle. ok: it can be told here at all
// (no text held by view, no frame or register list kept, few blocks open).
struct Boundary {
    bool ok = true;
    std::int32_t Blklevel = 0;
    bool Newblockseen = false, Braceseen = false;
    std::int32_t Noendlabel = 0;
    std::uint8_t Jumpage = 0;
    std::uint32_t Open[4] = {};  // the labels of the open levels, below Lcount
    bool Infunc = false, Prologued = false, Saverflag = false;
    std::int32_t Framesize = 0;
    std::int32_t A5size = 0;
    bool A5open = false;
    std::uint32_t A5regs = 0, Frameregs = 0, Vsize = 0;
    bool Framecur = false;  // the frame kept is the current function's
    bool Resreg = false;
    std::uint8_t Ressize = 0, Resfrom = 0, Resage = 0, Wordres = 0;
    Oc Rescls = OC_IMM;
    Vb Resbase = VB_NONE;
    std::int32_t Resoff = 0;
    std::uint32_t Residx = 0;
    bool D7const = false;
    std::int32_t D7value = 0;
    std::uint8_t D7varage = 0;
    char Last = '\0';
    // What only a report shows, which a copy never makes: taken on, not compared.
    std::int64_t Linefrom = -1, Linedot = -1;  // offsets in the source
    bool operator==(const Boundary&) const = default;
};

// Whether a part that expected the state a finds b, as far as its output can tell.
bool expects(Boundary a, Boundary b) {
    a.Linefrom = b.Linefrom;
    a.Linedot = b.Linedot;
    return a == b;
}

std::int64_t offset(const Context& cx, const char* p) { return p ? p - cx.Sbuf.get() : -1; }

Boundary boundary(const Context& cx) {
    Boundary b;
    const Blocks& k = cx.blk;
    b.Blklevel = k.Blklevel;
    b.Newblockseen = k.Newblockseen;
    b.Braceseen = k.Braceseen;
    b.Noendlabel = k.Noendlabel;
    b.Jumpage = k.Jumpage;
    if (k.Newblockseen && (k.Blklevel < 0 || k.Blklevel > 4)) b.ok = false;
    for (std::int32_t l = 1; b.ok && k.Newblockseen && l <= k.Blklevel; ++l)
        b.Open[l - 1] = k.Lcount - k.Blkstack[static_cast<std::size_t>(l)];
    b.Infunc = cx.fn.Infunc;
    b.Prologued = cx.fn.Prologued;
    b.Saverflag = cx.fn.Saverflag;
    b.Framesize = cx.fn.Framesize;
    if (cx.fn.Saverflag || !cx.var.Lcptr.empty()) b.ok = false;
    b.A5size = cx.var.A5size;
    b.A5open = cx.var.A5open;
    b.A5regs = cx.var.A5regs;
    b.Frameregs = cx.var.Frameregs;
    b.Vsize = static_cast<std::uint32_t>(cx.var.Vptr.size());
    b.Framecur = cx.var.Framefunc == cx.fn.Funcno;
    const Result& r = cx.res;
    if (!r.Resname.empty() || !cx.d7.D7var.empty()) b.ok = false;
    b.Resreg = r.Resreg;
    b.Ressize = r.Ressize;
    b.Resfrom = r.Resfrom;
    b.Resage = r.Resage;
    b.Wordres = r.Wordres;
    b.Rescls = r.Rescls;
    b.Resbase = r.Resbase;
    b.Resoff = r.Resoff;
    b.Residx = r.Residx;
    b.D7const = cx.d7.D7const;
    b.D7value = cx.d7.D7value;
    b.D7varage = cx.d7.D7varage;
    b.Last = lastbyte(cx);
    b.Linefrom = offset(cx, cx.Linefrom);
    b.Linedot = offset(cx, cx.Linedot);
    if (!cx.Linebuf.empty()) b.ok = false;
    return b;
}

// Gives cx the state b tells; the counters behind the marks are set by the caller.
void apply(Context& cx, const Boundary& b) {
    Blocks& k = cx.blk;
    k.Blklevel = b.Blklevel;
    k.Newblockseen = b.Newblockseen;
    k.Braceseen = b.Braceseen;
    k.Noendlabel = b.Noendlabel;
    k.Jumpage = b.Jumpage;
    if (k.Newblockseen)
        for (std::int32_t l = 1; l <= k.Blklevel; ++l) {
            if (k.Blkstack.size() <= static_cast<std::size_t>(l)) k.Blkstack.resize(static_cast<std::size_t>(l) + 1, 0);
            k.Blkstack[static_cast<std::size_t>(l)] = k.Lcount - b.Open[l - 1];
        }
    cx.fn.Infunc = b.Infunc;
    cx.fn.Prologued = b.Prologued;
    cx.fn.Saverflag = b.Saverflag;
    cx.fn.Framesize = b.Framesize;
    cx.var.Frameregs = b.Frameregs;
    cx.var.Framefunc = b.Framecur ? cx.fn.Funcno : cx.fn.Funcno + 1;
    Result& r = cx.res;
    r.Resname = {};
    r.Resreg = b.Resreg;
    r.Ressize = b.Ressize;
    r.Resfrom = b.Resfrom;
    r.Resage = b.Resage;
    r.Wordres = b.Wordres;
    r.Rescls = b.Rescls;
    r.Resbase = b.Resbase;
    r.Resoff = b.Resoff;
    r.Residx = b.Residx;
    cx.d7.D7const = b.D7const;
    cx.d7.D7value = b.D7value;
    cx.d7.D7var = {};
    cx.d7.D7varage = b.D7varage;
    cx.out.Olast = b.Last;
    cx.Linefrom = b.Linefrom < 0 ? nullptr : cx.Sbuf.get() + b.Linefrom;
    cx.Linedot = b.Linedot < 0 ? nullptr : cx.Sbuf.get() + b.Linedot;
}

// A part's record in the shared memory, written by its copy, then its bytes: the
// output with its marks, the texts of its pool entries (a length, then the bytes), the
// names its frames declared and the names its marks may rename (where they stand in
// the source, and their lengths); behind them, what the join settled. The copy tells
// through the part's state, kept apart with the other parts' states, that the record
// is complete.
struct Record {
    Boundary entry, exit;
    std::uint32_t Labels = 0, Funcs = 0;  // the block labels and functions it took
    // The lines it took: a copy counts from 0 at its part's start, since a line's number
    // shows only in a report, and a copy that reports gives the part up.
    std::int64_t Lines = 0;
    std::uint64_t outlen = 0, poolcount = 0, framecount = 0, maybecount = 0;
    std::uint64_t poolat = 0, frameat = 0, maybeat = 0;  // where each list starts in its bytes
    std::uint64_t Pools[2] = {};  // the values of its last two pool marks (Chunkrun)
    std::uint64_t settleat = 0;   // where the join puts what it settled, in its bytes
    std::uint64_t finallen = 0;   // the bytes of its output settled, once written
};
// A part goes from PENDING to CLAIMED by a copy, which takes it to DONE or GIVENUP;
// the join takes it from DONE to SETTLED or TAKEN; from SETTLED a copy takes it to
// RENDERING and on to RENDERED or UNRENDERED. The join writes a TAKEN or UNRENDERED
// part's output itself. The keeper gives up the parts a copy that ended had CLAIMED,
// and leaves to the join those it was RENDERING.
enum { PENDING, DONE, GIVENUP, SETTLED, RENDERED, UNRENDERED, TAKEN };
constexpr int CLAIMED = 100, RENDERING = 200;  // plus the copy's number

// What the join settled for a part's marks, as the join keeps it and as the copy that
// writes the part's output reads it: the head, then the run's numbers of the part's
// pool entries, then for each name its marks may rename whether it is renamed.
struct Settlehead {
    std::uint32_t lbase = 0, fbase = 0;
    std::uint64_t cpos = 0, poolbase = 0;  // the pool's first entry not written, and its size, at the start
};
struct Settled {
    Settlehead head;
    std::vector<std::uint32_t> number;
    std::vector<std::uint8_t> renamed;
    int last = -1;  // the last byte of the part's output settled; -1: only writing it tells
};

// Where what the join settled for a part ends in its bytes.
std::size_t settledend(const Record& r) {
    return r.settleat + sizeof(Settlehead) + 4 * r.poolcount + r.maybecount;
}

// A part's area holds its record and its bytes in room bytes, then as many for its
// output settled.
struct Part {
    std::size_t from, to;  // the source bytes
    char* area;
    std::size_t room;
    std::atomic<int>* state;
    std::size_t size() const { return 2 * room; }
    char* out() const { return area + room; }  // where its output settled goes
};

struct Plan {
    std::vector<Part> parts;
    char* shared = nullptr;
    std::size_t size = 0;
    std::atomic<std::size_t>* joined = nullptr;  // the parts written so far
    std::atomic<std::size_t>* passed = nullptr;  // the parts settled or translated in order so far
    std::atomic<std::size_t>* next = nullptr;    // no part before it is left to claim
    std::atomic<bool>* stop = nullptr;           // the copies are to end
    unsigned copies = 0;
    std::size_t slots = 0;  // the parts' areas
    std::size_t joins = 0;
};

Record& rec(const Part& p) { return *reinterpret_cast<Record*>(p.area); }
char* bytes(const Part& p) { return p.area + sizeof(Record); }

// Cuts the source at the cuts the first pass found, the head of the source before the
// first one, for copies copies at most. Output bytes come from the source and the
// system-call table, beside the marks: a table that holds the mark byte makes no parts,
// a part that holds it is given up by its copy. The parts take turns in a few areas,
// each as large as the largest part needs: part k takes the area of part k - slots once
// that one is written, and finds its pages there, no longer to be made.
bool cut(Context& cx, Plan& plan, unsigned copies) {
    const std::vector<Labels::Cut>& cuts = cx.lab.Cuts;
    if (cuts.size() < 3 || std::memchr(cx.sys.Fbuf.get(), Piece::MARK, cx.sys.Fsize)) return false;
    std::vector<std::size_t> at{0};
    for (const Labels::Cut& c : cuts) at.push_back(c.at);
    at.push_back(cx.Srcsize);
    std::size_t area = 0;
    for (std::size_t i = 0; i + 1 < at.size(); ++i) {
        const std::size_t n = at[i + 1] - at[i];
        // Output takes a few times the bytes of its source, calls up to five; a part
        // whose output outgrows its room is translated in order, one whose output
        // settled outgrows it is written here.
        const std::size_t room = (sizeof(Record) + 6 * n + (64 << 10) + 4095) & ~std::size_t{4095};
        plan.parts.push_back({at[i], at[i + 1], nullptr, room, nullptr});
        if (i > 0) area = std::max(area, plan.parts.back().size());
    }
    plan.copies = std::min<unsigned>(copies, static_cast<unsigned>(plan.parts.size() - 1));
    plan.slots = std::min<std::size_t>(SLOTS * plan.copies, plan.parts.size() - 1);
    // The counts and the parts' states first, then the parts' areas, whose pages are
    // touched only as they are written.
    const std::size_t states = 4 * sizeof(std::atomic<std::size_t>);
    const std::size_t head = (states + plan.parts.size() * sizeof(std::atomic<int>) + 4095) & ~std::size_t{4095};
    plan.size = head + plan.slots * area;
    plan.shared = cx.os.makeshared(plan.size);
    if (!plan.shared) return false;
    auto* const count = reinterpret_cast<std::atomic<std::size_t>*>(plan.shared);
    plan.joined = new (count) std::atomic<std::size_t>(0);
    plan.passed = new (count + 1) std::atomic<std::size_t>(0);
    plan.next = new (count + 2) std::atomic<std::size_t>(1);
    plan.stop = new (count + 3) std::atomic<bool>(false);
    auto* const state = reinterpret_cast<std::atomic<int>*>(plan.shared + states);
    for (std::size_t i = 0; i < plan.parts.size(); ++i) {
        Part& p = plan.parts[i];
        p.state = new (state + i) std::atomic<int>(PENDING);
        if (i > 0) p.area = plan.shared + head + (i - 1) % plan.slots * area;  // the head has none
    }
    return true;
}

// The parts of a copy start afresh in what the marks settle.
void fresh(Context& cx, Chunkrun& w, char* out = nullptr, std::size_t room = 0) {
    w.Out = out;
    w.Room = room;
    w.Used = 0;
    w.Poolend = SIZE_MAX;
    w.Pools[0] = w.Pools[1] = SIZE_MAX;
    w.Maybes.clear();
    w.Maybelist.clear();
    w.Lbase = cx.blk.Lcount;
    w.Fbase = cx.fn.Funcno;
    cx.out.Obuf.clear();
    cx.out.Olast = '\n';
    cx.pool = Pool();
    const bool cur = cx.var.Framefunc == cx.fn.Funcno;
    cx.var.Framenames = Namelist(Hashindex::RARELY);
    cx.var.Framestart = 0;
    cx.var.Framefunc = cur ? cx.fn.Funcno : cx.fn.Funcno + 1;
}

// Translates from..to in the copy; false where it had to give up, with the state it
// started from put back: a part given up mid-line leaves a frame open, a block, a cache.
bool translatepart(Context& cx, std::size_t from, std::size_t to) {
    const Boundary start = boundary(cx);
    cx.Srcpos = cx.Sbuf.get() + from;
    bool done = false;
    try {
        mainloop(cx, cx.Sbuf.get() + to);
        putfile(cx);
        done = cx.Srcpos == cx.Sbuf.get() + to;
    } catch (const Abandon&) {
    } catch (const Stop&) {
    } catch (const std::bad_alloc&) {
    }
    if (!done) {
        cx.var.Lcptr.clear();
        cx.var.Lcindex.clear();
        cx.Linebuf.clear();  // a report given up leaves it
        apply(cx, start);
    }
    return done;
}

// Puts what the join needs into the part's bytes behind its output; false when it does
// not fit.
bool keep(Context& cx, const Part& p, Chunkrun& w) {
    char* const start = bytes(p);
    char* at = start + w.Used;  // the output is in its place
    char* const end = p.area + p.room;
    const auto put = [&](std::uint64_t v) {
        if (end - at < 8) return false;
        std::memcpy(at, &v, 8);
        at += 8;
        return true;
    };
    const auto where = [&](std::string_view v) { return static_cast<std::uint64_t>(v.data() - cx.Sbuf.get()); };
    Record& r = rec(p);
    r.outlen = w.Used;
    r.poolat = static_cast<std::uint64_t>(at - start);
    r.poolcount = cx.pool.Cbuf.size();
    for (std::string_view t : cx.pool.Cbuf) {
        if (!put(t.size()) || static_cast<std::size_t>(end - at) < t.size()) return false;
        std::memcpy(at, t.data(), t.size());
        at += t.size();
    }
    r.frameat = static_cast<std::uint64_t>(at - start);
    r.framecount = cx.var.Framenames.size();
    // Each with its hash: the joiner then reads no name's bytes, far apart in the
    // source, unless it finds it.
    const auto putname = [&](std::string_view v) { return put(where(v)) && put(v.size()) && put(namehash(v)); };
    for (std::size_t i = 0; i < cx.var.Framenames.size(); ++i)
        if (!putname(cx.var.Framenames.view(i))) return false;
    r.maybeat = static_cast<std::uint64_t>(at - start);
    r.maybecount = w.Maybelist.size();
    for (std::string_view v : w.Maybelist)
        if (!putname(v)) return false;
    r.Pools[0] = w.Pools[0];
    r.Pools[1] = w.Pools[1];
    r.settleat = (static_cast<std::uint64_t>(at - start) + 7) & ~std::uint64_t{7};
    return true;
}

std::uint64_t word(const char*& at) {
    std::uint64_t v;
    std::memcpy(&v, at, 8);
    at += 8;
    return v;
}

char digit(std::uint32_t v) { return static_cast<char>('0' + v % 10); }

// The run's pool size once the part's first a entries are in it, for each a.
std::vector<std::size_t> pooluptos(const Settled& s) {
    std::vector<std::size_t> upto(s.number.size() + 1, s.head.poolbase);
    for (std::size_t i = 0; i < s.number.size(); ++i) upto[i + 1] = upto[i] + (s.number[i] >= s.head.poolbase);
    return upto;
}

// That size behind a pool mark of value a: a counts the part's entries when it was
// written, at most all of them.
std::size_t uptoat(const std::vector<std::size_t>& upto, std::uint64_t a) {
    return upto[std::min<std::uint64_t>(a, upto.size() - 1)];
}

// A text the record keeps, its length in front; at goes on behind it.
std::string_view kepttext(const char*& at) {
    const std::uint64_t n = word(at);
    const std::string_view text(at, n);
    at += n;
    return text;
}

// Writes a part's output with its marks settled by s; textof(j) is the text of the
// run's pool entry j, for the entries from s.head.cpos on.
void render(Context& cx, const Part& p, const Settled& s, const std::function<std::string_view(std::size_t)>& textof) {
    const Record& r = rec(p);
    const std::vector<std::size_t> upto = pooluptos(s);
    std::size_t cpos = s.head.cpos;
    const std::uint32_t lbase = s.head.lbase, fbase = s.head.fbase;
    const char* t = bytes(p);
    const char* const end = t + r.outlen;
    while (t < end) {
        const char* m = static_cast<const char*>(std::memchr(t, Piece::MARK, static_cast<std::size_t>(end - t)));
        if (!m) m = end;
        if (m > t) outstr(cx, std::string_view(t, static_cast<std::size_t>(m - t)));
        if (m == end) break;
        const std::uint32_t a = Piece::markvalue(m + 2), b = Piece::markvalue(m + 8);
        switch (m[1]) {
        case 'L': outcat(cx, static_cast<std::uint32_t>(lbase + a)); break;
        case 'C': outcat(cx, s.number.at(a)); break;
        case 'P': putconsts(cx, cpos, uptoat(upto, a), textof); break;
        case 'X': outcat(cx, "_X", fbase + a); break;
        case 'M':
        case 'N': {
            const bool renamed = s.renamed.at(a);
            if (renamed) outcat(cx, "_X", fbase + b);
            if (m[1] == 'N') outstr(cx, renamed ? "\t" : "\t\t");
            break;
        }
        }
        t = m + Piece::MARKLEN;
    }
}

// The last byte of a part's output settled, told from the mark its output ends with,
// if it does; before: the last byte before the part; -1 where only writing it tells.
int settledlast(const Part& p, const Settled& s, const std::vector<std::size_t>& upto, char before) {
    const Record& r = rec(p);
    const char* const t = bytes(p);
    const std::size_t n = r.outlen;
    const auto byte = [](char c) { return static_cast<int>(static_cast<unsigned char>(c)); };
    if (n == 0) return byte(before);
    if (n < Piece::MARKLEN || t[n - Piece::MARKLEN] != Piece::MARK) return byte(t[n - 1]);
    const char* const m = t + n - Piece::MARKLEN;
    // What the mark may leave last: the byte before it, unless that ends a mark too.
    const int prior = m == t ? byte(before)
                      : m - t >= static_cast<std::ptrdiff_t>(Piece::MARKLEN) && m[-static_cast<std::ptrdiff_t>(Piece::MARKLEN)] == Piece::MARK
                          ? -1
                          : byte(m[-1]);
    const std::uint32_t a = Piece::markvalue(m + 2), b = Piece::markvalue(m + 8);
    switch (m[1]) {
    case 'L': return digit(s.head.lbase + a);
    case 'C': return a < s.number.size() ? digit(s.number[a]) : -1;
    case 'X': return digit(s.head.fbase + a);
    case 'N': return '\t';
    case 'M': return a >= s.renamed.size() ? -1 : s.renamed[a] ? digit(s.head.fbase + b) : prior;
    case 'P': {  // the part's last pool mark: it writes entries unless those before it did
        const std::size_t from = r.Pools[0] == SIZE_MAX ? s.head.cpos : std::max<std::size_t>(s.head.cpos, uptoat(upto, r.Pools[0]));
        return from < uptoat(upto, r.Pools[1]) ? '\n' : prior;
    }
    }
    return -1;
}

// Takes the part's pool entries, from at on, into the run's pool, keeping their numbers
// in s; true when each new one took the next number, as a copy writing the part's
// output counts them.
bool settlepool(Context& cx, const Record& r, const char*& at, Settled& s) {
    bool inorder = true;
    s.number.resize(r.poolcount);
    for (std::size_t i = 0; i < r.poolcount; ++i) {
        const std::size_t size = cx.pool.Cbuf.size();
        s.number[i] = poolentry(cx.pool, kepttext(at));
        inorder = inorder && (cx.pool.Cbuf.size() > size) == (s.number[i] >= s.head.poolbase);
    }
    return inorder;
}

// What was settled for part p, put where its copy reads it, and read there.
void putsettled(const Part& p, const Settled& s) {
    char* const to = bytes(p) + rec(p).settleat;
    std::memcpy(to, &s.head, sizeof s.head);
    if (!s.number.empty()) std::memcpy(to + sizeof s.head, s.number.data(), 4 * s.number.size());
    if (!s.renamed.empty()) std::memcpy(to + sizeof s.head + 4 * s.number.size(), s.renamed.data(), s.renamed.size());
}
Settled getsettled(const Part& p) {
    const Record& r = rec(p);
    const char* const from = bytes(p) + r.settleat;
    Settled s;
    std::memcpy(&s.head, from, sizeof s.head);
    s.number.resize(r.poolcount);
    s.renamed.resize(r.maybecount);
    if (!s.number.empty()) std::memcpy(s.number.data(), from + sizeof s.head, 4 * s.number.size());
    if (!s.renamed.empty()) std::memcpy(s.renamed.data(), from + sizeof s.head + 4 * s.number.size(), s.renamed.size());
    return s;
}

// Takes a part's pool entries, frame names and counters into cx, whose state it
// continues as if the part's output were written, and keeps in s what its marks take.
// True when its copy can write its output: it needs no pool entry from before the part,
// and what was settled fits in its bytes, where it is put for the copy.
bool settle(Context& cx, const Part& p, Settled& s) {
    const Record& r = rec(p);
    const char* at = bytes(p) + r.poolat;
    s.head = {cx.blk.Lcount, cx.fn.Funcno, cx.pool.Cpos, cx.pool.Cbuf.size()};
    const bool inorder = settlepool(cx, r, at, s);
    struct Name {
        std::string_view text;
        std::uint64_t hash;
    };
    const auto name = [&cx](const char*& from) {
        const std::uint64_t where = word(from), n = word(from);
        return Name{std::string_view(cx.Sbuf.get() + where, n), word(from)};
    };
    std::vector<Name> frames(r.framecount);
    for (Name& f : frames) f = name(at);
    // A name its marks may rename is renamed when a frame before the part declared it.
    s.renamed.resize(r.maybecount);
    for (std::size_t i = 0; i < r.maybecount; ++i) {
        const Name n = name(at);
        s.renamed[i] = cx.var.Framenames.position(n.text, n.hash) != Hashindex::NONE;
    }
    const std::vector<std::size_t> upto = pooluptos(s);
    if (r.Pools[1] != SIZE_MAX)
        cx.pool.Cpos = std::max(cx.pool.Cpos, uptoat(upto, r.Pools[1]));
    s.last = settledlast(p, s, upto, lastbyte(cx));
    for (const Name& f : frames) cx.var.Framenames.enter(f.text, f.hash);
    cx.var.Framestart = static_cast<std::uint32_t>(cx.var.Framenames.size());
    cx.blk.Lcount += r.Labels;
    cx.fn.Funcno += r.Funcs;
    cx.Lineno += r.Lines;
    apply(cx, r.exit);
    if (s.last >= 0) cx.out.Olast = static_cast<char>(s.last);
    if (!inorder || s.head.cpos != s.head.poolbase || s.last < 0 || sizeof(Record) + settledend(r) > p.room) return false;
    putsettled(p, s);
    return true;
}

// The copy's part p, settled: its output settled is written behind what was settled;
// false when it does not fit.
bool renderpart(Context& cx, const Part& p) {
    Record& r = rec(p);
    const Settled s = getsettled(p);
    // The texts of the entries new to the run, which are all it writes.
    std::vector<std::string_view> fresh;
    const char* at = bytes(p) + r.poolat;
    for (std::size_t i = 0; i < r.poolcount; ++i) {
        const std::string_view text = kepttext(at);
        if (s.number[i] >= s.head.poolbase) fresh.push_back(text);
    }
    Chunkrun w;
    w.Out = p.out();
    w.Room = p.room;
    Chunkrun* const was = cx.Worker;
    cx.Worker = &w;
    cx.out.Obuf.clear();
    bool done = false;
    try {
        render(cx, p, s, [&](std::size_t j) {
            if (j - s.head.poolbase >= fresh.size()) throw Abandon{};
            return fresh[j - s.head.poolbase];
        });
        putfile(cx);
        done = true;
    } catch (const Abandon&) {
    } catch (const std::bad_alloc&) {
    } catch (const std::out_of_range&) {
    }
    cx.out.Obuf.clear();
    cx.Worker = was;
    r.finallen = w.Used;
    return done;
}

// Writes the output of every part settled that no copy writes yet, from part *from
// on, lowest first; the parts before *from are then all past being settled.
void renderready(Context& cx, Plan& plan, unsigned self, std::size_t& from) {
    const std::size_t passed = plan.passed->load(std::memory_order_acquire);
    for (; from <= passed; ++from) {
        const Part& p = plan.parts[from];
        int state = SETTLED;
        if (!p.state->compare_exchange_strong(state, RENDERING + static_cast<int>(self), std::memory_order_acquire))
            continue;
        int rendering = RENDERING + static_cast<int>(self);
        const bool made = renderpart(cx, p);
        cx.os.unmapshared(p.area, p.size());  // what it wrote stays in the shared memory
        p.state->compare_exchange_strong(rendering, made ? RENDERED : UNRENDERED, std::memory_order_release);
    }
}

// Claims the first part no copy has claimed, from k on, before part upto; the part's
// number, or SIZE_MAX when none is left there.
std::size_t claim(Plan& plan, unsigned self, std::size_t k, std::size_t upto) {
    for (; k < upto; ++k) {
        int pending = PENDING;
        if (!plan.parts[k].state->compare_exchange_strong(pending, CLAIMED + static_cast<int>(self))) continue;
        std::size_t next = plan.next->load(std::memory_order_relaxed);
        while (next < k + 1 && !plan.next->compare_exchange_weak(next, k + 1)) {
        }
        return k;
    }
    return SIZE_MAX;
}

// Translates part p into its area, then tells the join, through the part's state, how
// it went.
void makepart(Context& cx, Chunkrun& w, const Part& p) {
    fresh(cx, w, bytes(p), p.room - sizeof(Record));
    Record& r = *new (p.area) Record{};
    cx.Lineno = 0;
    r.entry = boundary(cx);
    const char* const text = cx.Sbuf.get() + p.from;
    bool made = !std::memchr(text, Piece::MARK, p.to - p.from) && translatepart(cx, p.from, p.to);
    r.exit = boundary(cx);
    r.Labels = cx.blk.Lcount - w.Lbase;
    r.Funcs = cx.fn.Funcno - w.Fbase;
    r.Lines = cx.Lineno;
    made = made && keep(cx, p, w);
    cx.os.unmapshared(p.area, p.size());
    p.state->store(made ? DONE : GIVENUP, std::memory_order_release);
}

// A copy's work: the parts settled to write out first, then the next part left. Before
// a part it translates the last function of the part before, whose end is the state it
// then expects. It ends once no part is left to claim, the join has passed every part
// and none is left to write out; or when it is ended.
void copywork(Context& cx, Plan& plan, unsigned self) {
    Chunkrun w;
    cx.Worker = &w;
    std::size_t from = 1, done = 0;  // done: the part it translated last
    const auto pause = [](int us) { std::this_thread::sleep_for(std::chrono::microseconds(us)); };
    const std::size_t last = plan.parts.size() - 1;
    for (;;) {
        renderready(cx, plan, self, from);
        const std::size_t next = plan.next->load(std::memory_order_acquire);
        if (next > last) {
            if (from > last) break;
            pause(50);
            continue;
        }
        // A part's area is free once the part before it there is written.
        const std::size_t free = std::min(last, plan.joined->load(std::memory_order_acquire) + plan.slots);
        if (next > free) {
            pause(200);
            continue;
        }
        const std::size_t k = claim(plan, self, next, free + 1);
        if (k == SIZE_MAX) continue;
        const Part& p = plan.parts[k];
        // After the part before, taken here, the copy goes on from where that part left
        // it (or, when it gave it up, from where it started; the join's check of the
        // state tells): a function is never translated twice by one copy, which would
        // take it for one defined twice.
        const std::size_t before = cx.lab.Cuts[k - 1].before;
        if (k > 1 && before != SIZE_MAX && done != k - 1) {
            fresh(cx, w);
            translatepart(cx, before, p.from);
        }
        done = k;
        makepart(cx, w, p);
    }
}

// The sizes of the tables a copy reads but never changes.
struct Tables {
    std::size_t vars, incl, read, indexed, types;
    bool operator==(const Tables&) const = default;
};
Tables tables(const Context& cx) {
    const Includes& i = cx.inc;
    return {cx.var.Vptr.size(), i.Incl.size(), i.Inclnext, i.Equindexed, i.Stypes.size()};
}

// The copies' keeper, a process of its own: it starts the copies, so that the joiner
// starts one process, not one for each copy, and waits for them. Of a copy that ended
// early (or never started), the parts it had claimed are given up and those it was
// writing out are left to the joiner, so that nobody waits for them. It ends when the
// copies have ended; told to stop, it ends them first, all at once. A copy ends with it.
void keeper(Context& cx, Plan& plan) {
    std::vector<int> ids(plan.copies);
    for (unsigned i = 0; i < plan.copies; ++i)
        ids[i] = cx.os.startcopy([&cx, &plan, i] { copywork(cx, plan, i); });
    for (std::size_t left = plan.copies; left > 0;) {
        const bool stop = plan.stop->load(std::memory_order_acquire);
        for (unsigned i = 0; i < plan.copies; ++i) {
            if (ids[i] == INT32_MIN || (ids[i] >= 0 && !cx.os.copyended(ids[i], stop))) continue;
            for (const Part& p : plan.parts) {
                int claimed = CLAIMED + static_cast<int>(i), rendering = RENDERING + static_cast<int>(i);
                p.state->compare_exchange_strong(claimed, GIVENUP);
                p.state->compare_exchange_strong(rendering, TAKEN);
            }
            ids[i] = INT32_MIN;
            --left;
        }
        if (left > 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

// The join: parts settled in order, and their output written in order once it is there.
struct Joiner {
    Context& cx;
    Plan& plan;
    int keeperid;
    std::vector<Settled> settled;
    std::size_t written = 1;  // the parts before it are written

    // Writes the next part settled once its output is there; false while it is not.
    bool writenext() {
        const std::size_t k = written;
        const Part& p = plan.parts[k];
        Settled& s = settled[k];
        int state = p.state->load(std::memory_order_acquire);
        if ((state == SETTLED || state >= RENDERING) && cx.os.copyended(keeperid)) {  // no copy writes it
            p.state->store(TAKEN, std::memory_order_release);
            state = TAKEN;
        }
        if (state == RENDERED) {
            putshared(cx, p.out(), rec(p).finallen);
        } else if (state == TAKEN || state == UNRENDERED) {
            // Written here, from the state settled after it: the last byte stays that
            // of the last part settled, unless only this write tells it.
            const char last = cx.out.Olast;
            render(cx, p, s, [this](std::size_t j) { return cx.pool.Cbuf[j]; });
            putfile(cx);
            if (s.last >= 0) cx.out.Olast = last;
        } else {
            return false;
        }
        finish(p);
        plan.joined->store(k, std::memory_order_release);
        s = Settled();
        ++written;
        return true;
    }

    // A part written: its area is free for a later part. The pages stay for it, but for
    // those of a large part, which go for every process.
    void finish(const Part& p) {
        if (p.room > BIGROOM)
            cx.os.releaseshared(p.area, p.size());
        else
            cx.os.unmapshared(p.area, p.size());
    }

    void writeupto(std::size_t upto) {
        while (written < upto)
            if (!writenext()) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }

    // Waits for part k's copy to make it, writing meanwhile the parts there are; true
    // when its copy made it.
    bool waitfor(std::size_t k) {
        const Part& p = plan.parts[k];
        for (int state; (state = p.state->load(std::memory_order_acquire)) == PENDING || state >= CLAIMED;) {
            if (written < k && writenext()) continue;
            if (cx.os.copyended(keeperid)) break;  // the copies ended with it
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return p.state->load(std::memory_order_acquire) == DONE;
    }

    // Joins the parts in order, each as its copy made it where that is the translation
    // in order, else translated here. Once the tables the copies read have changed, or
    // the text has ended, the rest is left to the caller.
    void run() {
        settled.resize(plan.parts.size());
        std::size_t k = 1;
        for (; k < plan.parts.size() && !cx.out.Finalwrite; ++k) {
            const Part& p = plan.parts[k];
            const bool done = waitfor(k);
            const Record& r = rec(p);
            const Boundary now = boundary(cx);
            if (done && now.ok && expects(r.entry, now) && r.exit.ok && cx.Srcpos == cx.Sbuf.get() + p.from) {
                if (!cx.out.Obuf.empty()) putfile(cx);  // it goes before the part
                ++plan.joins;
                const bool copywrites = settle(cx, p, settled[k]);
                cx.os.unmapshared(p.area, p.size());  // what was read and written stays in the shared memory
                p.state->store(copywrites ? SETTLED : TAKEN, std::memory_order_release);
                cx.Srcpos = cx.Sbuf.get() + p.to;
                plan.passed->store(k, std::memory_order_release);
                if (settled[k].last < 0) writeupto(k + 1);
                continue;
            }
            if (done) p.state->store(TAKEN, std::memory_order_release);
            writeupto(k);
            // What the part adds to the tables the copies read (an include, an a5
            // variable, a structure type) they do not know: the parts behind it are
            // then translated in order too.
            const Tables before = tables(cx);
            mainloop(cx, cx.Sbuf.get() + p.to);
            finish(p);
            plan.passed->store(k, std::memory_order_release);
            plan.joined->store(k, std::memory_order_release);
            written = k + 1;
            if (!(tables(cx) == before)) return;
        }
        writeupto(k);
    }
};

// The copies' end. Once the parts are joined they are told to end, and the memory
// shared with them is given up here; they are waited for only as the translation
// leaves, so that they end side by side with the rest of it, and none is left behind
// however it leaves.
struct Ending {
    Context& cx;
    Plan& plan;
    const int keeperid;
    bool stopped = false;

    Ending(Context& c, Plan& p, int keeper) : cx(c), plan(p), keeperid(keeper) {}
    Ending(const Ending&) = delete;
    Ending& operator=(const Ending&) = delete;
    void stop() {
        if (stopped) return;
        stopped = true;
        plan.stop->store(true, std::memory_order_release);  // the keeper ends the copies, then itself
        cx.os.freeshared(plan.shared, plan.size);
    }
    ~Ending() {
        stop();
        if (keeperid < 0) return;
        while (!cx.os.copyended(keeperid)) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
};

}  // namespace

std::size_t cutsize(Context& cx) {
    const std::size_t partsize = cx.os.partsize(PARTSIZE);
    return cx.os.copies() == 0 || cx.Srcsize < std::min(LEAST, 4 * partsize) ? 0 : partsize;
}

bool sidebyside(Context& cx) {
    const unsigned copies = cx.os.copies();
    if (cx.lab.Cutsize == 0 || copies == 0) return false;
    Plan plan;
    if (!cut(cx, plan, copies)) return false;
    // The head, in order; the copies start from its end.
    mainloop(cx, cx.Sbuf.get() + plan.parts[1].from);
    if (cx.out.Finalwrite) {  // an end directive ended the text there
        cx.os.freeshared(plan.shared, plan.size);
        return true;
    }
    // The equates' index complete before the copies start: none fills it in by itself.
    indexread(cx);
    Ending ending(cx, plan, cx.os.startcopy([&cx, &plan] { keeper(cx, plan); }));
    if (ending.keeperid >= 0) Joiner{cx, plan, ending.keeperid, {}}.run();
    ending.stop();
    cx.os.partsdone(plan.parts.size(), plan.joins);
    if (!cx.out.Finalwrite) mainloop(cx);  // what is left in order, and the text's end
    return true;
}

}  // namespace tavik
