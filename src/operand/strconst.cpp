// String constants: a literal becomes the operand list of a dc.b line, kept once in
// the pool of the whole run; the entry's number names its label "_c<number>".
#include "base/base.h"
#include "operand/operand.h"

namespace tavik {

void unpool(Context& cx, std::size_t keep) {
    Pool& pool = cx.pool;
    const auto hashof = [&](std::uint32_t k) { return namehash(pool.Cbuf[k]); };
    while (pool.Cbuf.size() > keep) {
        const auto i = static_cast<std::uint32_t>(pool.Cbuf.size() - 1);
        pool.Cindex.erase(hashof(i), i, hashof);
        pool.Cbuf.pop_back();
    }
}

char* strconst(Context& cx, char* quote) {
    Pool& pool = cx.pool;
    pool.Strno = 0;
    const Literal lit = encodelit(quote, pool.Ctext);
    char* const end = quote + (lit.end - quote);
    if (lit.badhex) seterr(cx, E_OPERAND);
    if (lit.open) seterr(cx, E_STRING);
    if (lit.open || lit.badhex) return end;
    const std::string_view text = pool.Ctext;
    const std::uint64_t h = namehash(text);
    const std::uint32_t found = pool.Cindex.find(h, [&](std::uint32_t i) { return pool.Cbuf[i] == text; });
    if (found != Hashindex::NONE) {
        pool.Strno = found;
        return end;
    }
    pool.Strno = static_cast<std::int64_t>(pool.Cbuf.size());
    pool.Cbuf.push_back(text);
    pool.Cindex.put(h, static_cast<std::uint32_t>(pool.Strno), pool.Cbuf.size(),
                    [&](std::uint32_t i) { return namehash(pool.Cbuf[i]); });
    return end;
}

}  // namespace tavik
