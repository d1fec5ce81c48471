// The program against a hostile system, as a process: files that are not regular
// files, closed standard descriptors, a full filesystem and a file size limit, names
// at the length limit, signals that end a run, and sources whose nesting is deeper
// than any stack. Each run has a scratch directory of its own and a deadline.
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "process.h"

namespace tavik::systest {
namespace {

// Comment lines, n of them, about 40 bytes each: written through unchanged.
std::string comments(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "; line " + std::to_string(i) + " of the comment block\r\n";
    return s;
}

// A source of comment lines with a column-1 '}' behind each of the last `reports`:
// every '}' is reported and writes nothing, so the output is the comment lines alone.
// The first lines fill the first pieces of output, so the output file is open
// while the reports are printed.
std::string reported(int lines, int reports) {
    std::string s;
    for (int i = 1; i <= lines; ++i) {
        s += "; line " + std::to_string(i) + " of the comment block\r\n";
        if (i > lines - reports) s += "}\r\n";
    }
    return s;
}

int count(std::string_view text, std::string_view what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct Special {
    const char* name;
    void (*make)(const Scratch&);
    std::string source;   // the argument
    int status;
    std::string console;  // behind the banner
    std::string asmname;  // the output expected, "" for none
    std::string output;
};

const std::string Includer = "\tinclude\t\"./defs.i\"\r\nmain() {\r\n\td0 = #ONE\r\n}\r\n";
const std::string Included =  // Includer's translation without its include file
    "\t\tinclude\t\"./defs.i\"\r\n\t\talign\t2\r\nmain:\r\n\r\n\t\tlink\ta6,#0\r\n\r\n"
    "\t\tmove.l\t#ONE,d0\r\n\r\n\t\tunlk\ta6\r\n\t\trts\r\n";

void fifo(const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0) << std::strerror(errno); }

// A source, an include file or "funcs" that is no regular file is refused at once: a
// FIFO is never waited on, a device never read. An earlier output stays as it was.
TEST(System, FilesThatAreNotRegularAreRefusedAtOnce) {
    const Special cases[] = {
        {"a FIFO source", [](const Scratch& d) { fifo(d / "prog.s"); }, "prog.s", 2,
         "getsize() _open( prog.s ) failed: Not a regular file\n", "", ""},
        {"a directory", [](const Scratch& d) { fs::create_directory(d / "prog.s"); }, "prog.s", 2,
         "getsize() _open( prog.s ) failed: Is a directory\n", "", ""},
        {"an endless device", [](const Scratch& d) { fs::create_symlink("/dev/zero", d / "prog.s"); }, "prog.s",
         2, "getsize() _open( prog.s ) failed: Not a regular file\n", "", ""},
        {"an empty device", [](const Scratch& d) { fs::create_symlink("/dev/null", d / "prog.s"); }, "prog.s", 2,
         "getsize() _open( prog.s ) failed: Not a regular file\n", "", ""},
        {"a FIFO include file with a directory part",
         [](const Scratch& d) {
             spill(d / "prog.s", Includer);
             fifo(d / "defs.i");
         },
         "prog.s", 1,
         "getsize() _open( ./defs.i ) failed: Not a regular file\nfailed to open include file ./defs.i\n",
         "prog.asm", Included},
        {"a directory as include file",
         [](const Scratch& d) {
             spill(d / "prog.s", Includer);
             fs::create_directory(d / "defs.i");
         },
         "prog.s", 1,
         "getsize() _open( ./defs.i ) failed: Is a directory\nfailed to open include file ./defs.i\n",
         "prog.asm", Included},
    };
    for (const Special& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch d;
        c.make(d);
        spill(d / "prog.asm", "; earlier\r\n");
        const std::set<std::string> before = d.entries();
        const Ended e = runtavik({.dir = d.path(), .args = {c.source}, .seconds = 20});
        ASSERT_FALSE(e.hung) << "the run waited";
        EXPECT_TRUE(e.exited);
        EXPECT_EQ(e.status, c.status);
        EXPECT_EQ(e.console, std::string(BANNER) + c.console);
        EXPECT_EQ(slurp(d / "prog.asm"), c.asmname.empty() ? "; earlier\r\n" : c.output);
        EXPECT_EQ(d.entries(), before) << "no temporary file is left";
    }
}

// "funcs" is looked for in the current directory, along PATH, then beside the program:
// a FIFO on the way is passed over by the search, and one beside the program, where
// the search ends, is refused.
TEST(System, AFifoSystemCallTableIsNeverWaitedOn) {
    Scratch d;
    fs::create_directory(d / "bin");
    fs::create_symlink(TAVIK_BIN, d / "bin" / "tavik");
    spill(d / "prog.s", comments(3));
    fs::remove(d / "funcs");
    fifo(d / "funcs");
    fifo(d / "bin" / "funcs");
    const Launch l{.dir = d.path(), .args = {"prog.s"}, .argv0 = "bin/tavik", .exe = (d / "bin" / "tavik").string(),
                   .seconds = 20};
    Ended e = runtavik(l);
    ASSERT_FALSE(e.hung);
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.console, std::string(BANNER) + "getsize() _open( bin/funcs ) failed: Not a regular file\n");
    EXPECT_FALSE(fs::exists(d / "prog.asm"));

