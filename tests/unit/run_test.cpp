// Whole runs through run(): the command line, the source file, the output file and
// the exit status. Each run has a fresh current directory holding the sample table.
// The sources are comment and empty lines only, which are written through unchanged.
#include <numeric>

#include "support.h"

namespace tavik::test {
namespace {

TEST(Outpath, CutsTheLastElementAtItsFirstDot) {
    const std::pair<std::string, std::string> cases[] = {
        {"prog.s", "prog.asm"},
        {"prog", "prog.asm"},
        {"my.prog.s", "my.asm"},
        {"../src/prog.s", "../src/prog.asm"},
        {"dir.v2/prog.s", "dir.v2/prog.asm"},
        {"dir.v2/prog", "dir.v2/prog.asm"},
        {"./x.asm", "./x.asm"},
        {"/abs/a.b/c.d.e", "/abs/a.b/c.asm"},
    };
    for (const auto& [source, out] : cases) EXPECT_EQ(outpath(source), out) << source;
}

class Runs : public Tablerun {
protected:
    std::set<std::string> files(std::initializer_list<std::string> more) {
        std::set<std::string> s = {"funcs"};
        s.insert(more.begin(), more.end());
        return s;
    }
};

TEST_F(Runs, WithoutExactlyOneArgument) {
    const std::string usage = std::string(BANNER) +
                              "\nNo source file specified\n\nUsage: tavik sourcefile.ext\n";
    spill("a.s", "; a\r\n");
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                  std::vector<std::string>{"a.s", "b.s"}}) {
        SCOPED_TRACE(args.size());
        os.console.clear();
        const Runresult r = tavik(args);
        EXPECT_EQ(r.console, usage);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(dir.entries(), files({"a.s"}));
    }
}

struct Earlystop {
    const char* name;
    void (*setup)();
    std::string arg;
    std::string message;  // printed after the banner
};

TEST_F(Runs, ASourceThatCannotBeReadStopsTheRun) {
    const Earlystop cases[] = {
        {"a missing source", [] {}, "prog.s",
         fmt("getsize() _open( prog.s ) failed: %s\n", std::strerror(ENOENT))},
        {"a directory", [] { fs::create_directory("prog.s"); }, "prog.s",
         fmt("getsize() _open( prog.s ) failed: %s\n", std::strerror(EISDIR))},
        {"an empty source", [] { spill("prog.s", ""); }, "prog.s", ""},
    };
    for (const Earlystop& c : cases) {
        SCOPED_TRACE(c.name);
        os.console.clear();
        fs::remove_all("prog.s");
        c.setup();
        spill("prog.asm", "earlier\r\n");  // an earlier output stays as it was
        const Runresult r = tavik({c.arg});
        EXPECT_EQ(r.console, std::string(BANNER) + c.message);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(slurp("prog.asm"), "earlier\r\n");
        fs::remove("prog.asm");
        EXPECT_EQ(tavik({c.arg}).status, 2);
        EXPECT_FALSE(fs::exists("prog.asm")) << "no output file is made";
    }
}

