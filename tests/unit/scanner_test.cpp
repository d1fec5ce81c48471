// The in-place scanner: where nexttok cuts and what it returns, the restore list,
// the size suffix cut, and the copy of a structure block.
#include <algorithm>
#include <utility>

#include "support.h"

namespace tavik::test {
namespace {

struct Cut {
    std::ptrdiff_t at;
    char byte;
    bool operator==(const Cut&) const = default;
};

std::vector<Cut> cuts(const Textcx& t) {
    std::vector<Cut> v;
    for (const Saved& s : t.cx.Savech) v.push_back({t.offset(s.at), s.byte});
    return v;
}

struct Tokcase {
    const char* name;
    std::string_view text;
    std::size_t start;      // where nexttok is called
    std::ptrdiff_t next;    // where it returns
    bool eol;
    std::ptrdiff_t tokend;  // -1: nexttok cut nothing and left Tokend alone
    std::vector<Cut> saved;
    std::string_view token;  // the token at start, now ended by NUL ("" when none was cut)
    std::uint8_t marks;      // Tokmarks afterwards: 0 where no token was passed
};

const Tokcase tokcases[] = {
    {"blanks before a token are skipped", "  move.l  d0,d1\r\n", 0, 2, false, -1, {}, "", 0},
    {"a token cut at its first blank", "  move.l  d0,d1\r\n", 2, 10, false, 8, {{8, ' '}}, "move.l", BM_DOT},
    {"a last token cut at the CR", "  move.l  d0,d1\r\n", 10, 17, true, 15, {{15, '\r'}}, "d0,d1", 0},
    {"a bare LF is cut itself", "rts\n", 0, 4, true, 3, {{3, '\n'}}, "rts", 0},
    {"the text's end cut at the LF behind it", "rts", 0, 4, true, 3, {{3, '\n'}}, "rts", 0},
    {"blanks up to the line end", "a \t \r\nb\r\n", 0, 6, true, 1, {{1, ' '}}, "a", 0},
    {"a line of blanks", "\t \r\nx\r\n", 0, 4, true, -1, {}, "", 0},
    {"control bytes are blanks", "a\x01" "b\r\n", 0, 2, false, 1, {{1, '\x01'}}, "a", 0},
    {"bytes from 0x80 are token bytes", "\xe9t\xff x\r\n", 0, 4, false, 3, {{3, ' '}}, "\xe9t\xff", 0},
    {"a token's marks are those of its bytes", "f(a:b).w+ x\r\n", 0, 10, false, 9, {{9, ' '}}, "f(a:b).w+",
     BM_OPEN | BM_COLON | BM_CLOSE | BM_DOT | BM_PLUS},
};

// Where a scan of case c, which returned next, left the reading and the token's marks.
void expectpassed(Textcx& t, const Tokcase& c, char* next) {
    EXPECT_EQ(t.offset(next), c.next);
    EXPECT_EQ(t.cx.L.Eol, c.eol);
    if (c.tokend < 0)
        EXPECT_EQ(t.cx.Tokend, nullptr);
    else
        EXPECT_EQ(t.offset(t.cx.Tokend), c.tokend);
    EXPECT_EQ(t.cx.Tokmarks, c.marks);
}

TEST(Nexttok, CutsReturnsAndRecords) {
    for (const Tokcase& c : tokcases) {
        SCOPED_TRACE(c.name);
        Textcx t(c.text);
        expectpassed(t, c, nexttok(t.cx, t.at(c.start)));
        EXPECT_EQ(cuts(t), c.saved);
        if (c.tokend >= 0) {
            EXPECT_EQ(std::string_view(t.at(c.start), c.token.size()), c.token);
            EXPECT_EQ(*t.at(c.start + c.token.size()), '\0');
        } else {
            EXPECT_EQ(t.bytes(), std::string(c.text) + std::string(10, '\n'));
        }
    }
}

// skiptok passes each token as nexttok does, and writes nothing.
TEST(Skiptok, PassesLikeNexttokAndCutsNothing) {
    for (const Tokcase& c : tokcases) {
        SCOPED_TRACE(c.name);
        Textcx t(c.text);
        expectpassed(t, c, skiptok(t.cx, t.at(c.start)));
        EXPECT_TRUE(t.cx.Savech.empty());
        EXPECT_EQ(t.bytes(), std::string(c.text) + std::string(10, '\n'));
    }
}

// Reads a line the way the translator does: the first token, then on until Eol.
std::vector<std::string> walk(Textcx& t) {
    t.cx.L.Eol = false;
    std::vector<std::string> toks;
    char* p = t.cx.Srcpos;
    if (blank(*p)) p = nexttok(t.cx, p);
    while (!t.cx.L.Eol) {
        char* tok = p;
        p = nexttok(t.cx, p);
        toks.emplace_back(tok);
    }
    t.cx.Srcpos = p;
    return toks;
}

TEST(Nexttok, WalksALineToItsEnd) {
    Textcx t("  move.l  d0,d1\r\nnext\r\n");
    EXPECT_EQ(walk(t), (std::vector<std::string>{"move.l", "d0,d1"}));
    EXPECT_EQ(t.offset(t.cx.Srcpos), 17);
    EXPECT_EQ(cuts(t), (std::vector<Cut>{{8, ' '}, {15, '\r'}}));
    EXPECT_EQ(t.bytes(), std::string("  move.l\0 d0,d1\0\nnext\r\n", 23) + std::string(10, '\n'));
}

TEST(Nexttok, ManyTokensOnOneLineAreAllRecorded) {
    std::string line;
    for (int i = 0; i < 60; ++i) line += "t" + std::to_string(i) + " ";
    line += "\r\n";
    Textcx t(line);
    const std::string before = t.bytes();
    EXPECT_EQ(walk(t).size(), 60u);
    EXPECT_EQ(t.cx.Savech.size(), 60u);
    restorecuts(t.cx);
    EXPECT_EQ(t.bytes(), before);
}

// The helpers that end a line's cuts, each after the walk of the same line.
struct Restorecase {
    const char* name;
    void (*apply)(Context&);
    std::string_view line;  // the line's bytes afterwards
    std::size_t left;       // entries left in the list
};

const Restorecase restorecases[] = {
    {"restorecuts puts every byte back and empties the list", restorecuts,
     std::string_view("  a  b  c\r\n", 11), 0},
    {"putback puts every byte back and keeps the list", putback,
     std::string_view("  a  b  c\r\n", 11), 3},
    {"keepcuts empties the list and leaves the NULs", keepcuts,
     std::string_view("  a\0 b\0 c\0\n", 11), 0},
    {"undocut puts back the last cut only", undocut,
     std::string_view("  a\0 b\0 c\r\n", 11), 2},
};

TEST(Restorelist, EachHelper) {
    for (const Restorecase& c : restorecases) {
        SCOPED_TRACE(c.name);
        Textcx t("  a  b  c\r\n");
        walk(t);
        ASSERT_EQ(t.cx.Savech.size(), 3u);
        c.apply(t.cx);
        EXPECT_EQ(t.bytes().substr(0, 11), c.line);
        EXPECT_EQ(t.cx.Savech.size(), c.left);
    }
}

TEST(Restorelist, NoNulIsLeftAfterRestoring) {
    // Two lines read and restored in turn, the second one ending at the text's end.
    const std::string text = "\tmove.l\td0,(a0)+\t; copy\r\nrts";
    Textcx t(text);
    walk(t);
    restorecuts(t.cx);
    walk(t);
    EXPECT_EQ(t.offset(t.cx.Srcpos), static_cast<std::ptrdiff_t>(text.size()) + 1);
    restorecuts(t.cx);
    EXPECT_EQ(t.bytes(), text + std::string(10, '\n'));
    EXPECT_EQ(std::count(t.cx.Sbuf.get(), t.cx.Sbuf.get() + text.size() + 10, '\0'), 0);
}

TEST(Restorelist, KeptCutsSurviveTheNextRestore) {
    // A declaration line keeps its names ended; the next line's restore leaves them so.
    Textcx t("LONG\tcount total\r\n\tnop\r\n");
    walk(t);
    keepcuts(t.cx);
    walk(t);
    restorecuts(t.cx);
    EXPECT_EQ(std::string_view(t.at(5)), "count");
    EXPECT_EQ(std::string_view(t.at(11)), "total");
    EXPECT_EQ(t.bytes().substr(17, 7), "\n\tnop\r\n");
}

struct Sfxcase {
    std::string_view token;
    std::uint8_t size;  // Sizesfx afterwards
    std::string_view cut;  // the token afterwards
};

const Sfxcase sfxcases[] = {
    {"move.l", 4, "move"}, {"add.w", 2, "add"}, {"tst.b", 1, "tst"},
    {"d0.w", 2, "d0"},     {"a.b.w", 2, "a.b"}, {"bra.s", 0, "bra.s"},
    {"move.L", 0, "move.L"}, {"d0", 0, "d0"},   {"w", 0, "w"},
};

TEST(Cutsuffix, SizeLettersOnly) {
    for (const Sfxcase& c : sfxcases) {
        SCOPED_TRACE(std::string(c.token));
        Textcx t(std::string(c.token) + " x\r\n");
        char* tok = t.at(0);
        nexttok(t.cx, tok);
        cutsuffix(t.cx, tok);
        EXPECT_EQ(t.cx.L.Sizesfx, c.size);
        EXPECT_EQ(std::string_view(tok), c.cut);
        // The cut is not in the list: the loop puts the '.' back itself.
        EXPECT_EQ(t.cx.Savech.size(), 1u);
        putsuffix(t.cx);
        EXPECT_EQ(std::string_view(tok), c.token);
    }
}

struct Structcase {
    const char* name;
    std::string_view text;   // the source from its "struct" line on
    std::string_view out;    // Obuf afterwards
    std::int64_t lineno;     // Lineno afterwards; the struct line is line 1
    std::size_t rest;        // where Srcpos stands afterwards
};

const Structcase structcases[] = {
    {"a block of three lines",
     "struct Point\r\n x\tds.w\t1\r\nendstruct\r\n\tnop\r\n",
     "struct\tPoint\r\n x\tds.w\t1\r\nendstruct\r\n", 3, 36},
    {"an empty line inside is counted",
     "struct Point\r\n\r\n x\tds.w\t1\r\n\r\nendstruct\r\n\tnop\r\n",
     "struct\tPoint\r\n\r\n x\tds.w\t1\r\n\r\nendstruct\r\n", 5, 40},
    {"an indented endstruct ends the block",
     "struct Point\r\n x\tds.w\t1\r\n  endstruct\r\n\tnop\r\n",
     "struct\tPoint\r\n x\tds.w\t1\r\n  endstruct\r\n", 3, 38},
    {"endstruct is a prefix, in lower case",
     "struct P\r\n EndStruct\r\nendstructs ; end\r\n\tnop\r\n",
     "struct\tP\r\n EndStruct\r\nendstructs ; end\r\n", 3, 40},
};

TEST(Copystruct, CopiesTheBlockAndCountsItsLines) {
    for (const Structcase& c : structcases) {
        SCOPED_TRACE(c.name);
        Textcx t(c.text);
        t.cx.Lineno = 1;  // the main loop has counted the struct line
        t.cx.Srcpos = nexttok(t.cx, t.cx.Srcpos);
        copystruct(t.cx);
        EXPECT_EQ(t.cx.out.Obuf, c.out);
        EXPECT_EQ(t.cx.Lineno, c.lineno);
        EXPECT_EQ(t.offset(t.cx.Srcpos), static_cast<std::ptrdiff_t>(c.rest));
        EXPECT_EQ(t.os.console, "");
        EXPECT_EQ(t.cx.Status, 0);
    }
}

TEST(Copystruct, AnUnterminatedBlockStopsAtTheTextsEnd) {
    const std::string text = "struct Point\r\n x\tds.w\t1\r\n\r\n";
    Textcx t(text);
    t.cx.Lineno = 1;
    t.cx.Srcpos = nexttok(t.cx, t.cx.Srcpos);
    copystruct(t.cx);
    EXPECT_EQ(t.cx.out.Obuf, "struct\tPoint\r\n x\tds.w\t1\r\n\r\n");
    EXPECT_EQ(t.offset(t.cx.Srcpos), static_cast<std::ptrdiff_t>(text.size()));
    EXPECT_TRUE(t.cx.L.Eol);
    EXPECT_EQ(t.os.console, "\n    line 3  Brace mismatch\n");
    EXPECT_EQ(t.cx.Status, 1);
}

}  // namespace
}  // namespace tavik::test