    fs::remove(d / "bin" / "funcs");
    fs::copy_file(TAVIK_FUNCS, d / "bin" / "funcs");
    e = runtavik(l);
    ASSERT_FALSE(e.hung);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.console, BANNER);
    EXPECT_EQ(slurp(d / "prog.asm"), comments(3));
}

// Whatever descriptors the program starts without, the output holds the translation
// alone: no report finds its way into it.
TEST(System, ClosedStandardDescriptorsKeepTheOutputClean) {
    const std::set<int> cases[] = {{1}, {0, 1, 2}, {0}, {2}, {0, 2}};
    const std::string source = reported(1400, 400);
    for (const std::set<int>& closed : cases) {
        std::string name;
        for (int fd : closed) name += std::to_string(fd) + " ";
        SCOPED_TRACE("closed: " + name);
        Scratch d;
        spill(d / "prog.s", source);
        const Ended e = runtavik({.dir = d.path(), .args = {"prog.s"}, .closed = closed});
        ASSERT_FALSE(e.hung);
        EXPECT_EQ(e.status, 1);
        const auto out = slurp(d / "prog.asm");
        ASSERT_TRUE(out);
        EXPECT_EQ(parting(*out, comments(1400)), "");
        if (closed.count(1)) {
            EXPECT_EQ(e.console, "");
        } else {
            EXPECT_EQ(e.console.substr(0, BANNER.size()), BANNER);
            EXPECT_EQ(count(e.console, "  Brace mismatch\n"), 400);
        }
        EXPECT_EQ(d.entries(), (std::set<std::string>{"funcs", "prog.s", "prog.asm"}));
    }
}

// Output names up to the longest a directory takes are written; the temporary file
// beside them has a short name of its own. One byte more is refused by the system,
// with the message of the failed operation and nothing left behind.
TEST(System, OutputNamesUpToTheLengthLimit) {
    const long longest = ::pathconf(fs::temp_directory_path().c_str(), _PC_NAME_MAX);
    ASSERT_GE(longest, 14);
    for (long n = longest - 6; n <= longest + 1; ++n) {
        SCOPED_TRACE(n);
        Scratch d;
        const std::string stem(static_cast<std::size_t>(n - 4), 'n');
        const std::string source = stem + ".s", output = stem + ".asm";
        spill(d / source, comments(700));
        const Ended e = runtavik({.dir = d.path(), .args = {source}});
        ASSERT_FALSE(e.hung);
        if (n <= longest) {
            EXPECT_EQ(e.status, 0);
            EXPECT_EQ(e.console, BANNER);
            const auto out = slurp(d / output);
            ASSERT_TRUE(out);
            EXPECT_EQ(parting(*out, comments(700)), "");
            EXPECT_EQ(d.entries(), (std::set<std::string>{"funcs", source, output}));
        } else {
            EXPECT_EQ(e.status, 2);
            EXPECT_EQ(e.console, std::string(BANNER) + "_open( " + output + " ) failed: " +
                                     std::strerror(ENAMETOOLONG) + "\n");
            EXPECT_EQ(d.entries(), (std::set<std::string>{"funcs", source}));
        }
    }
}

