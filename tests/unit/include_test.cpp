// Unit tests of the include files: where a name with a directory, a drive colon or a
// backslash is read from (one failed file per run is all a whole run can show), the
// structure table that lookups leave behind, and which lines the '#' equate search
// takes, passes over or finds first.
#include <initializer_list>

#include "decl/decl.h"
#include "support.h"

namespace tavik::test {
namespace {

// A context whose include list holds texts already in memory, in this order.
struct Textlist {
    Fakeos os;
    Context cx{os};

    explicit Textlist(std::initializer_list<std::string_view> texts) {
        for (std::string_view t : texts) {
            Inclentry e;
            e.name = "text" + std::to_string(cx.inc.Incl.size());
            e.text = t.data();
            e.size = t.size();
            cx.inc.Incl.push_back(std::move(e));
        }
    }
};

// The word a value pointer starts, up to its first blank.
std::string word(const char* p) {
    std::string w;
    while (p && !blank(*p)) w += *p++;
    return w;
}

constexpr std::string_view Body = "struct F\r\n\tx.w\r\nendstruct\r\n";

}  // namespace

// A name holding '/', ':' or a backslash is opened as written, relative to the current
// directory; a copy of the file in a searched directory is not taken for it. A plain
// name is still searched.
TEST(Include, ANameWithAPathMarkIsReadFromThatPathOnly) {
    struct Pathcase {
        const char* name;
        const char* dir;  // the name's directory part, made in both places
        bool marked;
    };
    const Pathcase cases[] = {
        {"lib/f.i", "lib", true},
        {"x:f.i", "", true},
        {"y\\f.i", "", true},
        {"f.i", "", false},
    };
    for (const Pathcase& c : cases) {
        SCOPED_TRACE(c.name);
        Scratchdir tmp;
        fs::create_directories(tmp.path() / "viz" / c.dir);
        spill(tmp.path() / "viz" / c.name, Body);
        Envvar viz("VIZOZAZ", (tmp.path() / "viz").string());
        Envvar path("PATH", "/usr/bin:/bin");
        {
            Fakeos os;
            Context cx{os};
            cx.inc.Incl.push_back({});
            cx.inc.Incl[0].name = c.name;
            loadincl(cx);
            if (c.marked) {
                EXPECT_EQ(cx.inc.Incl[0].text, nullptr);
                EXPECT_EQ(os.console, std::string("getsize() _open( ") + c.name +
                                          " ) failed: No such file or directory\n"
                                          "failed to open include file " + c.name + "\n");
                EXPECT_EQ(cx.Status, 1);
            } else {
                ASSERT_NE(cx.inc.Incl[0].text, nullptr);
                EXPECT_EQ(std::string_view(cx.inc.Incl[0].text, cx.inc.Incl[0].size), Body);
                EXPECT_EQ(os.console, "");
            }
        }
        // Where the name itself leads, the file is read.
        if (*c.dir) fs::create_directories(tmp.path() / c.dir);
        spill(tmp.path() / c.name, "struct F\r\n\tx.l\r\nendstruct\r\n");
        Fakeos os;
        Context cx{os};
        cx.inc.Incl.push_back({});
        cx.inc.Incl[0].name = c.name;
        loadincl(cx);
        ASSERT_NE(cx.inc.Incl[0].text, nullptr);
        EXPECT_EQ(std::string_view(cx.inc.Incl[0].text, cx.inc.Incl[0].size), "struct F\r\n\tx.l\r\nendstruct\r\n");
        EXPECT_EQ(os.console, "");
        EXPECT_EQ(cx.Status, 0);
    }
}

// A file that opens but cannot be read is reported by the read's own message; it
// counts as read (an empty text) and is not tried again, and the files behind it are
// read at the next lookup.
TEST(Include, AFileThatOpensButCannotBeReadCountsAsRead) {
    Scratchdir tmp;
    spill(tmp.path() / "a.i", Body);
    spill(tmp.path() / "b.i", Body);
    Fakeos os;
    os.failread = 1;
    Context cx{os};
    for (const char* name : {"a.i", "b.i"}) {
        cx.inc.Incl.push_back({});
        cx.inc.Incl.back().name = name;
    }
    loadincl(cx);
    EXPECT_EQ(os.console, "getfile() _read() failed\n");
    ASSERT_NE(cx.inc.Incl[0].text, nullptr);
    EXPECT_EQ(cx.inc.Incl[0].size, 0u);
    EXPECT_EQ(cx.inc.Incl[1].text, nullptr);
    EXPECT_EQ(cx.Status, 1);
    loadincl(cx);
    EXPECT_EQ(os.reads, 2);  // b.i only: a.i is not read again
    ASSERT_NE(cx.inc.Incl[1].text, nullptr);
    EXPECT_EQ(std::string_view(cx.inc.Incl[1].text, cx.inc.Incl[1].size), Body);
    EXPECT_EQ(os.console, "getfile() _read() failed\n");
}

// A type that is not found takes a new entry at every lookup and answers 0; a type
// found once is answered from its entry. A field that names a type already in the
// table takes the first entry of that name, whatever its size, without a new scan.
TEST(Include, StructureLookupsAndTheEntriesTheyTake) {
    Textlist t({"struct P\r\n\tx.w\r\n\ty.l\r\nendstruct\r\n"
                "struct Q\r\n\tg.Gone\r\n\tx.b\r\nendstruct\r\n"});
    Context& cx = t.cx;
    EXPECT_EQ(structsize(cx, "Gone"), 0);
    EXPECT_EQ(structsize(cx, "Gone"), 0);
    ASSERT_EQ(cx.inc.Stypes.size(), 2u);
    EXPECT_EQ(cx.inc.Stypes[0].name, "Gone");
    EXPECT_EQ(cx.inc.Stypes[1].name, "Gone");

    EXPECT_EQ(structsize(cx, "P"), 6);
    EXPECT_EQ(structsize(cx, "P"), 6);
    EXPECT_EQ(cx.inc.Stypes.size(), 3u);

    EXPECT_EQ(structsize(cx, "Q"), 1);
    ASSERT_EQ(cx.inc.Stypes.size(), 4u);
    EXPECT_EQ(cx.inc.Stypes[3].name, "Q");
    EXPECT_EQ(t.os.console, "");
}

// Types nest to any depth without the stack of the process growing with them; a
// chain that comes back to a type it passed through gives every type on it no size,
// and later lookups answer that from the table.
TEST(Include, StructureChainsOfAnyDepthAndTheirCycles) {
    constexpr int DEPTH = 100000;
    auto chain = [](const std::string& prefix, const std::string& last) {
        std::string text;
        for (int i = 0; i < DEPTH; ++i)
            text += "struct " + prefix + std::to_string(i) + "\r\n\tx." +
                    (i + 1 < DEPTH ? prefix + std::to_string(i + 1) : last) + "\r\n\tpad.b\r\nendstruct\r\n";
        return text;
    };
    const std::string line = chain("L", "l"), ring = chain("R", "R0");
    Textlist t({line, ring});
    Context& cx = t.cx;
    EXPECT_EQ(structsize(cx, "L0"), 4 + DEPTH);
    EXPECT_EQ(structsize(cx, "L77"), 4 + DEPTH - 77);
    EXPECT_EQ(cx.inc.Stypes.size(), std::size_t(DEPTH));

    EXPECT_EQ(structsize(cx, "R5"), 0);
    ASSERT_EQ(cx.inc.Stypes.size(), std::size_t(2 * DEPTH));
    for (std::size_t k = DEPTH; k < cx.inc.Stypes.size(); ++k) {
        ASSERT_TRUE(cx.inc.Stypes[k].cyclic) << cx.inc.Stypes[k].name;
        ASSERT_EQ(cx.inc.Stypes[k].size, 0) << cx.inc.Stypes[k].name;
    }
    EXPECT_EQ(structsize(cx, "R0"), 0);
    EXPECT_EQ(structsize(cx, "R5"), 0);
    EXPECT_EQ(cx.inc.Stypes.size(), std::size_t(2 * DEPTH)) << "answered from the table";
    EXPECT_EQ(t.os.console, "");
}

// The search walks the texts in order and takes the first line of the name whose
// value is a plain number; a line it passes over does not end the search.
TEST(Include, EquateSearchTakesTheFirstPlainNumber) {
    Textlist t({"TWICE\tequ\tBASE+1\r\n"
                "TWICE\tequ\t3\r\n"
                "BOTH\tequ\t1\r\n"
                "\tINDENT\tequ\t4\r\n"
                "NOTE\tequ\t5\t; was 4-1\r\n"
                "COUNTER\tequ\t6\r\n",
                "BOTH\tequ\t2\r\n"
                "INC\tequ\t$10\r\n"});
    struct Equcase {
        const char* name;
        const char* value;  // "" when the name is not folded
    };
    const Equcase cases[] = {
        {"TWICE", "3"},    // the expression line before it is passed over
        {"BOTH", "1"},     // the first text wins
        {"INC", "$10"},    // a later text is searched too
        {"INDENT", "4"},   // blanks before the name are passed over
        {"NOTE", ""},      // an expression mark anywhere on the line, comment included
        {"COUNT", ""},     // a longer name on a line is another name
        {"COUNTER", "6"},
    };
    for (const Equcase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(word(findequate(t.cx, c.name)), c.value);
    }
    EXPECT_EQ(t.os.console, "");
}

}  // namespace tavik::test
