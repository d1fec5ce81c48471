// The first pass: which list a line's label joins, the prototypes of the source's own
// function heads, the head length with the source's own include entry, and a source
// left byte for byte as it was loaded.
#include "decl/decl.h"
#include "support.h"

namespace tavik::test {
namespace {

// A context over text after the first pass, with an empty system part of "funcs".
struct Passed : Textcx {
    explicit Passed(std::string_view text) : Textcx(text) {
        cx.sys.Funcp.assign(OWNFUNCS + 1, Funcentry{});
        cx.sys.Nsys = 0;
        firstpass(cx);
    }
};

std::vector<std::string> names(const Namelist& list) {
    std::vector<std::string> v;
    for (std::size_t i = 0; i < list.size(); ++i) v.push_back(list[i]);
    return v;
}

using Names = std::vector<std::string>;

enum Kind { NOLABEL, CODE, DATA, EQUATE };

struct Linecase {
    const char* line;
    Kind kind;
    const char* name;
};

const Linecase linecases[] = {
    {"start   move.l d0,d1", CODE, "start"},
    {"loop1:", CODE, "loop1"},
    {"loop2", CODE, "loop2"},
    {"   next:", CODE, "next"},
    {"\tlater:   ", CODE, "later"},
    {"wait2:  subq.l #1,d0", CODE, "wait2"},
    {"   again: bra again", CODE, "again"},
    {"   tab: dc.w 1,2,3", DATA, "tab"},
    {"tab: DC.W 1,2,3", DATA, "tab"},
    {"buf ds.b 20", DATA, "buf"},
    {"blk dcb.w 4,0", DATA, "blk"},
    {"   row: ds 1", DATA, "row"},
    {"MAX equ 10", EQUATE, "MAX"},
    {"MAX = 10", EQUATE, "MAX"},
    {"SIZE EQU 4", EQUATE, "SIZE"},
    {"   TOP: equ 9", EQUATE, "TOP"},
    {"count set 5", CODE, "count"},
    {"R EQUR d3", CODE, "R"},
    {"lab ; a comment", CODE, "lab"},
    {"BYTE2 a b", NOLABEL, nullptr},
    {"BYTE x", NOLABEL, nullptr},
    {"WORD4 x", NOLABEL, nullptr},
    {"LONG9 z", NOLABEL, nullptr},
    {"BYTES", CODE, "BYTES"},
    {"WORD12 nop", CODE, "WORD12"},
    {"Word nop", CODE, "Word"},
    {"_priv nop", CODE, "_priv"},
    {".local nop", CODE, ".local"},
    {"} else", NOLABEL, nullptr},
    {"} else {", NOLABEL, nullptr},
    {"        move.l d0,d1", NOLABEL, nullptr},
    {"   dc.w 1", NOLABEL, nullptr},
    {"9lives nop", NOLABEL, nullptr},  // a digit in column 1 starts no label
    {"* star: dc.w 1", NOLABEL, nullptr},
    {"; semi: dc.w 1", NOLABEL, nullptr},
    {"", NOLABEL, nullptr},
    {"  \t ", NOLABEL, nullptr},
};

TEST(Firstpass, EachLineAddsItsLabelToItsList) {
    for (const Linecase& c : linecases) {
        SCOPED_TRACE(c.line);
        Passed t(std::string(c.line) + "\r\n");
        const Names one = c.name ? Names{c.name} : Names{};
        EXPECT_EQ(names(t.cx.lab.Lbuf), c.kind == CODE ? one : Names{});
        EXPECT_EQ(names(t.cx.lab.Dlbuf), c.kind == DATA ? one : Names{});
        EXPECT_EQ(names(t.cx.lab.Eqbuf), c.kind == EQUATE ? one : Names{});
        EXPECT_EQ(t.cx.sys.Funcp.size(), OWNFUNCS + 1u);  // no prototype
    }
}

TEST(Firstpass, ListsKeepTheSourceOrderAndEveryDefinition) {
    Passed t("a       nop\r\n"
             "b:      dc.w 1\r\n"
             "a\r\n"
             "   c:\r\n"
             "K       equ 1\r\n"
             "   d: ds.l 1\r\n"
             "K       equ 2\r\n");
    EXPECT_EQ(names(t.cx.lab.Lbuf), (Names{"a", "a", "c"}));
    EXPECT_EQ(names(t.cx.lab.Dlbuf), (Names{"b", "d"}));
    EXPECT_EQ(names(t.cx.lab.Eqbuf), (Names{"K", "K"}));
    EXPECT_TRUE(t.cx.lab.Lbuf.has("a"));
    EXPECT_FALSE(t.cx.lab.Lbuf.has("A"));  // names compare with their case
    EXPECT_FALSE(t.cx.lab.Lbuf.has("b"));
}

// Lines that hold no label are passed over in runs: every label behind such a run is
// found wherever it falls, with a ':' on a line that is no label's before it, and up
// to the last bytes of the text.
TEST(Firstpass, LabelsBehindLinesWithoutOneAtEveryOffset) {
    for (std::size_t pad = 0; pad < 40; ++pad) {
        SCOPED_TRACE(pad);
        const std::string plain = "\tmove.l d0,d1" + std::string(pad, 'x') + "\r\n";
        Passed t(plain + "\tnop ; at: 3\r\n" + plain + "top:\r\n" + plain +
                 "\tPutText(\"a:\")\r\n\tin: dc.w 1\r\n\r\n" + plain + "9 on: nop\r\n" + plain +
                 "K equ 1\r\n" + plain + "\t\tend:" + std::string(pad % 3, ' ') + "\r\n");
        EXPECT_EQ(names(t.cx.lab.Lbuf), (Names{"top", "on", "end"}));
        EXPECT_EQ(names(t.cx.lab.Dlbuf), (Names{"in"}));
        EXPECT_EQ(names(t.cx.lab.Eqbuf), (Names{"K"}));
    }
}

// Column-1 words between "struct" and "endstruct" are fields, not labels; an indented
// label inside a block still counts, and an indented "endstruct" ends the block too.
TEST(Firstpass, StructBlocksHideTheirColumnOneWords) {
    Passed t("struct Point\r\n"
             "x.w\r\n"
             "  inner:\r\n"
             "first   nop\r\n"
             "  endstruct\r\n"
             "after   nop\r\n"
             "struct Rect\r\n"
             "tl.Point\r\n"
             "   box: dc.w 0\r\n"
             "endstruct\r\n"
             "last    nop\r\n");
    EXPECT_EQ(names(t.cx.lab.Lbuf), (Names{"inner", "after", "last"}));
    EXPECT_EQ(names(t.cx.lab.Dlbuf), (Names{"box"}));
}

struct Protocase {
    const char* text;
    const char* name;
    const char* args;
};

const Protocase protocases[] = {
    {"main() {", "main", "0 0 0 \r\n"},
    {"draw(x.w, y.w, c.b) {", "draw", "0 0 2 2 1 \r\n"},
    {"put(p.l,c.b) {", "put", "0 0 4 1 \r\n"},
    {"g( x.w ) {", "g", "0 0 2 \r\n"},                      // a blank inside the parentheses
    {"k(x.w y.l) {", "k", "0 0 2 4 \r\n"},
    {"h(a.l, b.W) {", "h", "0 0 4 4 \r\n"},                 // not b, w or l: the size before
    {"box(x.w, y.w,\r\n    c.b) {", "box", "0 0 2 2 1 \r\n"},  // the list runs over two lines
};

TEST(Firstpass, AHeadGivesAPrototypeAndNoLabel) {
    for (const Protocase& c : protocases) {
        SCOPED_TRACE(c.text);
        Passed t(std::string(c.text) + "\r\n}\r\n");
        ASSERT_EQ(t.cx.sys.Funcp.size(), OWNFUNCS + 2u);
        EXPECT_EQ(findfunc(t.cx, c.name), OWNFUNCS);
        const Funcentry& f = t.cx.sys.Funcp[OWNFUNCS];
        EXPECT_STREQ(f.name, c.name);
        EXPECT_STREQ(f.args, c.args);
        EXPECT_EQ(t.cx.sys.Funcp.back().name, nullptr);  // the empty entry behind the last
        EXPECT_EQ(t.cx.lab.Lbuf.size(), 0u);
    }
}

TEST(Firstpass, HeadsInOrderAndTheLinesAroundThem) {
    Passed t("x       equ 1\r\n"
             "main() {\r\n"
             "start   nop\r\n"
             "}\r\n"
             "draw(x.w, y.w,\r\n"
             "     c.b) {\r\n"
             "  loop: nop\r\n"
             "}\r\n"
             "draw(x.w,y.w)\r\n");
    ASSERT_EQ(t.cx.sys.Funcp.size(), OWNFUNCS + 3u);
    EXPECT_EQ(findfunc(t.cx, "main"), OWNFUNCS);
    EXPECT_EQ(findfunc(t.cx, "draw"), OWNFUNCS + 1);
    EXPECT_STREQ(t.cx.sys.Funcp[OWNFUNCS + 1].args, "0 0 2 2 1 \r\n");
    EXPECT_EQ(t.cx.sys.Funcp.back().name, nullptr);
    // A head word alone on its line is a code label, not a head.
    EXPECT_EQ(names(t.cx.lab.Lbuf), (Names{"start", "loop", "draw(x.w,y.w)"}));
    EXPECT_EQ(names(t.cx.lab.Eqbuf), (Names{"x"}));
    EXPECT_EQ(findfunc(t.cx, "draw(x.w,y.w)"), -1);
}

// The text before the first head becomes the first include entry, so its structures
// and equates are found like those of include files.
TEST(Firstpass, TheHeadBeforeTheFirstFunction) {
    {
        SCOPED_TRACE("a head behind other lines");
        Passed t("x       equ 1\r\n"   // its LF is byte 14
                 "* note\r\n"          // and this one byte 22
                 "main() {\r\n"
                 "}\r\n"
                 "f() {\r\n"
                 "}\r\n");
        EXPECT_EQ(t.cx.lab.Headlen, 22u);
        ASSERT_EQ(t.cx.inc.Incl.size(), 1u);
        EXPECT_EQ(t.cx.inc.Incl[0].name, " ");
        EXPECT_EQ(t.cx.inc.Incl[0].text, t.cx.Sbuf.get());
        EXPECT_EQ(t.cx.inc.Incl[0].size, 22u);
        EXPECT_EQ(t.cx.inc.Inclcount, 1u);
    }
    {
        SCOPED_TRACE("the head on the first line");
        Passed t("main() {\r\n}\r\n");
        EXPECT_EQ(t.cx.lab.Headlen, 0u);
        ASSERT_EQ(t.cx.inc.Incl.size(), 1u);
        EXPECT_EQ(t.cx.inc.Incl[0].size, 0u);
        EXPECT_EQ(t.cx.inc.Inclcount, 1u);
    }
    {
        // Without a head the source has no entry of its own; for the copy of struct
        // blocks the whole source counts as head.
        SCOPED_TRACE("no head at all");
        Passed t("start   nop\r\nmain()\r\n");
        EXPECT_TRUE(t.cx.inc.Incl.empty());
        EXPECT_EQ(t.cx.inc.Inclcount, 0u);
        EXPECT_EQ(t.cx.lab.Headlen, t.cx.Srcsize);
    }
}

TEST(Firstpass, LeavesTheSourceAsItWasLoaded) {
    const std::string text =
        "x       equ 1\r\n"
        "struct Point\r\n"
        "x.w\r\n"
        "  endstruct\r\n"
        "tab:    dc.w 1,2\r\n"
        "   in: ds.b 4\r\n"
        "BYTE2   a b\r\n"
        "main() {\r\n"
        "loop:   nop\r\n"
        "} else {\r\n"
        "}\r\n"
        "draw(x.w, y.w,\r\n"
        "     c.b) {\r\n"
        "draw(x.w,y.w)\r\n"
        "last:";
    Passed t(text);
    EXPECT_EQ(t.bytes(), text + std::string(10, '\n'));
    EXPECT_TRUE(t.cx.Savech.empty());
    EXPECT_EQ(names(t.cx.lab.Lbuf), (Names{"loop", "draw(x.w,y.w)", "last"}));
}

// With the sample table loaded the own functions follow its indexed part.
TEST(Firstpass, OwnFunctionsBehindTheSampleTable) {
    Scratchdir dir;
    const auto table = slurp(TAVIK_FUNCS);
    ASSERT_TRUE(table) << TAVIK_FUNCS;
    spill("funcs", *table);
    Textcx t("main() {\r\n}\r\ndraw(x.w) {\r\n}\r\n");
    ASSERT_TRUE(tryload(t.cx, "/nowhere/tavik"));
    firstpass(t.cx);
    EXPECT_EQ(findfunc(t.cx, "main"), OWNFUNCS);
    EXPECT_EQ(findfunc(t.cx, "draw"), OWNFUNCS + 1);
    const std::int32_t sys = findfunc(t.cx, "DrawBox");
    EXPECT_GE(sys, 0);
    EXPECT_LT(sys, OWNFUNCS);
    EXPECT_STREQ(t.cx.sys.Funcp[OWNFUNCS + 1].args, "0 0 2 \r\n");
}

}  // namespace
}  // namespace tavik::test