// A filesystem that fills up, and a file size limit (which would otherwise end the
// process with SIGXFSZ): the failed write is reported, the run stops with status 2,
// the temporary file goes and the earlier output stays.
// The reports of lines behind the piece that failed are never printed: the run stops
// where that piece was written, though the writing goes on beside the translation.
TEST(System, AWriteThatDoesNotFitLeavesTheEarlierOutput) {
    const std::pair<const char*, std::string> sources[] = {
        {"comments", comments(1000)},
        {"reports behind the first piece", reported(1000, 300)},
    };
    for (const auto& [what, text] : sources) {
        SCOPED_TRACE(what);
        Scratch d;
        spill(d / "prog.s", text);
        spill(d / "prog.asm", "; earlier\r\n");
        const Ended e = runtavik({.dir = d.path(), .args = {"prog.s"}, .filesize = 16384});
        ASSERT_FALSE(e.hung);
        EXPECT_EQ(e.signal, 0) << "ended by a signal";
        EXPECT_EQ(e.status, 2);
        EXPECT_EQ(e.console, std::string(BANNER) + "_write( prog.asm ) Failed\n");
        EXPECT_EQ(slurp(d / "prog.asm"), "; earlier\r\n");
        EXPECT_EQ(d.entries(), (std::set<std::string>{"funcs", "prog.s", "prog.asm"}));
    }
}

// A small filesystem of its own, mounted while it lives when the system lets us.
class Smallfs {
public:
    explicit Smallfs(const fs::path& at) : at_(at) {
        fs::create_directory(at_);
        if (::mount("tavik", at_.c_str(), "tmpfs", 0, "size=64k") == 0) mounted_ = true;
        else why_ = std::strerror(errno);
    }
    ~Smallfs() {
        if (mounted_) ::umount(at_.c_str());
    }
    Smallfs(const Smallfs&) = delete;
    Smallfs& operator=(const Smallfs&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }

private:
    fs::path at_;
    bool mounted_ = false;
    std::string why_;
};

TEST(System, AFullFilesystemLeavesTheEarlierOutput) {
    Scratch d;
    Smallfs small(d / "small");
    if (!small.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (" << small.why() << "; it takes root)";
    spill(d / "small" / "prog.s", comments(1000));  // 40 KB, and as much output, in 64 KB
    spill(d / "small" / "prog.asm", "; earlier\r\n");
    const Ended e = runtavik({.dir = d.path(), .args = {"small/prog.s"}});
    ASSERT_FALSE(e.hung);
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.console, std::string(BANNER) + "_write( small/prog.asm ) Failed\n");
    EXPECT_EQ(slurp(d / "small" / "prog.asm"), "; earlier\r\n");
    EXPECT_EQ(d.entries(d / "small"), (std::set<std::string>{"prog.s", "prog.asm"}));
}

// Whether the directory holds a file beside those it started with.
bool newfile(const Scratch& d, const std::set<std::string>& start) {
    for (const std::string& n : d.entries())
        if (!start.count(n)) return true;
    return false;
}

