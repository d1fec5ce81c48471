// Fault injection over every platform operation that can fail: for a few sources,
// the k-th open, length, read, write, close, create and rename fails (and the k-th
// length, read and write comes up short), for every k a clean run reaches. What the
// run must do follows from which file the operation was on: a short transfer changes
// nothing; a short length is a file that shrank, translated as far as it goes;
// a failure on the source, "funcs" or the output stops the run with its message and
// status 2, no output and the earlier one untouched; a failure on an include file is
// that file being unreadable (status 1, the output of a run without it); a failed
// close of a file that was read loses nothing.
#include <map>

#include "support.h"

namespace tavik::test {
namespace {

enum Op { OPEN, LENGTH, READ, WRITE, CLOSE, CREATE, RENAME, OPS };
constexpr const char* Opname[OPS] = {"open", "length", "read", "write", "close", "create", "rename"};

constexpr std::string_view INJECTED = "injected fault";

// One operation as the run asked for it: what and on which file ("" for the output).
struct Opcall {
    Op op;
    std::string path;
};

// The real platform, with every operation counted and traced, and the k-th of one
// kind made to fail or to come up short: a read or write moves half of what was
// asked, a length tells half of the file's.
class Faultos : public Platform {
public:
    std::string console;
    std::vector<Opcall> trace;
    Op faultop = OPS;
    int faultk = 0;   // from 1; 0: no fault
    bool halve = false;

    void print(std::string_view text) override { console.append(text); }

    int openread(const std::string& path) override {
        if (fails(OPEN, path)) return -1;
        const int fd = real_.openread(path);
        if (fd >= 0) files_[fd] = path;
        return fd;
    }
    bool length(int fd, std::uint64_t& n) override {
        if (fails(LENGTH, files_[fd]) || !real_.length(fd, n)) return false;
        if (injected_) n /= 2;
        return true;
    }
    long long readsome(int fd, char* buf, std::size_t n) override {
        if (fails(READ, files_[fd])) return -1;
        return real_.readsome(fd, buf, injected_ ? std::max<std::size_t>(1, n / 2) : n);
    }
    long long writesome(int fd, const char* buf, std::size_t n) override {
        if (fails(WRITE, files_[fd])) return -1;
        return real_.writesome(fd, buf, injected_ ? std::max<std::size_t>(1, n / 2) : n);
    }
    bool close(int fd) override {
        const bool fail = fails(CLOSE, files_[fd]);
        files_.erase(fd);
        return real_.close(fd) && !fail;  // closed all the same: nothing leaks
    }
    int createtemp(const std::string& path, std::string& name) override {
        if (fails(CREATE, "")) return -1;
        const int fd = real_.createtemp(path, name);
        if (fd >= 0) files_[fd] = "";
        return fd;
    }
    bool rename(const std::string& from, const std::string& to) override {
        return !fails(RENAME, "") && real_.rename(from, to);
    }
    void remove(const std::string& path) override { real_.remove(path); }
    bool samefile(const std::string& a, const std::string& b) override { return real_.samefile(a, b); }
    bool exists(const std::string& path) override { return real_.exists(path); }
    std::string getenv(const char* name) override { return real_.getenv(name); }
    std::string errtext() override { return injected_ ? std::string(INJECTED) : real_.errtext(); }

private:
    PosixPlatform real_{stdout};
    std::map<int, std::string> files_;  // the path of every open descriptor
    std::map<Op, int> seen_;
    bool injected_ = false;

