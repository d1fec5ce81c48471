// The command line beyond a source name (--help, --version) and the GNU form of the
// reports (TAVIK_DIAGNOSTICS=gnu): what goes to the console, what to the report
// stream, the exit status and the files left behind.
#include <cstring>

#include "support.h"

namespace tavik::test {
namespace {

// Stands directly behind BANNER on the console in the default form. The gnu form of the same
// message drops the blank lines and goes to the report stream, so it has its own text in the table
// of stopping messages.
const std::string USAGE = "\nNo source file specified\n\nUsage: tavik sourcefile.ext\n";

// Each run's result holds only what that run printed.
class Cmdline : public Tablerun {
protected:
    // Hides the fixture's own tavik() and empties both streams first, so a test with several runs
    // can compare whole texts. The directory is not reset: a later run sees the files an earlier
    // one left.
    Runresult tavik(const std::vector<std::string>& args) {
        os.console.clear();
        os.errors.clear();
        return Tablerun::tavik(args);
    }
};

// Both options answer on the console in either form, although gnu moves the error reports off it.
TEST_F(Cmdline, VersionAndHelpAnswerAndWriteNothing) {
    for (const char* mode : {"", "gnu"}) {
        SCOPED_TRACE(mode);
        const Envvar diag("TAVIK_DIAGNOSTICS", mode);
        Runresult r = tavik({"--version"});
        EXPECT_EQ(r.console, BANNER);
        EXPECT_EQ(r.errors, "");
        EXPECT_EQ(r.status, 0);

        r = tavik({"--help"});
        // Only the start and three phrases are checked, so the rest of the help may be reworded. A
        // newline in front of a phrase means it has to begin a line.
        EXPECT_EQ(r.console.substr(0, BANNER.size()), BANNER);
        EXPECT_NE(r.console.find("\nUsage: tavik sourcefile.ext\n"), std::string::npos);
        EXPECT_NE(r.console.find("TAVIK_DIAGNOSTICS=gnu"), std::string::npos);
        EXPECT_NE(r.console.find("\nThe manual page: man tavik\n"), std::string::npos);
        EXPECT_EQ(r.errors, "");
        EXPECT_EQ(r.status, 0);
        // One look after both runs is enough, as an output of either would still be there.
        EXPECT_EQ(dir.entries(), std::set<std::string>{"funcs"});
    }
}

TEST_F(Cmdline, OnlyTheSingleArgumentIsAnOption) {
    // The file exists from the start, so the usage below comes from the argument count and not
    // from a missing source.
    spill("--help", "; a source of that name\r\n");
    // Two arguments are the usage as ever, whatever they are.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help", "--help"},
                                                  std::vector<std::string>{"--version", "x.s"}}) {
        const Runresult r = tavik(args);
        EXPECT_EQ(r.console, std::string(BANNER) + USAGE);
        EXPECT_EQ(r.status, 2);
    }
    // Written with its directory, the file is a source like any other.
    const Runresult r = tavik({"./--help"});
    EXPECT_EQ(r.console, BANNER);
    EXPECT_EQ(r.status, 0);
    // The source name has no extension, so ".asm" is appended, where prog.s gives prog.asm. A line
    // of comment passes through byte for byte.
    EXPECT_EQ(slurp("--help.asm"), "; a source of that name\r\n");
    // "-h", "--HELP" and "--help=x" are names of sources.
    for (const char* name : {"-h", "--HELP", "--help=x"}) {
        // No such files exist. The failure to measure one, with its name in the message, shows
        // that the argument was taken as a source.
        const Runresult n = tavik({name});
        EXPECT_EQ(n.console, std::string(BANNER) + "getsize() _open( " + name + " ) failed: " +
                                 std::strerror(ENOENT) + "\n")
            << name;
        EXPECT_EQ(n.status, 2);
    }
}

// A source with a report on three of its lines, in both forms.
const char* const FAULTY =
    "WORD w\r\n"
    "main() {\r\n"
    "\td0 += 12x\r\n"
    "\tw = 5\r\n"
    "lbl\tw = GetWord() done\r\n"
    "\t}\r\n"
    "}\r\n";

