// Operand classification: the class, size, value, quick range and immediate text of
// every kind of operand, the bit number behind ':', the '#' equate folding, the
// variable lookup, and the call test of an operand in parentheses.
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support.h"

#include "context/context.h"
#include "decl/decl.h"
#include "driver/driver.h"
#include "operand/operand.h"
#include "platform/platform.h"

namespace tavik {
namespace {

// The real platform with the console kept, so nothing reaches the terminal.
using Quietos = test::Fakeos;

// The head of a source: the equates a '#' name may be folded from.
constexpr std::string_view Head =
    "COUNT\tequ\t12\r\n"
    "UPPER\tEQU\t12\r\n"
    "BASE2\tequ\tBASE+2\r\n"
    "NAMEQ\tequ\tOTHER\r\n"
    "NEGV\tequ\t-5\r\n"
    "HEXV\tequ\t$1F\r\n"
    "BINV\tequ\t%101\r\n";

// A context in function 1 with globals, locals, a data label and an equate name.
struct Symbols {
    Quietos os;
    Context cx{os};

    Symbols() {
        const auto global = [&](const char* name, std::uint8_t size, std::int32_t offset) {
            test::addglobal(cx, name, size, offset);
        };
        global("count", 2, 4);
        global("flags", 1, 6);
        global("buf", 4, 8);
        global("both", 4, 12);
        cx.fn.Funcno = 0;
        addlocal(cx, "old", 2, 2);  // a local of the function before this one
        cx.fn.Funcno = 1;
        addlocal(cx, "i", 2, 2);
        addlocal(cx, "both", 1, 3);  // hides the global of that name
        cx.lab.Dlbuf.add("table");
        cx.lab.Eqbuf.add("MAXV");
        cx.lab.Eqbuf.add("COUNT");
        Inclentry head;
        head.name = " ";
        head.text = Head.data();
        head.size = Head.size();
        cx.inc.Incl.push_back(std::move(head));
        cx.inc.Inclcount = 1;
    }
};

// The operand text as a line holds it: the token cut at its first blank, the rest of
// the line behind the cut, and the LF bytes every loaded text has behind it.
struct Line {
    std::string bytes;
    char* text;