    // Traces the call; whether it is the one to fail. injected_ says whether it is the
    // one the fault is for, failing or coming up short.
    bool fails(Op op, const std::string& path) {
        trace.push_back({op, path});
        injected_ = op == faultop && ++seen_[op] == faultk;
        return injected_ && !halve;
    }
};

struct Runend {
    int status;
    std::string console;
    std::optional<std::string> output;
};

// A source and the files around it.
struct Source {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> includes;  // path and text
};

// A program that includes one file found in the current directory and one named with
// its directory, both read for structure sizes and equates.
Source withincludes() {
    return {"include files",
            "\tinclude\t\"defs.i\"\r\n\tinclude\t\"lib/more.i\"\r\n"
            "LONG g[Pt]\r\n"
            "main() {\r\n"
            "WORD v[Box]\r\n"
            "\td0 = #COUNT\r\n"
            "\td1 = #LIMIT\r\n"
            "\tPutText(\"done\\n\")\r\n"
            "}\r\n",
            {{"defs.i", "struct Pt\r\n\tx.w\r\n\ty.w\r\nendstruct\r\nCOUNT\tequ\t12\r\n"},
             {"lib/more.i", "struct Box\r\n\ta.Pt\r\n\tb.Pt\r\nendstruct\r\nLIMIT\tequ\t$40\r\n"}}};
}

// A few hundred kilobytes of functions, statements and comments: many pieces of output.
Source large() {
    std::string text = "\tinclude\t\"defs.i\"\r\n";
    for (int f = 0; f < 600; ++f) {
        const std::string n = std::to_string(f);
        text += "; function " + n + " of the large source, with a comment line long enough to count\r\n";
        text += "Fn" + n + "(a.w, b.l) {\r\nLONG t" + n + "\r\n";
        text += "\td0 = a\r\n\td0 += b\r\n\tt" + n + " = d0\r\n";
        text += "\td1 = #COUNT\r\n\td1 << #2\r\n\td0 = d1 {\r\n\t\tPutText(\"equal " + n + "\\n\")\r\n\t}\r\n";
        text += "\td0 = t" + n + "\r\n}\r\n";
    }
    return {"large", text, {{"defs.i", "COUNT\tequ\t3\r\n"}}};
}

Source plain() {
    return {"plain",
            "; a small program\r\nmain() {\r\nWORD n\r\n\tn = #5\r\n\tPutText(\"hello\\n\")\r\n\td0 = n\r\n}\r\n",
            {}};
}

constexpr std::string_view EARLIER = "; an earlier output\r\n";

class Faults : public ::testing::Test {
protected:
    Scratchdir dir;