// A run ended by a signal removes its temporary file and ends as that signal ends a
// process; the earlier output stays. The run is caught while its temporary file
// exists: the console pipe is left unread, so the run waits in a console write
// once the pipe is full. SIGPIPE comes from closing the pipe.
TEST(System, ASignalThatEndsTheRunTakesItsTemporaryFile) {
    // 1000 comment lines (the first pieces of output), then 40000 reports (a console
    // far larger than a pipe holds).
    std::string text = comments(1000);
    for (int i = 0; i < 40000; ++i) text += "}\r\n";
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        SCOPED_TRACE(::strsignal(sig));
        Scratch d;
        spill(d / "prog.s", text);
        spill(d / "prog.asm", "; earlier\r\n");
        const std::set<std::string> start = d.entries();
        Process p({.dir = d.path(), .args = {"prog.s"}, .seconds = 60});
        for (int i = 0; i < 20000 && !newfile(d, start); ++i) ::usleep(1000);
        ASSERT_TRUE(newfile(d, start)) << "no temporary file appeared";
        if (sig == SIGPIPE) p.closeconsole();
        else ::kill(p.pid(), sig);
        const Ended e = p.wait();
        ASSERT_FALSE(e.hung);
        EXPECT_FALSE(e.exited);
        EXPECT_EQ(e.signal, sig);
        EXPECT_EQ(slurp(d / "prog.asm"), "; earlier\r\n");
        EXPECT_EQ(d.entries(), start) << "the temporary file is left";
    }
}

// A signal the run was started with ignored (as by nohup) stays ignored.
TEST(System, AnIgnoredSignalStaysIgnored) {
    std::string text = comments(1000);
    for (int i = 0; i < 40000; ++i) text += "}\r\n";
    Scratch d;
    spill(d / "prog.s", text);
    const std::set<std::string> start = d.entries();
    Process p({.dir = d.path(), .args = {"prog.s"}, .ignored = {SIGHUP}, .seconds = 60});
    for (int i = 0; i < 20000 && !newfile(d, start); ++i) ::usleep(1000);
    ASSERT_TRUE(newfile(d, start));
    ::kill(p.pid(), SIGHUP);
    const Ended e = p.wait();
    ASSERT_FALSE(e.hung);
    EXPECT_EQ(e.signal, 0);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(count(e.console, "  Brace mismatch\n"), 40000);
    const auto out = slurp(d / "prog.asm");
    ASSERT_TRUE(out);
    EXPECT_EQ(parting(*out, comments(1000)), "");
}

// Structure types nested 60,000 deep, each the only field of the one before, and a
// ring of as many that comes back to its first: the chain has its size, the ring none.
TEST(System, StructureChainsDeeperThanAnyStack) {
    constexpr int DEPTH = 60000;
    std::string head;
    for (const char* t : {"R", "T"})
        for (int i = 0; i < DEPTH; ++i) {
            const std::string next = i + 1 < DEPTH ? t + std::to_string(i + 1) : (*t == 'R' ? "R0" : "l");
            head += std::string("struct ") + t + std::to_string(i) + "\r\n\tx." + next + "\r\nendstruct\r\n";
        }
    const std::string body = "main() {\r\nLONG w[R0]\r\nLONG v[T0]\r\n\td0 = v\r\n}\r\n";
    std::string want;  // the head is written through, each "struct " as "struct\t"
    for (std::size_t at = 0; at < head.size();) {
        const std::size_t lf = head.find('\n', at);
        std::string line = head.substr(at, lf + 1 - at);
        if (line.rfind("struct ", 0) == 0) line[6] = '\t';
        want += line;
        at = lf + 1;
    }
    want += "\t\talign\t2\r\nmain:\r\n\r\nw\t\tequ\t-0\r\nv\t\tequ\t-16\r\n\t\tlink\ta6,#-16\r\n\r\n"
            "\t\tmove.l\tv(a6),d0\r\n\r\n\t\tunlk\ta6\r\n\t\trts\r\n";
    Scratch d;
    spill(d / "prog.s", head + body);
    const Ended e = runtavik({.dir = d.path(), .args = {"prog.s"}});
    ASSERT_FALSE(e.hung);
    ASSERT_TRUE(e.exited) << "ended by signal " << e.signal;
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.console, std::string(BANNER) + "LONG w[R0]\n    line " + std::to_string(6 * DEPTH + 2) +
                             "  Illegal size\n");
    const auto out = slurp(d / "prog.asm");
    ASSERT_TRUE(out);
    EXPECT_EQ(parting(*out, want), "");
}

