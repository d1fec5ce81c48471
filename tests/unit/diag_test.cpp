// The report of a source error: its two console lines, once per line, and where
// translation goes on behind the faulty line.
#include "support.h"

namespace tavik::test {
namespace {

const std::string_view SOURCE = "d0 += 12x\r\nnext\r\nlast\r\n";  // lines at 0, 11 and 17

struct Msgcase {
    Err code;
    const char* message;
};

const Msgcase msgcases[] = {
    {E_ARG, "Illegal argument / Label not found\n"},
    {E_OPERAND, "Illegal operand\n"},
    {E_SIZE, "Illegal size\n"},
    {E_NOSIZE, "Needs size argument\n"},
    {E_BRACE, "Brace mismatch\n"},
    {E_NOFUNC, "Function not found\n"},
    {E_ARGCOUNT, "Function argument count incorrect\n"},
    {E_STRING, "Unterminated string\n"},
    {E_LATEDECL, "Declaration after the function body began\n"},
};

// Line text and number are set by hand, so 12 need not exist in the three-line SOURCE. With Eol
// set there is nothing to skip, and only the text and status matter.
TEST(Report, TheLineThenItsNumberAndMessage) {
    for (const Msgcase& c : msgcases) {
        SCOPED_TRACE(c.message);
        Textcx t(SOURCE);
        t.cx.Linebuf = "d0 += 12x";
        t.cx.Lineno = 12;
        t.cx.L.Eol = true;
        seterr(t.cx, c.code);
        report(t.cx);
        EXPECT_EQ(t.os.console, std::string("d0 += 12x\n    line 12  ") + c.message);
        EXPECT_EQ(t.cx.Status, 1);
    }
}

// The first call moves from 3 to 11, behind the LF. A second skip would end at 17 and lose the
// line "next".
TEST(Report, OncePerLineWithTheFirstCode) {
    Textcx t(SOURCE);
    t.cx.Linebuf = "d0 += 12x";
    t.cx.Lineno = 1;
    t.cx.Srcpos = t.at(3);
    seterr(t.cx, E_OPERAND);
    report(t.cx);
    EXPECT_EQ(t.offset(t.cx.Srcpos), 11);
    seterr(t.cx, E_SIZE);
    report(t.cx);
    EXPECT_EQ(t.os.console, "d0 += 12x\n    line 1  Illegal operand\n");
    EXPECT_EQ(t.offset(t.cx.Srcpos), 11);  // the second call skips nothing
}

TEST(Report, SkipsTheRestOfTheLine) {
    struct Skipcase {
        const char* name;
        bool eol;
        std::ptrdiff_t resume;  // -1: none
        std::size_t from;
        std::ptrdiff_t want;
    };
    // In the second case position 11 is already the next line, so skipping again would drop it. In
    // the third the stored position wins over the LF search, which would stop at 11.
    const Skipcase cases[] = {
        {"behind the next LF", false, -1, 3, 11},
        {"nothing once the line end was passed", true, -1, 11, 11},
        {"to where call translation stopped", false, 17, 3, 17},
    };
    for (const Skipcase& c : cases) {
        SCOPED_TRACE(c.name);
        Textcx t(SOURCE);
        t.cx.Srcpos = t.at(c.from);
        t.cx.L.Eol = c.eol;
        // Without a resume position the field keeps its initial value; -1 cast to an unsigned type
        // would be a huge offset.
        if (c.resume >= 0) t.cx.L.Resumepos = t.at(static_cast<std::size_t>(c.resume));
        seterr(t.cx, E_ARG);
        report(t.cx);
        EXPECT_EQ(t.offset(t.cx.Srcpos), c.want);
    }
}

TEST(Report, ShowsAtMost299BytesOfTheLine) {
    Textcx t(SOURCE);
    // 301 bytes, so exactly "bc" is cut off.
    t.cx.Linebuf = std::string(299, 'a') + "bc";
    // Kept in 16 bits the number would wrap to 4464.
    t.cx.Lineno = 70000;  // past 16 bits
    t.cx.L.Eol = true;
    seterr(t.cx, E_BRACE);
    report(t.cx);
    EXPECT_EQ(t.os.console, std::string(299, 'a') + "\n    line 70000  Brace mismatch\n");
}

}  // namespace
}  // namespace tavik::test