TEST_F(Cmdline, GnuReportsGoToTheReportStream) {
    spill("prog.s", FAULTY);
    const Runresult plain = tavik({"prog.s"});
    EXPECT_EQ(plain.console, std::string(BANNER) +
                                 "d0 += 12x\n    line 3  Illegal operand\n"
                                 "w = GetWord() done\n    line 5  Illegal operand\n"
                                 "}\n    line 6  Brace mismatch\n");
    EXPECT_EQ(plain.errors, "");
    const auto plainout = slurp("prog.asm");
    // Without this the comparison at the end could be met by the file of the first run.
    fs::remove("prog.asm");

    const Envvar diag("TAVIK_DIAGNOSTICS", "gnu");
    const Runresult gnu = tavik({"prog.s"});
    EXPECT_EQ(gnu.console, "") << "no banner, nothing on the console";
    // Place and message come first here and the source text follows, indented by one blank; the
    // default form has them the other way round.
    EXPECT_EQ(gnu.errors,
              "prog.s:3: error: Illegal operand\n d0 += 12x\n"
              "prog.s:5: error: Illegal operand\n w = GetWord() done\n"
              "prog.s:6: error: Brace mismatch\n }\n");
    EXPECT_EQ(gnu.status, plain.status);
    // Status 1 means that errors were reported but the output was still written, unlike status 2,
    // which stops the run.
    EXPECT_EQ(gnu.status, 1);
    EXPECT_EQ(slurp("prog.asm"), plainout) << "the translation is the same";
}

// The directory stays in the report, so a tool reading it can open the file from where the run was
// started.
TEST_F(Cmdline, GnuNamesTheSourceAsGiven) {
    fs::create_directory("src");
    spill("src/p.s", "\td0 += 12x\r\n");
    const Envvar diag("TAVIK_DIAGNOSTICS", "gnu");
    const Runresult r = tavik({"src/p.s"});
    EXPECT_EQ(r.errors, "src/p.s:1: error: Illegal operand\n d0 += 12x\n");
    EXPECT_EQ(r.status, 1);
}

TEST_F(Cmdline, OtherValuesLeaveTheDefaultForm) {
    spill("prog.s", "\td0 += 12x\r\n");
    // The value has to match exactly: another case or a trailing blank is not "gnu", and a
    // variable set to nothing counts as the default.
    for (const char* mode : {"GNU", "gnu ", "1", ""}) {
        SCOPED_TRACE(mode);
        const Envvar diag("TAVIK_DIAGNOSTICS", mode);
        const Runresult r = tavik({"prog.s"});
        EXPECT_EQ(r.console, std::string(BANNER) + "d0 += 12x\n    line 1  Illegal operand\n");
        EXPECT_EQ(r.errors, "");
    }
}

struct Gnustop {
    const char* name;
    std::vector<std::string> args;
    // A plain function pointer, so the lambdas can't capture anything; they reach the test's
    // directory through spill().
    void (*setup)();
    std::string errors;
};

// The cases share one directory and run in order. The broken table has to stay last, because it
// overwrites "funcs" for whatever follows, and no setup before "a missing source" may create
// prog.s.
TEST_F(Cmdline, GnuFormOfTheMessagesThatStopTheRun) {
    const Envvar diag("TAVIK_DIAGNOSTICS", "gnu");
    const Gnustop cases[] = {
        {"no argument", {}, [] {}, "tavik: error: No source file specified\nUsage: tavik sourcefile.ext\n"},
        {"a missing source", {"prog.s"}, [] {},
         std::string("tavik: error: getsize() _open( prog.s ) failed: ") + std::strerror(ENOENT) + "\n"},
        {"an output over the source", {"x.asm"}, [] { spill("x.asm", "; x\r\n"); },
         "tavik: error: The output file x.asm would replace the source\n"},
        {"a broken table", {"x.s"},
         [] {
             spill("x.s", "; x\r\n");
             // The explicit length keeps the NUL behind each name. The literals are split there
             // because "\0" followed by a digit would be read as one octal escape.
             spill("funcs", std::string("Bb\0" "0 1 0 \r\nAa\0" "0 2 0 \r\n", 20));
         },
         "tavik: error: funcs: line 2 is out of order\n"},
    };
    for (const Gnustop& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        const Runresult r = tavik(c.args);
        EXPECT_EQ(r.console, "");
        EXPECT_EQ(r.errors, c.errors);
        EXPECT_EQ(r.status, 2);
    }
}

