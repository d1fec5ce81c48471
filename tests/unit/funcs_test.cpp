// The system-call table "funcs": where it is found, how its lines are indexed, what
// stops the run, and the lookup of system and own functions.
#include "decl/decl.h"
#include "support.h"

namespace tavik::test {
namespace {

// The names of a table's lines, read apart from the translator.
std::vector<std::string> names(const std::string& table) {
    std::vector<std::string> v;
    std::size_t start = 0;
    while (start < table.size()) {
        std::size_t lf = table.find('\n', start);
        if (lf == std::string::npos) lf = table.size();
        const std::string line = table.substr(start, lf - start);
        v.push_back(line.substr(0, line.find('\0')));
        start = lf + 1;
    }
    return v;
}

// A table line: the name, its NUL and a number list.
std::string entry(const std::string& name, const std::string& nums = "0 1 0") {
    return name + std::string(1, '\0') + nums + " \r\n";
}

// The sample table, copied into the current directory and loaded from there.
class Sampletable : public ::testing::Test {
protected:
    Scratchdir dir;
    Fakeos os;
    Context cx{os};
    std::string table;

    void SetUp() override {
        table = slurp(TAVIK_FUNCS).value_or("");
        ASSERT_FALSE(table.empty()) << TAVIK_FUNCS;
        spill("funcs", table);
        ASSERT_TRUE(tryload(cx, "/nowhere/tavik"));
        ASSERT_EQ(os.console, "");
    }
};

TEST_F(Sampletable, EveryIndexedLineIsFoundAtItsOwnIndex) {
    const std::vector<std::string> n = names(table);
    ASSERT_GT(n.size(), std::size_t(OWNFUNCS));
    EXPECT_EQ(cx.sys.Nsys, std::size_t(OWNFUNCS));
    // The bisection reaches both ends and everything between.
    EXPECT_EQ(findfunc(cx, n.front().c_str()), 0);
    EXPECT_EQ(findfunc(cx, n[OWNFUNCS - 1].c_str()), OWNFUNCS - 1);
    for (std::size_t i = 0; i < std::size_t(OWNFUNCS); ++i)
        ASSERT_EQ(findfunc(cx, n[i].c_str()), std::int32_t(i)) << n[i];
    // Lines behind the 1013th are read, not indexed.
    for (std::size_t i = OWNFUNCS; i < n.size(); ++i)
        ASSERT_EQ(findfunc(cx, n[i].c_str()), -1) << n[i];
}

TEST_F(Sampletable, AnEntryIsItsLinesNameAndTheRest) {
    const std::size_t nul = table.find('\0'), lf = table.find('\n');
    EXPECT_EQ(std::string_view(cx.sys.Funcp[0].name), table.substr(0, nul));
    EXPECT_EQ(cx.sys.Funcp[0].args, cx.sys.Funcp[0].name + nul + 1);
    // The argument text runs to the line's LF; the next entry starts behind it.
    EXPECT_EQ(std::string_view(cx.sys.Funcp[0].args, lf - nul), table.substr(nul + 1, lf - nul));
    EXPECT_EQ(cx.sys.Funcp[1].name, cx.sys.Funcp[0].name + lf + 1);
}

TEST_F(Sampletable, NamesOutsideTheTable) {
    for (const char* name : {"zeta", "", "Tk", "AllocBlockX", "allocblock"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(findfunc(cx, name), -1);
    }
}

TEST_F(Sampletable, OwnFunctionsFollowTheSystemPart) {
    const std::string first = names(table).front();
    addproto(cx, "Ownone", "0 0 4 \r\n");
    addproto(cx, "dup", "0 0 2 \r\n");
    addproto(cx, first, "0 0 1 \r\n");  // named like a system function
    addproto(cx, "dup", "0 0 4 4 \r\n");
    EXPECT_EQ(findfunc(cx, "Ownone"), OWNFUNCS);
    EXPECT_EQ(std::string_view(cx.sys.Funcp[OWNFUNCS].args), "0 0 4 \r\n");
    // Among own functions of one name the first head wins.
    EXPECT_EQ(findfunc(cx, "dup"), OWNFUNCS + 1);
    EXPECT_EQ(std::string_view(cx.sys.Funcp[OWNFUNCS + 1].args), "0 0 2 \r\n");
    // A system function shadows an own function of the same name.
    EXPECT_EQ(findfunc(cx, first.c_str()), 0);
    EXPECT_EQ(findfunc(cx, "Owntwo"), -1);
    // The entry behind the last own function has no name.
    ASSERT_EQ(cx.sys.Funcp.size(), std::size_t(OWNFUNCS) + 5);
    EXPECT_EQ(cx.sys.Funcp.back().name, nullptr);
}

// Loads a table of the test's own from the current directory.
struct Owntable {
    Scratchdir dir;
    Fakeos os;
    Context cx{os};
    bool loaded;
    explicit Owntable(const std::string& table) {
        spill("funcs", table);
        loaded = tryload(cx, "/nowhere/tavik");
    }
};

TEST(Funcs, ComparesAsUnsignedBytes) {
    // Upper case before lower case, a prefix before its longer names, and bytes
    // from 0x80 after every ASCII letter.
    const std::vector<std::string> sorted = {"Aa", "Zeta", "alpha", "alphabet", "\xc3\xa9t\xc3\xa9"};
    std::string table;
    for (const std::string& n : sorted) table += entry(n);
    Owntable t(table);
    ASSERT_TRUE(t.loaded) << t.os.console;
    for (std::size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(findfunc(t.cx, sorted[i].c_str()), std::int32_t(i)) << sorted[i];
    for (const char* name : {"zeta", "ZETA", "alph", "Alpha", "\xc3\xa9t", "b", "~"})
        EXPECT_EQ(findfunc(t.cx, name), -1) << name;
}

TEST(Funcs, AShortTableIsIndexedAsFarAsItGoes) {
    // The last line has no line end: the LF bytes behind the text end it.
    Owntable t(entry("First") + entry("Second", "2 7 2") + std::string("last\0", 5) + "4 9 4 4");
    ASSERT_TRUE(t.loaded) << t.os.console;
    EXPECT_EQ(t.cx.sys.Nsys, 3u);
    EXPECT_EQ(findfunc(t.cx, "First"), 0);
    EXPECT_EQ(findfunc(t.cx, "Second"), 1);
    EXPECT_EQ(findfunc(t.cx, "last"), 2);
    EXPECT_EQ(std::string_view(t.cx.sys.Funcp[2].args, 8), "4 9 4 4\n");
    EXPECT_EQ(findfunc(t.cx, "Third"), -1);
    // Own functions still begin at 1013.
    addproto(t.cx, "Third", "0 0 0 \r\n");
    EXPECT_EQ(findfunc(t.cx, "Third"), OWNFUNCS);
}

TEST(Funcs, EachCallReadsTheNumbersOfItsOwnLine) {
    // An empty name sorts first and is a name like any other.
    Owntable t(entry("") + entry("Beep", "5 9 0") + entry("Put", "7 3 2 4"));
    ASSERT_TRUE(t.loaded) << t.os.console;
    EXPECT_EQ(findfunc(t.cx, ""), 0);
    EXPECT_EQ(findfunc(t.cx, "Beep"), 1);
    // Heads with the same sizes share one line; the others have their own.
    addproto(t.cx, "one", "0 0 2 \r\n");
    addproto(t.cx, "two", "0 0 2 \r\n");
    addproto(t.cx, "three", "0 0 1 4 \r\n");
    const auto numbers = [&](const char* name) {
        const std::uint16_t* sig = signature(t.cx, findfunc(t.cx, name));
        return std::vector<std::uint16_t>(sig + 1, sig + 1 + sig[0]);
    };
    using V = std::vector<std::uint16_t>;
    // In any order, again and again, and between calls of system functions.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(numbers("one"), (V{0, 0, 2}));
        EXPECT_EQ(numbers("two"), (V{0, 0, 2}));
        EXPECT_EQ(numbers("three"), (V{0, 0, 1, 4}));
        EXPECT_EQ(numbers("Put"), (V{7, 3, 2, 4}));
        EXPECT_EQ(numbers("one"), (V{0, 0, 2}));
        EXPECT_EQ(numbers("Beep"), (V{5, 9, 0}));
        EXPECT_EQ(numbers("three"), (V{0, 0, 1, 4}));
    }
}

// A run over a one-line source with the given table in the current directory.
Runresult runwith(Scratchdir& dir, Fakeos& os, const std::string& table) {
    spill(dir.path() / "funcs", table);
    spill(dir.path() / "prog.s", "; nothing\r\n");
    return runtavik(os, {"/nowhere/tavik", "prog.s"});
}

struct Badtable {
    const char* name;
    std::string table;
    std::string message;
};

TEST(Funcs, ABrokenTableStopsTheRun) {
    const Badtable cases[] = {
        {"a line without its NUL", entry("Aa") + "Bb 0 1 0 \r\n" + entry("Cc"),
         "funcs: line 2 has no NUL after its name\n"},
        {"a last line without its NUL", entry("Aa") + "Bb 0 1 0",
         "funcs: line 2 has no NUL after its name\n"},
        {"an empty line", entry("Aa") + "\r\n" + entry("Bb"),
         "funcs: line 2 has no NUL after its name\n"},
        {"lines out of order", entry("Aa") + entry("Cc") + entry("Bb"),
         "funcs: line 3 is out of order\n"},
        {"lower case before upper case", entry("alpha") + entry("Zeta"),
         "funcs: line 2 is out of order\n"},
        {"an empty file", "", "The system-call table funcs is empty\n"},
    };
    for (const Badtable& c : cases) {
        SCOPED_TRACE(c.name);
        Scratchdir dir;
        Fakeos os;
        const Runresult r = runwith(dir, os, c.table);
        EXPECT_EQ(r.console, std::string(BANNER) + c.message);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(dir.entries(), (std::set<std::string>{"funcs", "prog.s"}));
    }
}

TEST(Funcs, OnlyTheIndexedPartIsChecked) {
    // Behind the 1013th line neither the order nor the NUL matters.
    std::string table;
    for (int i = 0; i < OWNFUNCS; ++i) table += entry("F" + std::to_string(10000 + i));
    table += entry("A") + "no nul here\r\n";
    Scratchdir dir;
    Fakeos os;
    const Runresult r = runwith(dir, os, table);
    EXPECT_EQ(r.console, BANNER);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(slurp("prog.asm"), "; nothing\r\n");
}

// Where "funcs" is taken from: each candidate holds a table of its own line count.
TEST(Funcs, SearchOrder) {
    Scratchdir top;
    const fs::path work = top.path() / "work", patha = top.path() / "patha",
                   pathb = top.path() / "pathb", prog = top.path() / "prog";
    for (const fs::path& d : {work, patha, pathb, prog}) fs::create_directory(d);
    auto table = [](int lines) {
        std::string t;
        for (int i = 0; i < lines; ++i) t += entry("N" + std::to_string(i));
        return t;
    };
    spill(work / "funcs", table(1));
    spill(patha / "funcs", table(2));
    spill(pathb / "funcs", table(3));
    spill(prog / "funcs", table(4));
    fs::current_path(work);
    const Envvar path("PATH", (top.path() / "none").string() + "::" + patha.string() + ":" + pathb.string());
    const std::string progpath = (prog / "tavik").string();

    auto loaded = [&]() -> std::size_t {
        Fakeos os;
        Context cx(os);
        if (!tryload(cx, progpath)) return 0;
        return cx.sys.Nsys;
    };
    EXPECT_EQ(loaded(), 1u) << "the current directory first";
    fs::remove(work / "funcs");
    fs::create_directory(work / "funcs");  // a directory of that name is no table
    EXPECT_EQ(loaded(), 2u) << "then PATH, in its order";
    fs::remove(patha / "funcs");
    EXPECT_EQ(loaded(), 3u);
    fs::remove(pathb / "funcs");
    EXPECT_EQ(loaded(), 4u) << "then beside the program";
    fs::remove(prog / "funcs");
    EXPECT_EQ(loaded(), 0u);

    // Last the installed place: share/tavik beside the bin directory of the program's
    // own file (the install test runs the real program through a link to it).
    const fs::path inst = top.path() / "inst";
    fs::create_directories(inst / "bin");
    fs::create_directories(inst / "share" / "tavik");
    spill(inst / "share" / "tavik" / "funcs", table(5));
    auto installed = [&](const std::string& self) -> std::size_t {
        Fakeos os;
        os.self = self;
        Context cx(os);
        if (!tryload(cx, progpath)) return 0;
        return cx.sys.Nsys;
    };
    EXPECT_EQ(installed((inst / "bin" / "tavik").string()), 5u);
    spill(prog / "funcs", table(4));
    EXPECT_EQ(installed((inst / "bin" / "tavik").string()), 4u) << "beside the program comes first";
    fs::remove(prog / "funcs");
    EXPECT_EQ(installed((top.path() / "other" / "bin" / "tavik").string()), 0u);

    Fakeos os;
    os.self = (top.path() / "other" / "bin" / "tavik").string();
    Context cx(os);
    EXPECT_FALSE(tryload(cx, progpath));
    EXPECT_EQ(os.console, "getsize() _open( " + (prog / "funcs").string() + " ) failed: " +
                              std::strerror(ENOENT) + "\n");
}

TEST(Funcs, NoTableAnywhereStopsTheRun) {
    Scratchdir dir;
    const Envvar path("PATH", dir.path().string());
    spill("prog.s", "; nothing\r\n");
    Fakeos os;
    const Runresult r = runtavik(os, {"/nowhere/bin/tavik", "prog.s"});
    EXPECT_EQ(r.console, std::string(BANNER) + "getsize() _open( /nowhere/bin/funcs ) failed: " +
                             std::strerror(ENOENT) + "\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(dir.entries(), std::set<std::string>{"prog.s"});
}

}  // namespace
}  // namespace tavik::test