// 100,000 blocks, each opened inside the one before: every branch lands on its own
// label, written in the reverse order as the blocks close.
TEST(System, BlocksNestedAHundredThousandDeep) {
    constexpr int DEPTH = 100000;
    std::string source = "start\tnop\r\n", want = "start:\t\tnop\r\n";
    for (int i = 1; i <= DEPTH; ++i) {
        source += "\td0 = d1 {\r\n";
        want += "\t\tcmp.l\td1,d0\r\n\t\tbne\t\t_l" + std::to_string(i) + "\r\n";
    }
    source += "\tnop\r\n";
    want += "\t\tnop\r\n";
    for (int i = DEPTH; i >= 1; --i) {
        source += "\t}\r\n";
        want += "_l" + std::to_string(i) + "\r\n";
    }
    source += "\trts\r\n";
    want += "\t\trts\r\n";
    Scratch d;
    spill(d / "prog.s", source);
    const Ended e = runtavik({.dir = d.path(), .args = {"prog.s"}});
    ASSERT_FALSE(e.hung);
    ASSERT_TRUE(e.exited) << "ended by signal " << e.signal;
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.console, BANNER);
    const auto out = slurp(d / "prog.asm");
    ASSERT_TRUE(out);
    EXPECT_EQ(parting(*out, want), "");
}

// A source of one line of a gigabyte, without a line end: written through whole,
// with its CR LF, in little more memory than the source itself (the line is neither
// copied for a report nor collected in the output buffer, and its line end is added
// where it was read). Run only from the long command (README): it takes a gigabyte
// of memory and two of disk.
TEST(System, DISABLED_AGigabyteOnOneLine) {
    constexpr std::size_t SIZE = std::size_t(1) << 30;
    struct Giant {
        const char* name;
        std::string start;  // the line's first bytes; the rest repeats `unit`
        std::string unit;
        std::string written;  // what the first bytes become in the output
    };
    const Giant cases[] = {
        {"a comment", "; ", "0123456789abcdef", "; "},
        {"a directive", "\tdc.b\t", "1,", "\t\tdc.b\t"},
    };
    for (const Giant& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch d;
        const std::size_t units = (SIZE - c.start.size()) / c.unit.size();
        {
            std::ofstream out(d / "prog.s", std::ios::binary);
            out << c.start;
            std::string block;
            for (int i = 0; i < 65536; ++i) block += c.unit;
            for (std::size_t n = units; n > 0;) {
                const std::size_t k = std::min<std::size_t>(n, 65536);
                out.write(block.data(), static_cast<std::streamsize>(k * c.unit.size()));
                n -= k;
            }
            out << "0";
        }
        const Ended e = runtavik({.dir = d.path(), .args = {"prog.s"}, .seconds = 600});
        ASSERT_FALSE(e.hung);
        ASSERT_TRUE(e.exited) << "ended by signal " << e.signal;
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(e.console, BANNER);
        EXPECT_LE(static_cast<double>(e.maxrss) * 1024, 1.3 * SIZE) << "peak RSS " << e.maxrss << " KiB";
        std::ifstream in(d / "prog.asm", std::ios::binary);
        ASSERT_TRUE(in);
        std::string got(c.written.size(), '\0');
        in.read(got.data(), static_cast<std::streamsize>(got.size()));
        ASSERT_EQ(got, c.written);
        std::string chunk(c.unit.size() * 65536, '\0');
        for (std::size_t n = units; n > 0;) {
            const std::size_t k = std::min<std::size_t>(n, 65536);
            in.read(chunk.data(), static_cast<std::streamsize>(k * c.unit.size()));
            for (std::size_t i = 0; i < k * c.unit.size(); ++i)
                ASSERT_EQ(chunk[i], c.unit[i % c.unit.size()]) << "at unit " << units - n;
            n -= k;
        }
        std::string tail(4, '\0');
        in.read(tail.data(), 4);
        EXPECT_EQ(in.gcount(), 3);
        EXPECT_EQ(tail.substr(0, 3), "0\r\n");
    }
}

}  // namespace
}  // namespace tavik::systest
