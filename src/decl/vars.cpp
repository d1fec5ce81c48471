// Variable declarations and the two variable tables: the a5 area (Vptr) and the
// frames below a6 (Lcptr), each looked up through an index. A name in a statement
// is the current function's own local or parameter first, then a global.
#include <cstring>

#include "decl/decl.h"
#include "base/base.h"

namespace tavik {

bool renamed(const Context& cx, std::string_view name, std::uint64_t h);

namespace {

// The part of renamed that the frames decide: an ended frame declared the name, or
// the frame kept, when it is another function's.
bool framerenamed(const Context& cx, std::string_view name, std::uint64_t h) {
    const Variables& v = cx.var;
    const std::uint32_t at = v.Framenames.position(name, h);
    return at != Hashindex::NONE && (at < v.Framestart || v.Framefunc != cx.fn.Funcno);
}

std::int32_t alignup(std::int32_t v, std::int32_t a) { return (v + a - 1) / a * a; }

// The most room the a5 area or one frame may take; offsets stay far from wrapping.
constexpr std::int64_t ROOMLIMIT = 0x3fffffff;

// The column behind a name: one TAB behind a name of more than 3 characters.
std::string_view namecol(const Piece& name) {
    if (name.markkind() == 'N') return "";  // the join writes the column with the name
    return name.size() > 3 ? std::string_view("\t") : std::string_view("\t\t");
}


// The number of elements of an array name of n bytes ("buf[20]", "pts[Point]"),
// cutting the brackets off the name, whose length n then becomes; 0 without
// brackets. A bad count is reported.
std::int32_t elements(Context& cx, char* name, std::size_t& n, bool& array, bool& bad) {
    array = false;
    if (n == 0 || name[n - 1] != ']') return 0;
    // The scanner ended the name at its first blank: no NUL lies before the ']'.
    char* const close = name + n - 1;
    cutat(cx, close);
    --n;
    char* open = nullptr;  // the last '[' before it
    for (char* p = close; p > name && !open;)
        if (*--p == '[') open = p;
    array = true;
    if (!open) {  // a ']' without its '[': no count
        bad = true;
        return 0;
    }
    cutat(cx, open);
    n = static_cast<std::size_t>(open - name);
    char* t = open + 1;
    while (*t && blank(*t)) ++t;
    if (static_cast<unsigned char>(*t) < 'A') {
        const char* d = t;
        const std::int64_t count = decimal(d, close, 0x7fffffff);
        bad = d == t || *d != '\0' || count > 0x7fffffff;
        // The leading digits stay the count ("12x" reserves 12): a bad count is
        // reported, the room is what the digits give.
        return count > 0x7fffffff ? 0 : static_cast<std::int32_t>(count);
    }
    const std::int32_t size = structsize(cx, t);
    bad = size == 0;
    return size;
}

void globalvar(Context& cx, std::string_view n, std::uint8_t size, bool array, std::int64_t room,
               std::int32_t align) {
    if (cx.Worker) throw Abandon{};  // the a5 area is shared by the parts
    const auto total = static_cast<std::int32_t>(room);
    const std::int32_t before = cx.var.A5size;
    cx.var.A5size = alignup(cx.var.A5size, align);
    const std::int32_t after = cx.var.A5size;
    if (!cx.var.A5open) {
        cx.var.A5open = true;
        outline(cx, "\t\talign\t4");
        cx.var.A5size = 4;
    }
    // Named as a frame variable would be: a name a frame took already gets "_X", as
    // does a name the a5 area holds already (the first entry stays the one found).
    const std::uint64_t h = namehash(n);
    const bool known = varpos(cx.var.Vindex, cx.var.Vptr, n, h) != Hashindex::NONE;
    const bool x = known || framerenamed(cx, n, h);
    cx.var.Vptr.push_back({n, array ? std::uint8_t{4} : size, cx.fn.Funcno, cx.var.A5size, false, true, x});
    if (!known) indexvar(cx.var.Vindex, cx.var.Vptr, h);
    if (regname(n)) ++cx.var.A5regs;
    if (after > before) outcat(cx, "\t\tds.b\t", after - before, "\r\n");
    const Piece written = x ? Piece::renamed(n, cx.fn.Funcno) : Piece(n);
    outcat(cx, written, namecol(written), "ds.b\t", total, "\r\n");
    cx.var.A5size += total;
}

void framevar(Context& cx, std::string_view name, std::uint8_t size, bool array, std::int64_t room,
              std::int32_t align) {
    const auto total = static_cast<std::int32_t>(room);
    cx.fn.Framesize = alignup(cx.fn.Framesize + total, align);
    std::uint32_t idx;
    const std::uint64_t h = namehash(name);
    const Varentry* v = findlocal(cx, name, h, &idx);
    if (!v) v = &addlocal(cx, name, h, array ? 4 : size, cx.fn.Framesize);
    const Piece out = framepiece(cx, name, v->renamed, v->maybe, true);
    outcat(cx, out, namecol(out), "equ\t-", cx.fn.Framesize, "\r\n");
}

}  // namespace

void declvars(Context& cx, std::uint8_t size) {
    const auto kw = static_cast<std::size_t>(cx.Tokend - cx.Tok[TK_LABEL]);  // the scanner ended it there
    const char last = cx.Tok[TK_LABEL][kw - 1];
    const std::int32_t align = last >= '1' && last <= '9' ? last - '0' : last == '0' ? 1 : 2;
    if (cx.fn.Infunc && cx.fn.Prologued) {
        if (!cx.L.Eol) cx.Srcpos = lineend(cx.Srcpos) + 1;
        cx.L.Eol = true;
        return reportas(cx, E_LATEDECL, cx.Tok[TK_LABEL]);
    }
    bool bad = false;
    while (!cx.L.Eol) {
        char* name = cx.Srcpos;
        cx.Srcpos = nexttok(cx, cx.Srcpos);
        if (name[0] == '*' || name[0] == ';') {
            if (!cx.L.Eol) cx.Srcpos = lineend(cx.Srcpos) + 1;
            break;
        }
        bool array = false, badcount = false;
        std::size_t n = static_cast<std::size_t>(cx.Tokend - name);  // the scanner ended it there
        const std::int32_t count = elements(cx, name, n, array, badcount);
        bad = bad || badcount;
        const std::string_view word(name, n);
        if (!issymbol(word)) {  // "e[" or "6" of "e[ 6 ]": no symbol can name it
            bad = true;
            continue;
        }
        std::int64_t total = array ? std::int64_t{size} * count : size;
        const std::int64_t used = cx.fn.Infunc ? cx.fn.Framesize : cx.var.A5size;
        if (total + used > ROOMLIMIT) {  // more than any offset can reach: reserve nothing
            total = 0;
            bad = true;
        }
        if (cx.fn.Infunc)
            framevar(cx, word, size, array, total, align);
        else
            globalvar(cx, word, size, array, total, align);
    }
    cx.L.Eol = true;
    flushcheck(cx);
    if (bad) reportas(cx, E_SIZE, cx.Tok[TK_LABEL]);
}

void indexvar(Hashindex& ix, const std::vector<Varentry>& list, std::uint64_t h) {
    ix.put(h, static_cast<std::uint32_t>(list.size() - 1), list.size(),
           [&](std::uint32_t k) { return namehash(list[k].name); });
}

// Whether a frame name bears "_X" and the current function's number in the output:
// another function declared it too, or the a5 area holds it (the output holds one
// symbol of a name).
bool renamed(const Context& cx, std::string_view name, std::uint64_t h) {
    return varpos(cx.var.Vindex, cx.var.Vptr, name, h) != Hashindex::NONE || framerenamed(cx, name, h);
}

Piece framename(const Context& cx, std::string_view name) {
    const bool r = renamed(cx, name, namehash(name));
    return framepiece(cx, name, r, !r && cx.Worker);
}

Piece framepiece(const Context& cx, std::string_view name, bool renamed, bool maybe, bool column) {
    Chunkrun* const w = cx.Worker;
    if (!w) return renamed ? Piece::renamed(name, cx.fn.Funcno) : Piece(name);
    const std::uint32_t func = cx.fn.Funcno - w->Fbase;
    if (renamed) return Piece::mark(name, 'X', func);
    if (!maybe) return Piece(name);
    std::uint32_t id;
    if (const std::uint32_t* known = w->Maybes.find(name)) {
        id = *known;
    } else {
        id = static_cast<std::uint32_t>(w->Maybelist.size());
        w->Maybes.try_emplace(name, id);
        w->Maybelist.push_back(name);
    }
    // A short name's column depends on whether it is renamed.
    return Piece::mark(name, column && name.size() <= 3 ? 'N' : 'M', id, func);
}

std::string localname(const Context& cx, const char* name) {
    std::string s;
    framename(cx, name).put(s);
    return s;
}

void endframe(Context& cx) {
    Variables& v = cx.var;
    v.Framestart = static_cast<std::uint32_t>(v.Framenames.size());  // its names are listed already
    if (v.Lcptr.empty()) return;  // ended before, or a function without variables
    v.Framebase += static_cast<std::uint32_t>(v.Lcptr.size());
    if (v.Lcptr.capacity() > 1024) std::vector<Varentry>().swap(v.Lcptr);
    v.Lcptr.clear();
    v.Lcindex.clear();
    v.Frameregs = 0;
}

Varentry& addlocal(Context& cx, std::string_view name, std::uint8_t size, std::int32_t offset) {
    return addlocal(cx, name, namehash(name), size, offset);
}

Varentry& addlocal(Context& cx, std::string_view name, std::uint64_t h, std::uint8_t size, std::int32_t offset) {
    Variables& v = cx.var;
    // The large tables, asked last, have their slots loaded while the frame is asked.
    v.Framenames.prefetch(h);
    v.Vindex.prefetch(h);
    if (v.Framefunc != cx.fn.Funcno) {  // the frame of an earlier function: only its names stay
        endframe(cx);
        v.Framefunc = cx.fn.Funcno;
    }
    const bool known = varpos(v.Lcindex, v.Lcptr, name, h) != Hashindex::NONE;
    v.Lcptr.push_back({name, size, cx.fn.Funcno, offset});
    if (!known) indexvar(v.Lcindex, v.Lcptr, h);
    if (regname(name)) ++v.Frameregs;
    // Later frames and the a5 area do not change while this function is translated. The
    // name is listed with the frame names now; listed before, by an ended frame, it is
    // renamed.
    const bool ended = v.Framenames.enter(name, h) < v.Framestart;
    v.Lcptr.back().renamed = ended || varpos(v.Vindex, v.Vptr, name, h) != Hashindex::NONE;
    v.Lcptr.back().maybe = cx.Worker && !v.Lcptr.back().renamed;
    return v.Lcptr.back();
}

}  // namespace tavik