    // Makes the source and its files as they are before every run, the earlier output included.
    void lay(const Source& s) {
        spill("funcs", *slurp(TAVIK_FUNCS));
        spill("prog.s", s.text);
        fs::create_directories("lib");
        for (const auto& [path, text] : s.includes) spill(path, text);
        spill("prog.asm", EARLIER);
    }
    Runend run(Faultos& os) {
        std::vector<std::string> keep = {"tavik", "prog.s"};
        std::vector<char*> argv = {keep[0].data(), keep[1].data(), nullptr};
        const int status = tavik::run(2, argv.data(), os);
        return {status, os.console, slurp("prog.asm")};
    }
    // A clean run with one file changed to text, or gone: what a fault on it must give.
    Runend changed(const Source& s, const std::string& path, const std::optional<std::string>& text) {
        lay(s);
        if (text) spill(path, *text);
        else fs::remove(path);
        Faultos os;
        return run(os);
    }
};

// The message of a failure of op on the file at path ("" for the output); measuring
// tells the open of getsize from that of the read.
std::string message(Op op, const std::string& path, bool measuring) {
    const std::string what = path.empty() ? "prog.asm" : path;
    if (op == OPEN && !measuring) return "_open( " + what + " ) failed: " + std::string(INJECTED) + "\n";
    if (op == OPEN || op == LENGTH) return "getsize() _open( " + what + " ) failed: " + std::string(INJECTED) + "\n";
    if (op == READ) return "getfile() _read() failed\n";
    if (op == CREATE || op == RENAME) return "_open( prog.asm ) failed: " + std::string(INJECTED) + "\n";
    return "_write( prog.asm ) Failed\n";
}

TEST_F(Faults, EveryOperationFailsOrComesUpShortInTurn) {
    for (const Source& s : {plain(), withincludes(), large()}) {
        SCOPED_TRACE(s.name);
        lay(s);
        Faultos clean;
        const Runend want = run(clean);
        ASSERT_LE(want.status, 1) << want.console;
        ASSERT_TRUE(want.output);
        const std::set<std::string> entries = dir.entries();
        // What a fault on each include file must give: the run with it empty or gone.
        std::map<std::string, std::pair<Runend, Runend>> variants;
        for (const auto& [path, text] : s.includes)
            variants.emplace(path, std::make_pair(changed(s, path, ""), changed(s, path, std::nullopt)));

        int runs = 0;
        for (int op = 0; op < OPS; ++op) {
            std::vector<std::size_t> calls;  // where in the trace each call of this kind stands
            for (std::size_t i = 0; i < clean.trace.size(); ++i)
                if (clean.trace[i].op == op) calls.push_back(i);
            ASSERT_FALSE(calls.empty()) << Opname[op] << " is never reached";
            if (op == WRITE && s.text.size() > 100000) {
                ASSERT_GE(calls.size(), 10u) << "written in many pieces";
            }
            for (std::size_t k = 1; k <= calls.size(); ++k)
                for (bool halve : {false, true}) {
                    if (halve && op != LENGTH && op != READ && op != WRITE) continue;
                    const Opcall& call = clean.trace[calls[k - 1]];
                    SCOPED_TRACE(std::string(halve ? "short " : "failed ") + Opname[op] + " " + std::to_string(k) +
                                 " on " + (call.path.empty() ? "the output" : call.path));
                    // An open followed by a length on its file is the measuring one.
                    const std::size_t at = calls[k - 1];
                    const bool measuring = at + 1 < clean.trace.size() && clean.trace[at + 1].op == LENGTH;
                    lay(s);
                    Faultos os;
                    os.faultop = static_cast<Op>(op);
                    os.faultk = static_cast<int>(k);
                    os.halve = halve;
                    const Runend got = run(os);
                    ++runs;
                    EXPECT_EQ(dir.entries(), entries) << "a temporary file is left";
                    EXPECT_EQ(slurp("prog.s"), s.text) << "the source changed";
                    const bool input = !call.path.empty() && call.path != "funcs" && call.path != "prog.s";
                    if (halve && op == LENGTH) {
                        // The file shrank to half between its open and its length: the
                        // run is that of the file cut there.
                        const std::string text = *slurp(call.path);
                        const Runend cut = changed(s, call.path, text.substr(0, text.size() / 2));
                        EXPECT_EQ(got.status, cut.status);
                        EXPECT_EQ(got.console, cut.console);
                        EXPECT_EQ(got.output, cut.output);
                    } else if (halve || (op == CLOSE && !call.path.empty())) {
                        // A short transfer is carried on; a failed close after a read loses nothing.
                        EXPECT_EQ(got.status, want.status);
                        EXPECT_EQ(got.console, want.console);
                        EXPECT_EQ(got.output, want.output);
                    } else if (input) {
                        // The include file could not be read: status 1, reported once.
                        const std::string m = message(static_cast<Op>(op), call.path, measuring);
                        const auto& [empty, gone] = variants.at(call.path);
                        EXPECT_EQ(got.status, 1);
                        EXPECT_EQ(got.console.find(m), got.console.rfind(m)) << got.console;
                        EXPECT_NE(got.console.find(m), std::string::npos) << got.console;
                        EXPECT_EQ(got.output, (op == OPEN && measuring) || op == LENGTH ? gone.output : empty.output);
                    } else {
                        // The source, "funcs" or the output: the run stops, the earlier output stays.
                        const std::string m = message(static_cast<Op>(op), call.path, measuring);
                        EXPECT_EQ(got.status, 2);
                        ASSERT_GE(got.console.size(), m.size());
                        EXPECT_EQ(got.console.substr(got.console.size() - m.size()), m);
                        const std::string before = got.console.substr(0, got.console.size() - m.size());
                        EXPECT_EQ(want.console.substr(0, before.size()), before) << "the reports up to the stop";
                        EXPECT_EQ(got.output, EARLIER);
                    }
                }
        }
        EXPECT_GT(runs, 10);
    }
}

}  // namespace
}  // namespace tavik::test
