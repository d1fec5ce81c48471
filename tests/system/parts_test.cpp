// A large source is translated in parts side by side and joined in order: whatever
// the parts meet, the run must print, return and write exactly what it does when the
// source is translated in order. TAVIK_PARTSIZE makes the parts small, so that sources
// of a few kilobytes are cut at every function head, and has the run tell on its report
// stream how many parts it made and how many it joined as the copies made them.
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <regex>

#include <gtest/gtest.h>

#include "process.h"

namespace tavik::systest {
namespace {

struct Outcome {
    std::string console;
    int status = -1;
    std::optional<std::string> output;
    std::string errors;
};

Outcome translate(const std::string& source, const std::vector<std::string>& env,
                  const std::vector<std::pair<std::string, std::string>>& files = {},
                  rlim_t filesize = RLIM_INFINITY) {
    Scratch d;
    spill(d / "prog.s", source);
    for (const auto& [name, text] : files) spill(d / name, text);
    const Ended e =
        runtavik({.dir = d.path(), .args = {"prog.s"}, .filesize = filesize, .env = env, .errors = d / "errors"});
    EXPECT_TRUE(e.exited) << "signal " << e.signal;
    return {e.console, e.status, slurp(d / "prog.asm"), slurp(d / "errors").value_or("")};
}

// The parts made and joined, from the report stream; {-1, -1} when it made none.
std::pair<int, int> parts(const std::string& errors) {
    std::smatch m;
    static const std::regex told("tavik: ([0-9]+) parts, ([0-9]+) joined\n");
    if (!std::regex_search(errors, m, told)) return {-1, -1};
    return {std::stoi(m[1]), std::stoi(m[2])};
}

// Function k of a program: shared names of up to three letters and longer ones (renamed
// from the second function on), a literal every function writes and one of its own,
// blocks with else parts, a word result that the next function's first call meets, a
// branch to a label of its own.
std::string function(int k) {
    const std::string n = std::to_string(k);
    return "MAX" + n + "\tequ\t" + std::to_string(k + 3) + "\r\n" +
           "f" + n + "(a.w, pw.l, count.b) {\r\n"
           "WORD i j\r\n"
           "LONG total" + n + "\r\n"
           "\ti = 0\r\n"
           "\tj = a\r\n"
           "\td1 = pw\r\n"
           "\ttotal" + n + " += d1\r\n"
           "\tgl += d1\r\n"
           "loop" + n + ":\r\n"
           "\td0 = i\r\n"
           "\td0 += #MAX" + n + "\r\n"
           "\ti < 10 {\r\n"
           "\t\tPutText(\"shared\\n\")\r\n"
           "\t\tj >= 3 {\r\n"
           "\t\t\tj --\r\n"
           "\t\t}\r\n"
           "\t} else {\r\n"
           "\t\tPutNum(total" + n + ")\r\n"
           "\t\tbra\tdone" + n + "\r\n"
           "\t}\r\n"
           "\tPutText(\"own " + n + "\\n\")\r\n"
           "\ti ++\r\n"
           "\ti < 20 loop" + n + "\r\n"
           "\td0 = Add3(1, j, i)\r\n"
           "\tgw = GetWord()\r\n"
           "done" + n + ":\r\n"
           "\td0 = total" + n + "\r\n"
           "}\r\n\r\n";
}

const std::string Head = "; parts\r\nLONG gl\r\nWORD gw\r\nBYTE gb\r\n\r\n";

std::string program(int functions, int from = 0) {
    std::string text;
    for (int k = from; k < from + functions; ++k) text += function(k);
    return text;
}

const std::vector<std::string> InOrder = {"TAVIK_JOBS=1"};
const std::vector<std::string> Parts = {"TAVIK_JOBS=4", "TAVIK_PARTSIZE=1"};

void same(const Outcome& got, const Outcome& want) {
    EXPECT_EQ(got.status, want.status);
    EXPECT_EQ(got.console, want.console) << parting(got.console, want.console);
    ASSERT_EQ(got.output.has_value(), want.output.has_value());
    if (got.output) {
        EXPECT_EQ(*got.output, *want.output) << parting(*got.output, *want.output);
    }
}

TEST(Parts, JoinedPartsWriteWhatTheOrderWrites) {
    const std::string text = Head + program(40);
    const Outcome want = translate(text, InOrder);
    ASSERT_EQ(want.status, 0) << want.console;
    EXPECT_EQ(parts(want.errors), std::make_pair(-1, -1));
    const Outcome got = translate(text, Parts);
    same(got, want);
    // Every part is joined as its copy made it: a part starts at each head, and the
    // head of the source before the first one is no part.
    EXPECT_EQ(parts(got.errors), std::make_pair(40, 40));
    // What the marks settle is there: renamed frame names and their columns, block
    // labels and pool entries numbered on across the parts, each pool entry once.
    const std::string& asm_ = *got.output;
    EXPECT_NE(asm_.find("i_X39\tequ\t-2\r\n"), std::string::npos);
    EXPECT_NE(asm_.find("a\t\tequ\t8\r\n"), std::string::npos);
    EXPECT_NE(asm_.find("a_X39\tequ\t8\r\n"), std::string::npos);
    EXPECT_NE(asm_.find("_c40\tdc.b\t'own 39',10,0\r\n"), std::string::npos);
    EXPECT_EQ(asm_.find("'shared',10,0"), asm_.rfind("'shared',10,0"));
}

// A single copy translates every part; it goes on from a part of its own without
// translating the function before the next one again, which would make that function
// one defined twice.
TEST(Parts, OneCopyJoinsEveryPart) {
    const std::string text = Head + program(30);
    const Outcome want = translate(text, InOrder);
    const Outcome got = translate(text, {"TAVIK_JOBS=2", "TAVIK_PARTSIZE=1"});
    same(got, want);
    EXPECT_EQ(parts(got.errors), std::make_pair(30, 30));
}

// The memory the copies share is not bounded by the file size limit, which bounds only
// what the run writes: a limit the output stays under leaves the run as it is.
TEST(Parts, AFileSizeLimitBoundsOnlyTheOutput) {
    const std::string text = Head + program(40);
    const Outcome want = translate(text, InOrder);
    ASSERT_TRUE(want.output.has_value());
    const Outcome got = translate(text, Parts, {}, 2 * want.output->size());
    same(got, want);
    EXPECT_EQ(parts(got.errors), std::make_pair(40, 40));
}

// The copies end before the run does: none is left to this process, which adopts what
// the run leaves behind.
TEST(Parts, NoCopyOutlivesTheRun) {
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const std::string text = Head + program(40);
    for (const char* jobs : {"TAVIK_JOBS=4", "TAVIK_JOBS=9"}) {
        const Outcome got = translate(text, {jobs, "TAVIK_PARTSIZE=1"});
        EXPECT_EQ(got.status, 0) << jobs;
        errno = 0;
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << jobs << ": a process of the run is left";
        EXPECT_EQ(errno, ECHILD) << jobs;
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

// Each case departs from the clean program in one place, in a part far from the first.
// What the parts behind it do:
enum After {
    ALL,     // nothing to translate in order: every part is joined
    REJOIN,  // the part is translated in order, and those behind it are joined again
    STOP,    // it changes what the copies read, or ends the text: the rest goes in order
    ANY,     // the state it leaves is not the one the copies expect, as long as it lasts
};

TEST(Parts, WhatAPartCannotTranslateIsTranslatedInOrder) {
    struct Case {
        const char* name;
        std::string text;
        After after;
        std::vector<std::pair<std::string, std::string>> files = {};
    };
    // f0 to f11, the departure before f12 or in it, f13 to f24.
    const std::string before = Head + program(12);
    const std::string behind = program(12, 13);
    const std::vector<Case> cases = {
        {"a report", before + "f12() {\r\n\td0 = \r\n\td1 = #$1ffffffff\r\n}\r\n" + behind, REJOIN},
        {"an unclosed block", before + "f12() {\r\n\td0 > 1 {\r\n\t\td1 = 2\r\n}\r\n" + behind, ANY},
        {"an include file", before + "\tinclude\t\"defs.i\"\r\nf12() {\r\n\td0 = #ONE\r\n}\r\n" + behind, STOP,
         {{"defs.i", "ONE\tequ\t1\r\n"}}},
        {"an include file not there", before + "\tinclude\t\"gone.i\"\r\nf12() {\r\n}\r\n" + behind, STOP},
        {"an a5 variable", before + "LONG late\r\nf12() {\r\n\tlate = d0\r\n}\r\n" + behind, STOP},
        {"the end directive", before + "f12() {\r\n\td0 = 1\r\n\tend\r\n\td0 = 2\r\n}\r\n" + behind, STOP},
        {"a literal between functions", before + "\ta1 = \"between\"\r\n\tPutText(\"shared\\n\")\r\n" + behind, ALL},
        // Each part ends right behind a function's end, whose pool writes nothing, a
        // new entry, or one written before. A copy that takes the short function
        // before its part again to start from where it ends may not find the state the
        // order has there: how many parts are joined depends on which copy takes which.
        {"functions one behind the other",
         before + "f12() {\r\n\td0 = 1\r\n}\r\ng12() {\r\n\ta1 = \"tight\"\r\n}\r\nh12() {\r\n\ta1 = \"shared\\n\"\r\n}\r\n" +
             behind,
         ANY},
        {"a frame register list", before + "f12() {\r\nSAVER d3-d5\r\nWORD n\r\n\tn = 1\r\n}\r\n" + behind, ALL},
        {"a byte that marks use", before + "; \xff\r\n" + behind, REJOIN},
        // Six pushes of a renamed parameter for a line of 21 bytes: the part's output
        // outgrows the room its copy has for it.
        {"output that outgrows its room",
         before + "g(p.w, q.w, r.w, s.w, t.w, u.w) {\r\n}\r\nf12(a.w) {\r\n" + [] {
             std::string calls;
             for (int i = 0; i < 6000; ++i) calls += "\tg(a, a, a, a, a, a)\r\n";
             return calls;
         }() + "}\r\n" + behind,
         REJOIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome want = translate(c.text, InOrder, c.files);
        const Outcome got = translate(c.text, Parts, c.files);
        same(got, want);
        const auto [made, joined] = parts(got.errors);
        EXPECT_GE(made, 24);
        EXPECT_GE(joined, 11);  // the parts before the departure
        switch (c.after) {
        case ALL: EXPECT_EQ(joined, made); break;
        case REJOIN: EXPECT_GE(joined, made - 3); break;
        case STOP: EXPECT_LE(joined, 12); break;
        case ANY: break;
        }
    }
}

}  // namespace
}  // namespace tavik::systest
