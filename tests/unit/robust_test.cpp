// Sources of random words and lines, such as a half-edited file holds: every run
// must end with a status of its own (0, 1 or 2), never a crash or an exception,
// and what it writes must be whole lines ending in CR LF.
#include <random>

#include "support.h"

namespace tavik::test {
namespace {

// Words the translator treats specially, and some it must refuse.
constexpr const char* Words[] = {
    "d0", "d1", "d7", "a0", "a7", "sp", "-(sp)", "(a0)+", "(a1)+", "x", "y", "lab", "q", "#5",
    "#COUNT", "5", "-5", "-200", "$ff", "#$ffffffff", "%101", "@17", "'AB'", "\"hi\"", "\"a b\"",
    "&x", "&tab", "12(a6)", "($400)", "x:3", "d0:d1", "f(1,", "2)", "g()", "SumFive(1,",
    "2, 3, 4, 5)", "PutText(\"x\\n\")", "{", "}", "} else {", "=", "!=", "+=", "-=", "<<", ">>",
    "*=", "/=", "&=", "|=", "^=", "++", "--", ">=", "<", "s", "a", "l", ";", "; c", "*", "!",
    "move.l", "rts", "bra", "end", "dc.w", "include", "\"none.i\"", "struct", "endstruct",
    "BYTE", "WORD", "LONG1", "SAVER", "d3-d7", "(", ")", "x[3]", "p[Pt]", "\\", "\"open", "#",
    "&", "-", "$", "%", "@", "'", ":", "x.w", "x.b", "x.l",
};
constexpr const char* Lines[] = {
    "f(a.w, b.l) {", "g() {", "h(x.b)", "main() {", "}", "lab", "tab dc.w 1", "COUNT equ 12",
    "struct Pt", "  x.w", "endstruct", "BYTE x y", "WORD w", "LONG b", "SAVER d3", "q",
};

std::string randomsource(std::mt19937& rng) {
    auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const char* ends[] = {"\r\n", "\n"};
    const std::string end = ends[pick(2)];
    std::string src;
    const std::size_t count = 1 + pick(60);
    for (std::size_t i = 0; i < count; ++i) {
        if (pick(4) == 0) {
            src += Lines[pick(std::size(Lines))];
        } else {
            const char* lead[] = {"\t", "  ", ""};
            src += lead[pick(3)];
            for (std::size_t w = pick(7); w > 0; --w) src += std::string(Words[pick(std::size(Words))]) + " ";
        }
        if (i + 1 < count || pick(2) == 0) src += end;
    }
    return src;
}

TEST(Robust, RandomSourcesEndWithAStatusAndWholeLines) {
    Scratchdir dir;
    fs::copy_file(TAVIK_FUNCS, dir.path() / "funcs");
    std::mt19937 rng(20261222);
    for (int round = 0; round < 400; ++round) {
        const std::string src = randomsource(rng);
        SCOPED_TRACE(src);
        spill(dir.path() / "p.s", src);
        fs::remove(dir.path() / "p.asm");
        Fakeos os;
        const Runresult r = runtavik(os, {"tavik", "p.s"});
        ASSERT_TRUE(r.status >= 0 && r.status <= 2) << r.status;
        const auto out = slurp(dir.path() / "p.asm");
        if (!out || out->empty()) continue;
        ASSERT_EQ(out->substr(out->size() - 2), "\r\n");
        for (std::size_t lf = out->find('\n'); lf != std::string::npos; lf = out->find('\n', lf + 1))
            ASSERT_TRUE(lf > 0 && (*out)[lf - 1] == '\r') << "a bare LF at byte " << lf;
    }
}

}  // namespace
}  // namespace tavik::test