TEST_F(Runs, TheOutputNeverReplacesTheSource) {
    const std::string text = "; the source\r\n";
    spill("x.asm", text);
    fs::create_directory("sub");
    spill("y.asm", text);
    fs::create_symlink("y.asm", "y.s");  // y.s is y.asm under another name
    spill("z.asm", text);
    fs::create_hard_link("z.asm", "z.s");
    const std::pair<std::string, std::string> cases[] = {
        {"x.asm", "x.asm"},
        {"./x.asm", "./x.asm"},
        {"sub/../x.asm", "sub/../x.asm"},
        {"y.s", "y.asm"},
        {"z.s", "z.asm"},
    };
    const std::set<std::string> before = dir.entries();
    for (const auto& [source, out] : cases) {
        SCOPED_TRACE(source);
        os.console.clear();
        const Runresult r = tavik({source});
        EXPECT_EQ(r.console, std::string(BANNER) + "The output file " + out + " would replace the source\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(slurp(source), text);
        EXPECT_EQ(dir.entries(), before) << "no temporary file is left";
    }
}

// An include file or the system-call table that is the output file under some name
// is refused like the source: the output would replace a file the run read.
TEST_F(Runs, TheOutputNeverReplacesAFileTheRunRead) {
    const std::string text = "struct P\r\n\tx.w\r\nendstruct\r\n";
    struct Readcase {
        const char* name;
        void (*setup)();
        const char* include;  // the include directive's name, or null for none
        std::string message;
    };
    const Readcase cases[] = {
        {"the output's own name", [] {}, "prog.asm", "the include file prog.asm"},
        {"a path to it", [] {}, "./prog.asm", "the include file ./prog.asm"},
        {"a hard link", [] { fs::create_hard_link("prog.asm", "defs.i"); }, "defs.i", "the include file defs.i"},
        {"a symbolic link", [] { fs::create_symlink("prog.asm", "defs.i"); }, "defs.i", "the include file defs.i"},
        {"the table", [] { fs::remove("prog.asm"); fs::create_hard_link("funcs", "prog.asm"); }, nullptr,
         "the system-call table funcs"},
    };
    for (const Readcase& c : cases) {
        SCOPED_TRACE(c.name);
        os.console.clear();
        fs::remove("defs.i");
        spill("prog.asm", text);
        c.setup();
        const std::string before = slurp("prog.asm").value_or("");
        spill("prog.s", std::string(c.include ? "\tinclude\t\"" + std::string(c.include) + "\"\r\n" : "") +
                            "main() {\r\nLONG v[P]\r\n}\r\n");
        const std::set<std::string> entries = dir.entries();
        const Runresult r = tavik({"prog.s"});
        EXPECT_EQ(r.console, std::string(BANNER) + "The output file prog.asm would replace " + c.message + "\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(slurp("prog.asm"), before);
        EXPECT_EQ(dir.entries(), entries) << "no temporary file is left";
    }
}

// Comment lines numbered from 1, n of them: about 40 bytes each.
std::string commentlines(int n, std::string_view eol = "\r\n") {
    std::string s;
    for (int i = 1; i <= n; ++i)
        s += (i % 2 ? "; line " : "* line ") + std::to_string(i) + " of the comment block" +
             std::string(eol);
    return s;
}

TEST_F(Runs, OutputIsWrittenInPieces) {
    for (int lines : {1, 400, 1200, 3000}) {
        SCOPED_TRACE(lines);
        os.console.clear();
        os.writes.clear();
        const std::string text = commentlines(lines);
        spill("prog.s", text);
        const Runresult r = tavik({"prog.s"});
        EXPECT_EQ(r.console, BANNER);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(sametext(slurp("prog.asm"), text));
        ASSERT_FALSE(os.writes.empty());
        EXPECT_EQ(std::accumulate(os.writes.begin(), os.writes.end(), std::size_t(0)), text.size());
        if (text.size() <= 19500) EXPECT_EQ(os.writes.size(), 1u);
        else EXPECT_GT(os.writes.size(), 1u);
        // Every piece but the last is a little more than the flush mark of 19500.
        for (std::size_t i = 0; i + 1 < os.writes.size(); ++i) {
            EXPECT_GT(os.writes[i], 19500u) << "piece " << i;
            EXPECT_LE(os.writes[i], 20000u) << "piece " << i;
        }
        EXPECT_LE(os.writes.back(), 20000u);
        EXPECT_EQ(dir.entries(), files({"prog.s", "prog.asm"}));
    }
}

// A line longer than the output buffer (a comment, a directive's operands) is
// written where it stands in the source, in one write request of its own between
// the pieces around it: it is never collected in the buffer.
TEST_F(Runs, ALineLongerThanTheBufferIsWrittenWhereItStands) {
    const std::string comment = "; " + std::string(50000, 'c');
    const std::string operands = std::string(30000, '7');
    const std::string text = commentlines(600) + comment + "\r\n" + commentlines(10) + "\tdc.b\t" + operands + "\r\n" +
                             commentlines(600);
    const std::string want = commentlines(600) + comment + "\r\n" + commentlines(10) + "\t\tdc.b\t" + operands +
                             "\r\n" + commentlines(600);
    spill("prog.s", text);
    const Runresult r = tavik({"prog.s"});
    EXPECT_EQ(r.console, BANNER);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(sametext(slurp("prog.asm"), want));
    EXPECT_EQ(std::count(os.writes.begin(), os.writes.end(), comment.size()), 1);
    EXPECT_EQ(std::count(os.writes.begin(), os.writes.end(), operands.size() + 2), 1) << "the operand field with its CR LF";
    for (std::size_t n : os.writes) {
        if (n != comment.size() && n != operands.size() + 2) {
            EXPECT_LE(n, 20000u);
        }
    }
}

TEST_F(Runs, ShortReadsAndWritesMoveEveryByte) {
    os.readcap = 7;
    os.writecap = 1000;
    const std::string text = commentlines(1200);
    spill("prog.s", text);
    const Runresult r = tavik({"prog.s"});
    EXPECT_EQ(r.console, BANNER);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(sametext(slurp("prog.asm"), text));
}

struct Writefail {
    const char* name;
    int lines;
    int failwrite;
    bool failclose;
};

TEST_F(Runs, AFailedWriteLeavesTheEarlierOutput) {
    const Writefail cases[] = {
        {"the only write", 10, 1, false},
        {"the first piece", 1200, 1, false},
        {"a later piece", 1200, 2, false},
        {"the close", 10, 0, true},
    };
    for (const Writefail& c : cases) {
        SCOPED_TRACE(c.name);
        os.console.clear();
        os.writes.clear();
        os.failwrite = c.failwrite;
        os.failclose = c.failclose;
        spill("prog.s", commentlines(c.lines));
        spill("prog.asm", "; earlier output\r\n");
        const Runresult r = tavik({"prog.s"});
        EXPECT_EQ(r.console, std::string(BANNER) + "_write( prog.asm ) Failed\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(sametext(slurp("prog.asm"), "; earlier output\r\n"));
        EXPECT_EQ(dir.entries(), files({"prog.s", "prog.asm"})) << "no temporary file is left";
    }
}

// Whatever the output path held before, the new output takes its place whole and
// nothing else changes: a file linked under another name keeps its text there, a
// symbolic link is replaced and its target kept, and a directory stays, the run
// stopping with the rename's message. No temporary file is left in any case.
TEST_F(Runs, TheOutputReplacesWhatItsPathHeld) {
    struct Before {
        const char* name;
        void (*setup)();
        int status;
        std::set<std::string> entries;  // besides "funcs" and "prog.s"
    };
    const Before cases[] = {
        {"nothing", [] {}, 0, {"prog.asm"}},
        {"an earlier output", [] { spill("prog.asm", "; earlier\r\n"); }, 0, {"prog.asm"}},
        {"a file with a second name",
         [] {
             spill("prog.asm", "; earlier\r\n");
             fs::create_hard_link("prog.asm", "keep.asm");
         },
         0, {"prog.asm", "keep.asm"}},
        {"a symbolic link",
         [] {
             spill("keep.asm", "; earlier\r\n");
             fs::create_symlink("keep.asm", "prog.asm");
         },
         0, {"prog.asm", "keep.asm"}},
        {"a directory", [] { fs::create_directory("prog.asm"); }, 2, {"prog.asm"}},
    };
    const std::string text = commentlines(600);
    for (const Before& c : cases) {
        SCOPED_TRACE(c.name);
        os.console.clear();
        fs::remove_all("prog.asm");
        fs::remove("keep.asm");
        spill("prog.s", text);
        c.setup();
        const Runresult r = tavik({"prog.s"});
        EXPECT_EQ(r.status, c.status);
        std::set<std::string> entries = c.entries;
        entries.insert({"funcs", "prog.s"});
        EXPECT_EQ(dir.entries(), entries) << "no temporary file is left";
        if (c.status == 0) {
            EXPECT_EQ(r.console, BANNER);
            EXPECT_FALSE(fs::is_symlink("prog.asm"));
            EXPECT_TRUE(sametext(slurp("prog.asm"), text));
        } else {
            EXPECT_EQ(r.console, std::string(BANNER) + "_open( prog.asm ) failed: " + std::strerror(EISDIR) + "\n");
            EXPECT_TRUE(fs::is_directory("prog.asm"));
        }
        if (c.entries.count("keep.asm")) {
            EXPECT_EQ(slurp("keep.asm"), "; earlier\r\n");
        }
    }
}

TEST_F(Runs, EveryLineEndsInCrLf) {
    const std::pair<std::string, std::string> cases[] = {
        {"; one\n* two\n", "; one\r\n* two\r\n"},
        {"; one\r\n* two", "; one\r\n* two\r\n"},
        {"; one\n* two", "; one\r\n* two\r\n"},
        {"; one\r\n; two\n\n; three\r\n", "; one\r\n; two\r\n\r\n; three\r\n"},
        {"\n\n; after two empty lines\n", "\r\n\r\n; after two empty lines\r\n"},
        {"; ends in a CR\r", "; ends in a CR\r\n"},
        {"; tabs\tand caf\xc3\xa9\n", "; tabs\tand caf\xc3\xa9\r\n"},
        {"\n", "\r\n"},
    };
    for (const auto& [text, out] : cases) {
        SCOPED_TRACE(text);
        os.console.clear();
        spill("prog.s", text);
        const Runresult r = tavik({"prog.s"});
        EXPECT_EQ(r.console, BANNER);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(slurp("prog.asm"), out);
        EXPECT_EQ(slurp("prog.s"), text) << "the source stays as it was";
    }
}

TEST_F(Runs, BareLfSourceTranslatesLikeItsCrLfTwin) {
    // Large enough to be written in pieces, so the pieces see the added CR bytes too.
    spill("lf.s", commentlines(1200, "\n"));
    spill("crlf.s", commentlines(1200));
    EXPECT_EQ(tavik({"lf.s"}).status, 0);
    EXPECT_EQ(tavik({"crlf.s"}).status, 0);
    const std::string crlf = commentlines(1200);
    EXPECT_TRUE(sametext(slurp("lf.asm"), crlf));
    EXPECT_TRUE(sametext(slurp("crlf.asm"), crlf));
    // Both kinds mixed, an empty first line among them: each bare LF gets its CR.
    std::string mixed = "\n", want = "\r\n";
    for (int i = 1; i <= 900; ++i) {
        const std::string line = "; line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 7), 'x');
        mixed += line + (i % 3 ? "\n" : "\r\n");
        want += line + "\r\n";
    }
    spill("mixed.s", mixed);
    EXPECT_EQ(tavik({"mixed.s"}).status, 0);
    EXPECT_TRUE(sametext(slurp("mixed.asm"), want));
}

}  // namespace
}  // namespace tavik::test
