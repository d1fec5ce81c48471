// String constants: a literal becomes the operand list of a dc.b line, kept once in
// the pool of the whole run; the entry's number names its label "_c<number>".
#include <cstring>

#include "base/base.h"
#include "operand/operand.h"

namespace tavik {

void unpool(Context& cx, std::size_t keep) {
    Pool& pool = cx.pool;
    for (Seenlit& s : pool.Seen)
        if (s.used && s.strno >= keep) s.used = false;
    const auto hashof = [&](std::uint32_t k) { return namehash(pool.Cbuf[k]); };
    while (pool.Cbuf.size() > keep) {
        const auto i = static_cast<std::uint32_t>(pool.Cbuf.size() - 1);
        pool.Cindex.erase(hashof(i), i, hashof);
        pool.Cbuf.pop_back();
    }
}

namespace {

// Where a short literal of the bytes raw is remembered; null for a long one.
Seenlit* seenslot(Pool& pool, std::string_view raw) {
    if (raw.size() > Seenlit::CAP) return nullptr;
    return &pool.Seen[namehash(raw) % pool.Seen.size()];
}

bool same(const Seenlit& s, std::string_view raw) { return s.used && samename({s.text, s.n}, raw); }

void remember(Seenlit& s, std::string_view raw, std::int64_t strno) {
    std::memcpy(s.text, raw.data(), raw.size());
    s.n = static_cast<std::uint8_t>(raw.size());
    s.used = true;
    s.strno = static_cast<std::uint32_t>(strno);
}

}  // namespace

char* strconst(Context& cx, char* quote) {
    Pool& pool = cx.pool;
    pool.Strno = 0;
    // A literal whose bytes were pooled lately takes the entry they got.
    const char* const close = litclose(quote);
    const std::string_view raw = close ? std::string_view(quote + 1, static_cast<std::size_t>(close - quote - 1)) : "";
    Seenlit* const seen = close ? seenslot(pool, raw) : nullptr;
    if (seen && same(*seen, raw)) {
        pool.Strno = seen->strno;
        return quote + (close - quote);
    }
    const Literal lit = encodelit(quote, pool.Ctext);
    char* const end = quote + (lit.end - quote);
    if (lit.badhex) seterr(cx, E_OPERAND);
    if (lit.open) seterr(cx, E_STRING);
    if (lit.open || lit.badhex) return end;
    pool.Strno = poolentry(pool, pool.Ctext);
    if (seen) remember(*seen, raw, pool.Strno);
    return end;
}

std::uint32_t poolentry(Pool& pool, std::string_view text) {
    const std::uint64_t h = namehash(text);
    const std::uint32_t found = pool.Cindex.find(h, [&](std::uint32_t i) { return pool.Cbuf[i] == text; });
    if (found != Hashindex::NONE) return found;
    const auto n = static_cast<std::uint32_t>(pool.Cbuf.size());
    pool.Cbuf.push_back(text);
    pool.Cindex.put(h, n, pool.Cbuf.size(), [&](std::uint32_t i) { return namehash(pool.Cbuf[i]); });
    return n;
}

}  // namespace tavik
