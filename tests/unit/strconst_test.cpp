// String constants: the dc.b operand list a literal encodes to, where the scan of the
// literal stops, the errors, and the one pool of the run with its entry numbers.
#include "context/codes.h"
#include "operand/operand.h"
#include "support.h"

namespace tavik::test {
namespace {

struct Strcase {
    const char* note;
    std::string_view literal;  // as the source holds it, opening quote first
    const char* encoded;       // the pool entry; null when nothing may enter the pool
    std::uint8_t err = E_NONE;
    std::ptrdiff_t stop = -1;  // where strconst returns; -1: the literal's last byte
};

const Strcase strcases[] = {
    {"a run of plain characters, then the zero", R"("Hello\n")", "'Hello',10,0"},
    {"a number between two runs", R"("A\tB")", "'A',9,'B',0"},
    {"a number alone", R"("\n")", "10,0"},
    {"the empty literal", R"("")", "0"},
    {"every letter escape", R"("\b\f\n\r\t\v")", "8,12,10,13,9,11,0"},
    {"hexadecimal, any case", R"("\x41\xff\xFF")", "65,255,255,0"},
    {"every hexadecimal digit is taken", R"("\x100")", "256,0"},
    {"hexadecimal digits end at a non-digit", R"("\x4g")", "4,'g',0"},
    {"octal zero", R"("\0")", "0,0"},
    {"three octal digits", R"("\101\777")", "65,511,0"},
    {"a decimal digit behind the octal ones is dropped", R"("\18")", "1,0"},
    {"an unknown escape adds nothing", R"("\q")", "0"},
    {"an unknown escape still closes the run", R"("a\qb")", "'a','b',0"},
    {"an escaped double quote is a plain character", R"("say \"hi\"")", "'say \"hi\"',0"},
    {"an escaped backslash is one plain backslash", R"("\\")", "'\\',0"},
    {"an escaped single quote goes into the run unchanged", R"("it\'s")", "'it's',0"},
    {"blanks, commas and parentheses are plain", "\"a b, (c)\"", "'a b, (c)',0"},
    {"a run goes on behind a number", R"("x\ny")", "'x',10,'y',0"},
    {"a long literal", R"("0123456789 0123456789 0123456789 0123456789 0123456789")",
     "'0123456789 0123456789 0123456789 0123456789 0123456789',0"},
    {"an escape before the closing quote", R"("a\\")", "'a\\',0"},
    {"digits behind an escape before the closing quote", R"("\101")", "65,0"},
    {"the scan ends at the first unescaped quote", "\"ab\"cd\"", "'ab',0", E_NONE, 3},
    {"a literal not closed on its line", "\"abc\r\n", nullptr, E_STRING, 5},
    {"a backslash before the line end", "\"abc\\\n", nullptr, E_STRING, 5},
    {"a closing quote on a later line does not count", "\"abc\r\n\"", nullptr, E_STRING, 5},
    {"\\x without a digit", R"("\x")", nullptr, E_OPERAND},
    {"\\x without a digit before more text", R"("\xg")", nullptr, E_OPERAND},
};

// Each literal is met twice: the second time, as a literal pooled lately, it must
// end and count exactly as the first.
TEST(Strconst, EncodesEachLiteral) {
    for (const Strcase& c : strcases) {
        SCOPED_TRACE(c.note);
        Textcx t(c.literal);
        for (int again = 0; again < 2; ++again) {
            SCOPED_TRACE(again);
            t.cx.L.Errcode = E_NONE;
            char* const stop = strconst(t.cx, t.at(0));
            const std::ptrdiff_t want = c.stop >= 0 ? c.stop : std::ptrdiff_t(c.literal.size()) - 1;
            EXPECT_EQ(t.offset(stop), want);
            EXPECT_EQ(t.cx.L.Errcode, c.err);
            EXPECT_EQ(t.cx.pool.Strno, 0);
            if (c.encoded) {
                ASSERT_EQ(t.cx.pool.Cbuf.size(), 1u);
                EXPECT_EQ(t.cx.pool.Cbuf[0], c.encoded);
            } else {
                EXPECT_TRUE(t.cx.pool.Cbuf.empty());
            }
        }
    }
}

// Literals met one after another in one run: each distinct encoding is a new entry,
// numbered in the order met; an equal encoding, however it was written, is the entry
// it first made. Equal bytes encoded apart ("\x48" is a number, "H" a character)
// are two entries.
TEST(Strconst, OnePoolForTheRun) {
    const char text[] = R"("Hi\n" "a" "Hi\12" "b" "a" "\x48i\n" "c")";
    Textcx t(text);
    const std::int64_t want[] = {0, 1, 0, 2, 1, 3, 4};
    char* p = t.at(0);
    for (std::int64_t n : want) {
        SCOPED_TRACE(t.offset(p));
        p = strconst(t.cx, p) + 2;  // behind the closing quote and the blank
        EXPECT_EQ(t.cx.pool.Strno, n);
    }
    EXPECT_EQ(t.cx.L.Errcode, E_NONE);
    const std::vector<std::string> pool(t.cx.pool.Cbuf.begin(), t.cx.pool.Cbuf.end());
    EXPECT_EQ(pool, (std::vector<std::string>{"'Hi',10,0", "'a',0", "'b',0", "72,'i',10,0", "'c',0"}));
}

// A literal in error between good ones takes no number: the next new one gets the
// number behind the last entry.
TEST(Strconst, ALiteralInErrorTakesNoNumber) {
    Textcx t("\"a\" \"\\x\" \"b\" \"c\r\n");
    strconst(t.cx, t.at(0));
    strconst(t.cx, t.at(4));
    EXPECT_EQ(t.cx.L.Errcode, E_OPERAND);
    t.cx.L.Errcode = E_NONE;
    strconst(t.cx, t.at(9));
    EXPECT_EQ(t.cx.pool.Strno, 1);
    strconst(t.cx, t.at(13));
    EXPECT_EQ(t.cx.L.Errcode, E_STRING);
    const std::vector<std::string> pool(t.cx.pool.Cbuf.begin(), t.cx.pool.Cbuf.end());
    EXPECT_EQ(pool, (std::vector<std::string>{"'a',0", "'b',0"}));
}

// A literal is known again by its bytes, not by where it stands: the same place
// holding other bytes is another literal.
TEST(Strconst, TheSameBytesAreTheSameLiteral) {
    Textcx t(R"("ab" "ab" "ab")");
    strconst(t.cx, t.at(0));
    strconst(t.cx, t.at(5));
    EXPECT_EQ(t.cx.pool.Strno, 0);
    *t.at(2) = 'c';  // the first literal now reads "ac"
    strconst(t.cx, t.at(0));
    EXPECT_EQ(t.cx.pool.Strno, 1);
    strconst(t.cx, t.at(10));
    EXPECT_EQ(t.cx.pool.Strno, 0);
    const std::vector<std::string> pool(t.cx.pool.Cbuf.begin(), t.cx.pool.Cbuf.end());
    EXPECT_EQ(pool, (std::vector<std::string>{"'ab',0", "'ac',0"}));
}

// Entries taken back (a refused statement writes no constant) are forgotten: a
// literal of theirs met again is a new entry, never the number another one took.
TEST(Strconst, EntriesTakenBackAreForgotten) {
    Textcx t(R"("a" "b" "c" "b" "a")");
    strconst(t.cx, t.at(0));
    strconst(t.cx, t.at(4));
    EXPECT_EQ(t.cx.pool.Strno, 1);
    unpool(t.cx, 1);  // "b" is taken back
    strconst(t.cx, t.at(8));
    EXPECT_EQ(t.cx.pool.Strno, 1);  // "c" gets its number
    strconst(t.cx, t.at(12));
    EXPECT_EQ(t.cx.pool.Strno, 2);
    strconst(t.cx, t.at(16));
    EXPECT_EQ(t.cx.pool.Strno, 0);
    const std::vector<std::string> pool(t.cx.pool.Cbuf.begin(), t.cx.pool.Cbuf.end());
    EXPECT_EQ(pool, (std::vector<std::string>{"'a',0", "'c',0", "'b',0"}));
}

}  // namespace
}  // namespace tavik::test