TEST_F(Cmdline, GnuNamesThePlacesSearchedForAnIncludeFile) {
    fs::create_directory("a");
    spill("prog.s",
          "\tinclude\tgone.i\r\n"
          "\tinclude\tsub/x.i\r\n"
          "main() {\r\n"
          "\td0 = #N\r\n"
          "}\r\n");
    // The empty entry between the colons adds no place: gone.i is listed once, for the current
    // directory.
    const Envvar inc("VIZOZAZ", "a::/nowhere/inc");
    const Envvar path("PATH", (dir.path() / "bin").string());  // no assembler along it
    const Envvar diag("TAVIK_DIAGNOSTICS", "gnu");
    Runresult r = tavik({"prog.s"});
    EXPECT_EQ(r.errors,
              "prog.s:1: error: failed to open include file gone.i\n"
              "prog.s:1: note: searched gone.i\n"
              "prog.s:1: note: searched a/gone.i\n"
              "prog.s:1: note: searched /nowhere/inc/gone.i\n");
    EXPECT_EQ(r.status, 1);

    // Beside the assembler and in the "inc" directory beside its own.
    fs::create_directories("tools/bin");
    // An empty file will do, since only its presence marks the directory as the assembler's.
    spill("tools/bin/didu.exe", "");
    spill("a/gone.i", "; found\r\n");
    const Envvar tools("PATH", (dir.path() / "tools/bin").string());
    r = tavik({"prog.s"});
    const std::string bin = (dir.path() / "tools/bin").string();
    // A name with a directory is read from there only: the message names the place.
    EXPECT_EQ(r.errors, std::string("tavik: error: getsize() _open( sub/x.i ) failed: ") +
                            std::strerror(ENOENT) + "\nprog.s:2: error: failed to open include file sub/x.i\n");
    // With gone.i missing again the search runs to its end and now lists tools/bin and tools/inc,
    // after the places from VIZOZAZ.
    fs::remove("a/gone.i");
    r = tavik({"prog.s"});
    EXPECT_EQ(r.errors,
              "prog.s:1: error: failed to open include file gone.i\n"
              "prog.s:1: note: searched gone.i\n"
              "prog.s:1: note: searched a/gone.i\n"
              "prog.s:1: note: searched /nowhere/inc/gone.i\n"
              "prog.s:1: note: searched " + bin + "/gone.i\n"
              "prog.s:1: note: searched " + (dir.path() / "tools").string() + "/inc/gone.i\n");
}

TEST_F(Cmdline, GnuNamesThePlacesSearchedForTheTable) {
    fs::remove("funcs");
    spill("prog.s", "; nothing\r\n");
    // The slash at the end of the second entry is not doubled in the note.
    const Envvar path("PATH", "/nowhere/a:/nowhere/b/");
    os.self = "/opt/tk/bin/tavik";
    const Envvar diag("TAVIK_DIAGNOSTICS", "gnu");
    std::vector<std::string> argv = {"/nowhere/bin/tavik", "prog.s"};
    // Called directly because the test picks argv[0], whose directory is searched after PATH. The
    // place derived from os.self comes last: /opt/tk/bin gives /opt/tk/share/tavik. The error line
    // names the place beside argv[0], not the last one tried.
    const Runresult r = runtavik(os, argv);
    EXPECT_EQ(r.console, "");
    EXPECT_EQ(r.errors, std::string("tavik: error: getsize() _open( /nowhere/bin/funcs ) failed: ") +
                            std::strerror(ENOENT) +
                            "\n"
                            "tavik: note: searched funcs\n"
                            "tavik: note: searched /nowhere/a/funcs\n"
                            "tavik: note: searched /nowhere/b/funcs\n"
                            "tavik: note: searched /nowhere/bin/funcs\n"
                            "tavik: note: searched /opt/tk/share/tavik/funcs\n");
    EXPECT_EQ(r.status, 2);
}

}  // namespace
}  // namespace tavik::test
