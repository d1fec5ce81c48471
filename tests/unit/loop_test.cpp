// The translation loop run in-process: what it records of the include lines it
// writes through (the recording itself never shows in the output).
#include "decl/decl.h"
#include "support.h"

namespace tavik::test {
namespace {

// One translation of text, first pass and main loop, writing "out.asm" in a scratch
// directory; the system part of "funcs" is empty.
class Looped {
public:
    explicit Looped(std::string_view text) : t(text) {
        t.cx.sys.Funcp.assign(OWNFUNCS + 1, Funcentry{});
        t.cx.sys.Nsys = 0;
        firstpass(t.cx);
        t.cx.Pathbuf = "out.asm";
        mainloop(t.cx);
    }
    Context& cx() { return t.cx; }
    std::optional<std::string> output() const { return slurp("out.asm"); }

private:
    Scratchdir dir;
    Textcx t;
};

TEST(Mainloop, RecordsIncludeLinesButNotStartup) {
    Looped run("        include \"defs.i\"\r\n"
               "        INCLUDE \"Startup.inc\"\r\n"
               "        Include other.inc ; no quotes\r\n"
               "        include Startup.inc\r\n"
               "        include\r\n"
               "        includes \"x.i\"\r\n"
               "        dc.b    \"include\"\r\n"
               "        include \"../inc/last.i\"\r\n");
    Context& cx = run.cx();
    ASSERT_EQ(cx.inc.Incl.size(), 3u);
    EXPECT_EQ(cx.inc.Inclcount, 3u);
    EXPECT_EQ(cx.inc.Incl[0].name, "defs.i");
    EXPECT_EQ(cx.inc.Incl[1].name, "other.inc");
    EXPECT_EQ(cx.inc.Incl[2].name, "../inc/last.i");
    EXPECT_TRUE(sametext(run.output(),
                         "\t\tinclude\t\"defs.i\"\r\n"
                         "\t\tINCLUDE\t\"Startup.inc\"\r\n"
                         "\t\tInclude\tother.inc ; no quotes\r\n"
                         "\t\tinclude\tStartup.inc\r\n"
                         "\t\tinclude\r\n"
                         "\t\tincludes\t\"x.i\"\r\n"
                         "\t\tdc.b\t\"include\"\r\n"
                         "\t\tinclude\t\"../inc/last.i\"\r\n"));
}

// With a function head the source's own head is entry 0; include lines follow it.
TEST(Mainloop, IncludesFollowTheSourcesOwnEntry) {
    Looped run("        include \"defs.i\"\r\n"
               "main() {\r\n"
               "        rts\r\n"
               "}\r\n");
    Context& cx = run.cx();
    ASSERT_EQ(cx.inc.Incl.size(), 2u);
    EXPECT_EQ(cx.inc.Incl[0].name, " ");
    EXPECT_EQ(cx.inc.Incl[0].text, cx.Sbuf.get());
    EXPECT_EQ(cx.inc.Incl[1].name, "defs.i");
    EXPECT_EQ(cx.inc.Inclcount, 2u);
}

// A quoted name is everything between its quotes, a blank included: the scanner's cut
// at that blank must not end up in the name.
TEST(Mainloop, AQuotedIncludeNameKeepsItsBlank) {
    Looped run("        include \"my defs.i\"\r\n");
    ASSERT_EQ(run.cx().inc.Incl.size(), 1u);
    EXPECT_EQ(run.cx().inc.Incl[0].name, "my defs.i");
    EXPECT_TRUE(sametext(run.output(), "\t\tinclude\t\"my defs.i\"\r\n"));
}

}  // namespace
}  // namespace tavik::test