    Line(Context& cx, std::string_view operand) : bytes(std::string(operand) + "\r\n" + std::string(10, '\n')) {
        text = bytes.data();
        char* end = text;
        while (!blank(*end)) ++end;
        cutat(cx, end);
    }
};

struct Classcase {
    const char* text;
    Oc cls;
    std::uint8_t size = 0;
    std::int32_t value = 0;
    bool quick = false;
    bool neg = false;
    bool amp = false;
    const char* imm = "";
    std::uint8_t err = E_NONE;
    const char* bit = nullptr;  // the text Bittext points at; null when there is none
    std::uint8_t varbase = 0;
    std::int32_t varoff = 0;
    std::uint32_t varidx = 0;
    std::uint8_t sizesfx = 0;
};

constexpr std::int32_t MIN32 = std::numeric_limits<std::int32_t>::min();

const Classcase classcases[] = {
    // decimal sizes and the moveq range
    {.text = "127", .cls = OC_IMM, .size = 1, .value = 127, .quick = true, .imm = "#127"},
    {.text = "128", .cls = OC_IMM, .size = 1, .value = 128, .imm = "#128"},
    {.text = "255", .cls = OC_IMM, .size = 1, .value = 255, .imm = "#255"},
    {.text = "256", .cls = OC_IMM, .size = 2, .value = 256, .imm = "#256"},
    {.text = "65535", .cls = OC_IMM, .size = 2, .value = 65535, .imm = "#65535"},
    {.text = "65536", .cls = OC_IMM, .size = 4, .value = 65536, .imm = "#65536"},
    {.text = "0", .cls = OC_IMM, .size = 1, .value = 0, .quick = true, .imm = "#0"},
    {.text = "4294967295", .cls = OC_IMM, .size = 4, .value = -1, .quick = true, .imm = "#-1"},
    {.text = "4294967296", .cls = OC_IMM, .size = 1, .value = 0, .quick = true, .imm = "#0"},
    {.text = "1234567890123456789", .cls = OC_IMM, .size = 4, .value = 2112454933, .imm = "#2112454933"},
    {.text = "12345678901234567890", .cls = OC_IMM, .size = 4, .value = 2112454933, .imm = "#2112454933",
     .err = E_OPERAND},
    // a minus before decimal digits: small ones are negative, larger ones keep their magnitude
    {.text = "-5", .cls = OC_IMM, .size = 1, .value = -5, .quick = true, .neg = true, .imm = "#-5"},
    {.text = "-128", .cls = OC_IMM, .size = 1, .value = -128, .quick = true, .neg = true, .imm = "#-128"},
    {.text = "-129", .cls = OC_IMM, .size = 2, .value = 129, .neg = true, .imm = "#-129"},
    {.text = "-200", .cls = OC_IMM, .size = 2, .value = 200, .neg = true, .imm = "#-200"},
    {.text = "-32768", .cls = OC_IMM, .size = 2, .value = 32768, .neg = true, .imm = "#-32768"},
    {.text = "-32769", .cls = OC_IMM, .size = 4, .value = 32769, .neg = true, .imm = "#-32769"},
    {.text = "-2147483648", .cls = OC_IMM, .size = 4, .value = MIN32, .neg = true, .imm = "#-2147483648"},
    {.text = "#-3", .cls = OC_IMM, .size = 1, .value = -3, .quick = true, .neg = true, .imm = "#-3"},
    // hexadecimal: '#' makes an immediate, a bare '$' an absolute address; digits as written
    {.text = "#$ffffffff", .cls = OC_IMM, .size = 4, .value = -1, .quick = true, .imm = "#$ffffffff"},
    {.text = "$80000000", .cls = OC_IMM, .size = 4, .value = MIN32, .imm = "$80000000"},
    {.text = "$FF", .cls = OC_IMM, .size = 1, .value = 255, .imm = "$FF"},
    // an address written with '$' alone is no quick constant; with '#' it is
    {.text = "$7F", .cls = OC_IMM, .size = 1, .value = 127, .imm = "$7F"},
    {.text = "#$7F", .cls = OC_IMM, .size = 1, .value = 127, .quick = true, .imm = "#$7F"},
    {.text = "#$FF", .cls = OC_IMM, .size = 1, .value = 255, .imm = "#$FF"},
    {.text = "$400", .cls = OC_IMM, .size = 2, .value = 1024, .imm = "$400"},
    {.text = "#$aBc", .cls = OC_IMM, .size = 2, .value = 0xabc, .imm = "#$aBc"},
    // octal, binary and characters all become decimal immediates
    {.text = "@377", .cls = OC_IMM, .size = 1, .value = 255, .imm = "#255"},
    {.text = "%11111111", .cls = OC_IMM, .size = 1, .value = 255, .imm = "#255"},
    {.text = "%1000000000", .cls = OC_IMM, .size = 2, .value = 512, .imm = "#512"},
    {.text = "%102", .cls = OC_IMM, .size = 1, .value = 4, .quick = true, .imm = "#4", .err = E_OPERAND},
    {.text = "@78", .cls = OC_IMM, .size = 1, .value = 7, .quick = true, .imm = "#7", .err = E_OPERAND},
    {.text = "'AB'", .cls = OC_IMM, .size = 2, .value = 16706, .imm = "#16706"},
    {.text = "''", .cls = OC_IMM, .size = 1, .value = 0, .quick = true, .imm = "#0"},
    {.text = "'ABCDE'", .cls = OC_IMM, .size = 4, .value = 1094861636, .imm = "#1094861636"},
    {.text = "#'a'", .cls = OC_IMM, .size = 1, .value = 97, .quick = true, .imm = "#97"},
    // a number with something behind it is illegal, but the constant is complete
    {.text = "12x", .cls = OC_IMM, .size = 1, .value = 12, .quick = true, .imm = "#12", .err = E_OPERAND},
    {.text = "$1g", .cls = OC_IMM, .size = 1, .value = 1, .imm = "$1", .err = E_OPERAND},
    // a minus never goes with '$', '%', a quote or a name
    {.text = "-$10", .cls = OC_MEMORY},
    {.text = "-%1", .cls = OC_MEMORY},
    {.text = "-'a'", .cls = OC_MEMORY},
    {.text = "-x", .cls = OC_MEMORY},
    {.text = "", .cls = OC_MEMORY},
    // displacements and parentheses
    {.text = "12(a6)", .cls = OC_MEMORY, .value = 12},
    {.text = "-8(a6)", .cls = OC_MEMORY, .value = 8, .neg = true},
    {.text = "$10(a0,d1.w)", .cls = OC_MEMORY, .value = 16},
    {.text = "8(pc)", .cls = OC_PCREL, .value = 8},
    {.text = "2(a0,pc)", .cls = OC_PCREL, .value = 2},
    {.text = "(a0)+", .cls = OC_POSTINC},
    {.text = "(a7)+", .cls = OC_POSTINC},
    {.text = "(a0)", .cls = OC_MEMORY},
    {.text = "(a8)+", .cls = OC_MEMORY},
    {.text = "-(a0)", .cls = OC_MEMORY},
    {.text = "-(sp)", .cls = OC_PREDEC},
    {.text = "-(SP)", .cls = OC_PREDEC},
    {.text = "-(Sp)", .cls = OC_MEMORY},
    {.text = "(SP)+", .cls = OC_POSTINC},
    {.text = "(sp)+", .cls = OC_POSTINC},
    {.text = "(sp)", .cls = OC_MEMORY},
    {.text = "($400)", .cls = OC_ABSADDR},
    {.text = "(1024)", .cls = OC_ABSADDR},
    {.text = "(pc)", .cls = OC_PCREL},
    {.text = "(", .cls = OC_MEMORY},
    // '&' marks an address, but not of a number
    {.text = "&5", .cls = OC_IMM, .size = 1, .value = 5, .quick = true, .imm = "#5"},
    {.text = "&$10", .cls = OC_IMM, .size = 1, .value = 16, .imm = "$10"},
    {.text = "&-3", .cls = OC_IMM, .size = 1, .value = -3, .quick = true, .neg = true, .imm = "#-3"},
    {.text = "&'a'", .cls = OC_IMM, .size = 1, .value = 97, .quick = true, .imm = "#97"},
    {.text = "&buf", .cls = OC_VAR, .size = 4, .amp = true, .varbase = 1, .varoff = 8, .varidx = 2},
    {.text = "&table", .cls = OC_DATALABEL, .amp = true},
    {.text = "&start", .cls = OC_SYMBOL, .amp = true},
    // a bit number behind ':'
    {.text = "flags:3", .cls = OC_VAR, .size = 1, .bit = "3", .varbase = 1, .varoff = 6, .varidx = 1},
    {.text = "4(a0):2", .cls = OC_MEMORY, .value = 4, .bit = "2"},
    {.text = "(a0):5", .cls = OC_MEMORY, .bit = "5"},
    {.text = "d0:7", .cls = OC_DREG, .size = 4, .bit = "7"},
    // registers: lower-case a0..a7 and d0..d7, "sp" in any case
    {.text = "d0", .cls = OC_DREG, .size = 4},
    {.text = "d7", .cls = OC_DREG, .size = 4},
    {.text = "a7", .cls = OC_AREG, .size = 4},
    {.text = "sp", .cls = OC_AREG, .size = 4},
    {.text = "SP", .cls = OC_AREG, .size = 4},
    {.text = "Sp", .cls = OC_AREG, .size = 4},
    {.text = "D0", .cls = OC_SYMBOL},
    {.text = "A1", .cls = OC_SYMBOL},
    {.text = "d8", .cls = OC_SYMBOL},
    {.text = "a0x", .cls = OC_SYMBOL},
    {.text = "spx", .cls = OC_SYMBOL},
    // variables: the current function's own first, then the globals
    {.text = "count", .cls = OC_VAR, .size = 2, .varbase = 1, .varoff = 4, .varidx = 0},
    {.text = "count", .cls = OC_VAR, .size = 1, .varbase = 1, .varoff = 4, .varidx = 0, .sizesfx = 1},
    {.text = "buf", .cls = OC_VAR, .size = 2, .varbase = 1, .varoff = 8, .varidx = 2, .sizesfx = 2},
    {.text = "i", .cls = OC_VAR, .size = 2, .varbase = 3, .varoff = 2, .varidx = 1},
    {.text = "both", .cls = OC_VAR, .size = 1, .varbase = 3, .varoff = 3, .varidx = 2},
    {.text = "old", .cls = OC_SYMBOL},
    {.text = "Count", .cls = OC_SYMBOL},
    // labels, equates and other names
    {.text = "table", .cls = OC_DATALABEL},
    {.text = "MAXV", .cls = OC_EQU},
    {.text = "#MAXV", .cls = OC_EQU},
    {.text = "start", .cls = OC_SYMBOL},
    {.text = "_x1", .cls = OC_SYMBOL},
    {.text = ".loc", .cls = OC_SYMBOL},
    {.text = "#start", .cls = OC_EQU},
    {.text = "table+2", .cls = OC_SYMBOL},
    // a '#' name with a plain numeric equate stands for its number
    {.text = "#COUNT", .cls = OC_IMM, .size = 1, .value = 12, .quick = true, .imm = "#12"},
    {.text = "COUNT", .cls = OC_EQU},
    {.text = "#NEGV", .cls = OC_IMM, .size = 1, .value = -5, .quick = true, .neg = true, .imm = "#-5"},
    {.text = "#HEXV", .cls = OC_IMM, .size = 1, .value = 31, .quick = true, .imm = "#$1F"},
    {.text = "#BINV", .cls = OC_IMM, .size = 1, .value = 5, .quick = true, .imm = "#5"},
    {.text = "#UPPER", .cls = OC_EQU},
    {.text = "#BASE2", .cls = OC_EQU},
    {.text = "#NAMEQ", .cls = OC_EQU},
};

TEST(Classify, SlotOfEveryKindOfOperand) {
    for (const Classcase& c : classcases) {
        SCOPED_TRACE(std::string("operand \"") + c.text + "\" size suffix " + std::to_string(c.sizesfx));
        Symbols s;
        Context& cx = s.cx;
        cx.L.Curslot = 1;
        cx.L.Opfound = true;
        cx.L.Sizesfx = c.sizesfx;
        Operand& o = cx.Opnd[1];
        o.imm = "stale";
        o.value = 99;
        o.quick = o.neg = o.amp = true;
        Line line(cx, c.text);
        EXPECT_EQ(classify(cx, line.text), c.cls);
        EXPECT_EQ(o.size, c.size);
        EXPECT_EQ(o.value, c.value);
        EXPECT_EQ(o.quick, c.quick);
        EXPECT_EQ(o.neg, c.neg);
        EXPECT_EQ(o.amp, c.amp);
        EXPECT_EQ(o.imm, c.imm);
        EXPECT_EQ(cx.L.Errcode, c.err);
        if (c.bit)
            EXPECT_STREQ(cx.L.Bittext, c.bit);
        else
            EXPECT_EQ(cx.L.Bittext, nullptr);
        if (c.cls == OC_VAR) {
            EXPECT_EQ(o.varbase, c.varbase);
            EXPECT_EQ(o.varoff, c.varoff);
            EXPECT_EQ(o.varidx, c.varidx);
        }
        EXPECT_TRUE(cx.pool.Cbuf.empty());
        EXPECT_EQ(s.os.console, "");
    }
}

// The end the scanner knows, given for a text without ':', '(' or ')', classifies it
// as the scan for its end does.
TEST(Classify, KnownEndClassifiesAsTheScan) {
    for (const Classcase& c : classcases) {
        if (std::string_view(c.text).find_first_of(":()") != std::string_view::npos) continue;
        SCOPED_TRACE(std::string("operand \"") + c.text + "\"");
        Symbols s;
        Context& cx = s.cx;
        cx.L.Curslot = 1;
        cx.L.Opfound = true;
        cx.L.Sizesfx = c.sizesfx;
        Line line(cx, c.text);
        EXPECT_EQ(classify(cx, line.text, line.text + std::strlen(line.text)), c.cls);
        const Operand& o = cx.Opnd[1];
        EXPECT_EQ(o.size, c.size);
        EXPECT_EQ(o.value, c.value);
        EXPECT_EQ(o.imm, c.imm);
        EXPECT_EQ(cx.L.Errcode, c.err);
        if (c.cls == OC_VAR) {
            EXPECT_EQ(o.varoff, c.varoff);
        }
    }
}

// The ':' is cut for the classification and comes back with the line's other cuts.
TEST(Classify, BitNumberCutIsPutBack) {
    Symbols s;
    Line line(s.cx, "4(a0):2");
    EXPECT_EQ(classify(s.cx, line.text), OC_MEMORY);
    EXPECT_STREQ(line.text, "4(a0)");
    restorecuts(s.cx);
    EXPECT_EQ(line.bytes.substr(0, 9), "4(a0):2\r\n");
}

// Classification never translates a call: a name in parentheses is an operand of
// its own there, pc-relative where a pc element names it.
TEST(Classify, ParenthesizedNameIsAnOperand) {
    struct Callcase {
        const char* text;
        int slot;
        bool opfound;
        Oc cls;
    };
    const Callcase cases[] = {
        {"label(pc)", 2, true, OC_PCREL},      // a bit number
        {"label(pc)", 3, true, OC_PCREL},      // a call argument
        {"label(pc)", 1, false, OC_PCREL},     // slot 1 of no operator statement
        {"label+2(pc)", 0, false, OC_PCREL},   // no call form: '+' before the '('
        {"x.w(pc)", 1, true, OC_PCREL},        // no call form: '.' before the '('
        {"label(a0)", 2, true, OC_MEMORY},
        {"label(a0,pc)", 3, true, OC_PCREL},
        {"label(PC)", 2, true, OC_PCREL},
        {"label(Pc)", 2, true, OC_MEMORY},
        {"label(pc)", 0, false, OC_PCREL},     // where the main loop would translate a call
        {"label(pc)", 1, true, OC_PCREL},
    };
    for (const Callcase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in slot " + std::to_string(c.slot));
        Symbols s;
        Line line(s.cx, c.text);
        s.cx.L.Curslot = c.slot;
        s.cx.L.Opfound = c.opfound;
        EXPECT_EQ(classify(s.cx, line.text), c.cls);
        EXPECT_EQ(s.cx.Opnd[static_cast<std::size_t>(c.slot)].value, 0);
        EXPECT_EQ(s.cx.L.Errcode, E_NONE);
        EXPECT_TRUE(s.cx.out.Obuf.empty());
    }
}

// The name of the function an operand text calls, or none.
TEST(Classify, CallName) {
    const std::pair<const char*, const char*> cases[] = {
        {"fill(x)", "fill(x)"},   {"label(pc)", "label(pc)"}, {"f()", "f()"},     {"_f(1)", "_f(1)"},
        {"#f(x)", "f(x)"},        {"&f(x)", "f(x)"},          {"#&f(x)", "f(x)"}, {"&#f(x)", nullptr},
        {"label+2(pc)", nullptr}, {"x.w(a0)", nullptr},       {".f(x)", nullptr}, {"f:3(x)", nullptr},
        {"d0", nullptr},          {"12(a6)", nullptr},        {"(a0)+", nullptr}, {"a+b", nullptr},
        {"", nullptr},            {"f", nullptr},
    };
    for (const auto& [text, name] : cases) {
        SCOPED_TRACE(text);
        std::string t = text;
        const Callword got = callname(t.data());
        if (name) {
            EXPECT_STREQ(got.name, name);
            EXPECT_EQ(got.open, t.data() + t.find('('));  // the name's own '('
        } else {
            EXPECT_EQ(got.name, nullptr);
        }
    }
}

TEST(Classify, PcElementInParentheses) {
    const std::pair<const char*, bool> cases[] = {
        {"(pc)", true},         {"(PC)", true},          {"(Pc)", false},         {"(pC)", false},
        {"(a0,pc)", true},      {"(d0.w,PC)", true},     {"(8,pc)", true},        {"($10pc)", true},
        {"((pc))", true},       {"(pcx)", true},         {"(apc)", false},        {"(xpc,a0)", false},
        {"(a0),pc", false},     {"(a0)", false},         {"(", false},            {"(a0,d0.l)", false},
    };
    for (const auto& [text, pc] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ispcrel(text), pc);
    }
}

// A string operand of a statement enters the pool; a call argument was pooled by
// the call translation already; a literal that a blank cut is refused.
TEST(Classify, StringOperand) {
    struct Strcase {
        const char* line;  // the token ends at the first blank
        bool incall;
        std::uint8_t err;
        std::size_t pooled;
    };
    const Strcase cases[] = {
        {"\"text\"", false, E_NONE, 1},
        {"\"it\\'s\"", false, E_NONE, 1},
        {"\"text\"", true, E_NONE, 0},
        {"\"a b\"", false, E_OPERAND, 0},
        {"\"a b\" ; note", false, E_OPERAND, 0},
        {"\"abc", false, E_STRING, 0},
        {"\"abc def", false, E_STRING, 0},
        {"\"ab\"c", false, E_OPERAND, 0},
    };
    for (const Strcase& c : cases) {
        SCOPED_TRACE(c.line);
        Symbols s;
        s.cx.L.Curslot = 1;
        s.cx.L.Incall = c.incall;
        s.cx.pool.Strno = 7;
        Line line(s.cx, c.line);
        EXPECT_EQ(classify(s.cx, line.text), OC_STRING);
        EXPECT_EQ(s.cx.L.Errcode, c.err);
        EXPECT_EQ(s.cx.pool.Cbuf.size(), c.pooled);
        if (c.pooled) {
            EXPECT_EQ(s.cx.pool.Strno, 0);
        }
    }
}

// The same text twice is one pool entry; another text is the next one.
TEST(Classify, StringsSharePoolEntries) {
    Symbols s;
    s.cx.L.Curslot = 1;
    const char* texts[] = {"\"one\"", "\"two\"", "\"one\""};
    const std::int64_t numbers[] = {0, 1, 0};
    for (int k = 0; k < 3; ++k) {
        Line line(s.cx, texts[k]);
        EXPECT_EQ(classify(s.cx, line.text), OC_STRING);
        EXPECT_EQ(s.cx.pool.Strno, numbers[k]);
    }
    ASSERT_EQ(s.cx.pool.Cbuf.size(), 2u);
    EXPECT_EQ(s.cx.pool.Cbuf[0], "'one',0");
    EXPECT_EQ(s.cx.pool.Cbuf[1], "'two',0");
}

// classinto stores the class into the slot it fills and leaves the others alone.
TEST(Classify, IntoSlot) {
    Symbols s;
    Line left(s.cx, "count");
    Line right(s.cx, "-(sp)");
    classinto(s.cx, 0, left.text);
    classinto(s.cx, 1, right.text);
    EXPECT_EQ(s.cx.Opnd[0].cls, OC_VAR);
    EXPECT_EQ(s.cx.Opnd[0].size, 2);
    EXPECT_EQ(s.cx.Opnd[1].cls, OC_PREDEC);
    EXPECT_EQ(s.cx.Opnd[2].cls, OC_IMM);
    EXPECT_EQ(s.cx.L.Curslot, 1);
}

}  // namespace
}  // namespace tavik
