// The machinery every statement generator shares: the required operand forms, the
// operation-size rule, the operand writer with its size suffixes and operand texts,
// the output names of frame variables and the rewriting of '&' operands.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "codegen/codegen.h"
#include "support.h"

#include "context/context.h"
#include "context/tables.h"
#include "decl/decl.h"
#include "driver/driver.h"
#include "platform/platform.h"

namespace tavik {
namespace {

// The real platform with the console kept, so nothing reaches the terminal.
using Quietos = test::Fakeos;

// Sets just the class and the size; the other fields keep the defaults of Operand, so a test that
// needs an index, a flag or a text has to add it. Size 0 stands for an operand that has no size of
// its own, as memory does in the tables below.
Operand of(Oc cls, std::uint8_t size = 0) {
    Operand o;
    o.cls = cls;
    o.size = size;
    return o;
}

// A constant as classification leaves it.
Operand k(std::int32_t value, bool quick, bool neg = false, const char* imm = "") {
    // The size is 1 whatever the value, so a constant must not decide the size of an instruction:
    // with a data register of size 4 as destination and this as source, the size rule still has to
    // give 4.
    Operand o = of(OC_IMM, 1);
    o.value = value;
    // The caller states quick and neg; neither is worked out from the value. That lets a case hold
    // the value -1 without a minus, as a '$' constant has it, next to the value -1 with one.
    o.quick = quick;
    o.neg = neg;
    o.imm = imm;
    return o;
}

// Carries no value, so a numeric form can accept it by its class alone and has no range to test.
Operand eq() { return of(OC_EQU); }

// ---- opsize ----

struct Sizecase {
    const char* note;
    Sr rule;
    // Size given by a suffix in the statement, 0 where there is none.
    std::uint8_t sfx;
    // Slot 0 is the destination and slot 1 the source, the order in which the statement names them
    // and the reverse of the order in the written instruction.
    Oc c0;
    std::uint8_t s0;
    Oc c1;
    std::uint8_t s1;
    // Size in bytes, with two results that are no size: -1 where neither suffix nor operands give
    // one, and 0 where the rule does not allow a byte with these operands.
    std::int8_t want;
};

// A fixed rule beats the suffix (SR_LONG with suffix 1 gives 4), and a suffix beats the operands
// (suffix 1 over two registers of size 4 gives 1). Without either, two variables of 4 and 2 give
// 2, a variable as source decides over a register, and a constant as source is passed over. The
// rules differ in where they refuse a byte: SR_ADDR in all its cases here, SR_QUICK when slot 0 is
// an address register, SR_CMPREG when slot 1 is.
const Sizecase sizecases[] = {
    {"long rule", SR_LONG, 0, OC_MEMORY, 0, OC_MEMORY, 0, 4},
    {"long rule over a byte suffix", SR_LONG, 1, OC_DREG, 4, OC_IMM, 1, 4},
    {"word rule", SR_WORD, 0, OC_DREG, 4, OC_IMM, 1, 2},
    {"byte rule with an address register", SR_BYTE, 0, OC_AREG, 4, OC_AREG, 4, 1},
    {"no size at all", SR_OPERAND, 0, OC_MEMORY, 0, OC_MEMORY, 0, -1},
    {"no size at all under a checking rule", SR_QUICK, 0, OC_MEMORY, 0, OC_PREDEC, 0, -1},
    {"suffix where the operands have none", SR_OPERAND, 2, OC_MEMORY, 0, OC_MEMORY, 0, 2},
    {"suffix over the operands' sizes", SR_OPERAND, 1, OC_DREG, 4, OC_DREG, 4, 1},
    {"destination without a size", SR_OPERAND, 0, OC_MEMORY, 0, OC_DREG, 4, 4},
    {"source without a size", SR_OPERAND, 0, OC_DREG, 4, OC_MEMORY, 0, 4},
    {"two variables, the smaller", SR_OPERAND, 0, OC_VAR, 4, OC_VAR, 2, 2},
    {"two variables, the smaller first", SR_OPERAND, 0, OC_VAR, 1, OC_VAR, 4, 1},
    {"two data labels, the smaller", SR_OPERAND, 0, OC_DATALABEL, 4, OC_DATALABEL, 1, 1},
    {"variable source decides", SR_OPERAND, 0, OC_DREG, 4, OC_VAR, 2, 2},
    {"data label source decides", SR_OPERAND, 0, OC_AREG, 4, OC_DATALABEL, 2, 2},
    {"variable destination, register source", SR_OPERAND, 0, OC_VAR, 2, OC_DREG, 4, 2},
    {"constant source: the destination decides", SR_OPERAND, 0, OC_DREG, 4, OC_IMM, 1, 4},
    {"byte and an address register, any size allowed", SR_OPERAND, 1, OC_AREG, 4, OC_AREG, 4, 1},
    {"address rule, byte", SR_ADDR, 0, OC_VAR, 1, OC_DREG, 4, 0},
    {"address rule, byte by suffix", SR_ADDR, 1, OC_AREG, 4, OC_DREG, 4, 0},
    {"address rule, word", SR_ADDR, 0, OC_AREG, 4, OC_VAR, 2, 2},
    {"address rule, long", SR_ADDR, 0, OC_AREG, 4, OC_IMM, 1, 4},
    {"quick rule, byte into an address register", SR_QUICK, 1, OC_AREG, 4, OC_DREG, 4, 0},
    {"quick rule, byte into a data register", SR_QUICK, 1, OC_DREG, 4, OC_IMM, 1, 1},
    {"quick rule, byte from an address register", SR_QUICK, 1, OC_DREG, 4, OC_AREG, 4, 1},
    {"quick rule, byte memory", SR_QUICK, 0, OC_MEMORY, 0, OC_IMM, 1, 1},
    {"compare rule, byte against an address register", SR_CMPREG, 1, OC_DREG, 4, OC_AREG, 4, 0},
    {"compare rule, byte in an address register slot 0", SR_CMPREG, 1, OC_AREG, 4, OC_DREG, 4, 1},
    {"compare rule, word", SR_CMPREG, 2, OC_DREG, 4, OC_AREG, 4, 2},
};

// Runs the two steps as one: operandsize reads the classes and sizes of the slots, and opsize puts
// the rule and the suffix from cx.L on top of its result. All four inputs must therefore be in the
// context before the call.
TEST(Opsize, SizeRules) {
    for (const Sizecase& c : sizecases) {
        SCOPED_TRACE(c.note);
        Quietos os;
        Context cx(os);
        cx.L.Sizerule = c.rule;
        cx.L.Sizesfx = c.sfx;
        cx.Opnd[0] = of(c.c0, c.s0);
        cx.Opnd[1] = of(c.c1, c.s1);
        EXPECT_EQ(opsize(cx, operandsize(cx)), c.want);
    }
}

// ---- checkforms ----

struct Formcase {
    // The form asked of the slot; it is kept apart from the operand because the test writes it
    // into the slot after the operand is copied there.
    Rf form;
    Operand o;
    bool pass;
};

// Only slot 0 is filled. A case that expects true therefore also relies on the other checked slots
// passing as a new Context leaves them.
TEST(Checkforms, RequiredForms) {
    // The numeric forms are tried at their limits and one step beyond: RF_Q8 takes 1 and 8 but not
    // 0 or 9, RF_BIT32 takes 0 and 31 but not 32, RF_SHIFT takes 1 and 31 but not 0 or 32. RF_AREG
    // also lets a postincrement operand through, which RF_DREG does not.
    const Formcase cases[] = {
        {RF_NONE, k(0, true, false, "#0"), true},
        {RF_NONE, of(OC_PCREL), true},
        {RF_DATALT, of(OC_DREG, 4), true},
        {RF_DATALT, of(OC_VAR, 2), true},
        {RF_DATALT, of(OC_POSTINC), true},
        {RF_DATALT, of(OC_PREDEC), true},
        {RF_DATALT, of(OC_AREG, 4), false},
        {RF_DATALT, of(OC_PCREL), false},
        {RF_DATALT, k(5, true), false},
        {RF_ALT, of(OC_AREG, 4), true},
        {RF_ALT, of(OC_MEMORY), true},
        {RF_ALT, of(OC_PCREL), false},
        {RF_ALT, k(5, true), false},
        {RF_MEMALT, of(OC_MEMORY), true},
        {RF_MEMALT, of(OC_VAR, 4), true},
        {RF_MEMALT, of(OC_AREG, 4), false},
        {RF_MEMALT, of(OC_DREG, 4), false},
        {RF_MEMALT, of(OC_PCREL), false},
        {RF_MEMALT, k(5, true), false},
        {RF_DATA, k(5, true), true},
        {RF_DATA, of(OC_PCREL), true},
        {RF_DATA, of(OC_AREG, 4), false},
        {RF_ANY, of(OC_PCREL), true},
        {RF_ANY, of(OC_AREG, 4), true},
        {RF_AREG, of(OC_AREG, 4), true},
        {RF_AREG, of(OC_POSTINC), true},
        {RF_AREG, of(OC_DREG, 4), false},
        {RF_AREG, of(OC_MEMORY), false},
        {RF_DREG, of(OC_DREG, 4), true},
        {RF_DREG, of(OC_POSTINC), false},  // every instruction it guards needs a data register
        {RF_DREG, of(OC_AREG, 4), false},
        {RF_POSTINC, of(OC_POSTINC), true},
        {RF_POSTINC, of(OC_MEMORY), false},
        {RF_POSTINC, of(OC_PREDEC), false},
        {RF_MOVEQ, eq(), true},
        {RF_MOVEQ, k(127, true), true},
        {RF_MOVEQ, k(-128, true, true), true},
        {RF_MOVEQ, k(128, false), false},
        {RF_MOVEQ, of(OC_DREG, 4), false},
        {RF_IMM, eq(), true},
        {RF_IMM, k(65536, false), true},
        {RF_IMM, k(200, false, true), true},
        {RF_IMM, of(OC_SYMBOL), false},
        {RF_IMM, of(OC_DREG, 4), false},
        {RF_Q8, k(0, true), false},
        {RF_Q8, k(1, true), true},
        {RF_Q8, k(8, true), true},
        {RF_Q8, k(9, true), false},
        {RF_Q8, eq(), true},
        {RF_Q8, of(OC_DREG, 4), false},
        {RF_ONE, k(1, true), true},
        {RF_ONE, k(0, true), false},
        {RF_ONE, k(2, true), false},
        {RF_ONE, eq(), true},
        {RF_BIT32, k(0, true), true},
        {RF_BIT32, k(31, true), true},
        {RF_BIT32, k(32, true), false},
        {RF_BIT32, k(-1, true), true},  // a '$' constant read as negative has no minus
        {RF_BIT32, eq(), true},
        {RF_BIT32, of(OC_DREG, 4), false},
        {RF_BIT8, k(7, true), true},
        {RF_BIT8, k(8, true), false},
        {RF_BIT8, eq(), true},
        {RF_SHIFT, k(0, true), false},
        {RF_SHIFT, k(1, true), true},
        {RF_SHIFT, k(31, true), true},
        {RF_SHIFT, k(32, true), false},
        {RF_SHIFT, eq(), true},
        {RF_SHIFT, of(OC_AREG, 4), false},
        // A '$' constant without '#' is an address: no numeric form takes it, whatever its value.
        {RF_IMM, k(255, false, false, "$ff"), false},
        {RF_IMM, k(255, false, false, "#$ff"), true},
        {RF_MOVEQ, k(1, true, false, "$1"), false},
        {RF_Q8, k(1, true, false, "$1"), false},
        // An equate is a number to the numeric forms and an operand like any other to the rest.
        {RF_DATALT, eq(), true},
        {RF_MEMALT, eq(), true},
        {RF_DREG, eq(), false},
        {RF_AREG, eq(), false},
    };
    for (const Formcase& c : cases) {
        // The cases have no names, so the trace gives the numbers of form and class, to be looked
        // up in their enumerations, and the value.
        SCOPED_TRACE("form " + std::to_string(c.form) + ", class " + std::to_string(c.o.cls) + ", value " +
                     std::to_string(c.o.value));
        Quietos os;
        Context cx(os);
        cx.Opnd[0] = c.o;
        // Has to come after the copy above, which overwrites the whole slot, its form included.
        cx.Opnd[0].form = c.form;
        EXPECT_EQ(checkforms(cx), c.pass);
    }
}

// A constant written with a minus passes a numeric form only where any constant may stand.
TEST(Checkforms, MinusFailsEveryNumericRange) {
    // The first two are quick and the third is not, so that RF_MOVEQ is seen both taking and
    // refusing a constant with a minus.
    const Operand minus[] = {k(-1, true, true, "#-1"), k(-7, true, true, "#-7"), k(200, false, true, "#-200")};
    // The forms with a range refuse a minus even where the bare value would pass: RF_BIT32 takes
    // the value -1 without neg in the table above, and must refuse it here.
    const Rf forms[] = {RF_MOVEQ, RF_IMM, RF_Q8, RF_ONE, RF_BIT32, RF_BIT8, RF_SHIFT};
    for (const Operand& o : minus) {
        for (Rf f : forms) {
            SCOPED_TRACE(o.imm + " in form " + std::to_string(f));
            Quietos os;
            Context cx(os);
            // Slot 1 is used here, where the table above uses slot 0, so the numeric forms are
            // seen to work in the source position too.
            cx.Opnd[1] = o;
            cx.Opnd[1].form = f;
            // Of the 21 pairs five pass: RF_IMM with all three constants, and RF_MOVEQ with -1 and
            // -7. The constant -200 is not quick, so RF_MOVEQ refuses it.
            const bool anyconst = f == RF_IMM || (f == RF_MOVEQ && o.quick);
            EXPECT_EQ(checkforms(cx), anyconst);
        }
    }
}

// Every one of the three slots is checked; the first failure decides.
TEST(Checkforms, EachSlotCounts) {
    // One round for each slot that is made to fail, and a last one with the failure in slot 3,
    // where the check must not look.
    for (std::size_t bad = 0; bad < 4; ++bad) {
        SCOPED_TRACE("failing slot " + std::to_string(bad));
        Quietos os;
        Context cx(os);
        for (std::size_t s = 0; s < 4; ++s) {
            cx.Opnd[s] = of(OC_AREG, 4);
            // All slots hold an address register, so RF_AREG passes and RF_DREG fails. The form
            // alone makes the difference between the slots.
            cx.Opnd[s].form = s == bad ? RF_DREG : RF_AREG;
        }
        EXPECT_EQ(checkforms(cx), bad == 3);  // slot 3 is no statement operand
    }
}

// ---- putoperands ----

// Variables of the a5 area and of the frame of function 1.
struct Writer {
    // Must stay declared before cx: members are initialised in the order of their declaration, and
    // cx is built from os.
    Quietos os;
    Context cx{os};

    // The order of the calls fixes the index of each variable, and the cases name variables by
    // that index. A new variable belongs behind the others of its area, or the numbers in the
    // var() calls no longer fit.
    Writer() {
        const auto global = [&](const char* name, std::uint8_t size, std::int32_t offset) {
            test::addglobal(cx, name, size, offset);
        };
        global("lng", 4, 12);  // 0
        global("wrd", 2, 16);  // 1
        global("byt", 1, 18);  // 2
        // Bears the same name as a frame variable below, to show that the suffix "_X" goes to
        // frame names and not to names of the a5 area.
        global("cnt", 4, 20);  // 3
        cx.fn.Funcno = 0;
        // Makes "cnt" a name that an earlier function has declared, which is why the "cnt" of
        // function 1 is written as cnt_X1.
        addlocal(cx, "cnt", 2, 2);  // 0
        cx.fn.Funcno = 1;
        // Function 1 stays the current one from here on, so names that are renamed in the cases
        // end in "_X1".
        addlocal(cx, "cnt", 4, 8);  // 1
        addlocal(cx, "tmp", 4, 8);  // 2
        // The same offset 8 as "tmp", but a parameter lies above a6 and a local below it. The low
        // byte of the long "tmp" is at -8 + 3 = -5(a6), that of "par" at 8 + 3 = 11(a6).
        addlocal(cx, "par", 4, 8).param = true;  // 3
        cx.lab.Dlbuf.add("table");
        cx.lab.Eqbuf.add("MAXV");
    }
};

// An a5 variable or a frame variable as classification finds it.
Operand var(Vb base, std::uint32_t idx, std::int32_t off, std::uint8_t size) {
    // The index and the offset must agree with what Writer entered, while the size may be smaller
    // than the declared one. The case of a long written as a byte passes size 1 for "lng" and
    // still expects 12 + 4 - 1 = 15, so the width 4 cannot come from the operand.
    Operand o = of(OC_VAR, size);
    o.varbase = base;
    o.varidx = idx;
    o.varoff = off;
    return o;
}
// Sets the flag only. The text given beside the operand must still begin with its '&'.
Operand amp(Oc cls) {
    Operand o = of(cls);
    o.amp = true;
    return o;
}

// Input and expected text of one instruction. l and t0 are the destination, r and t1 the source,
// so a case reads in the order of the statement while the wanted text has the source first. The
// defaults describe a plain instruction outside a call, with no cached variable and no bit number.
struct Putcase {
    const char* note;
    const char* mnem;
    // Here -1 means that no suffix is written. The size is not always the one that shows: a word
    // variable pushed with size 4 comes out as move.w.
    std::int8_t opsize;
    Operand l;
    const char* t0;
    Operand r = of(OC_IMM);
    // Stays null where the instruction has no source operand, as with tst and clr.
    const char* t1 = nullptr;
    const char* want = "";
    bool oneop = false;
    // The destination is given but not written, as for pea, whose push to -(sp) is part of the
    // instruction itself.
    bool srconly = false;
    // Asks for the word suffix, which takes effect only if the destination is an address register:
    // addq.w for a0, but addq.l for d0.
    bool addrword = false;
    bool incall = false;
    bool count = false;  // "#1," of ++ and --
    bool reads = false;  // a comparison only reads its destination
    // Put directly behind the text of a constant source, so "$400" with ".w" becomes "$400.w".
    const char* immsfx = "";
    // 0 switches the cached variable off even if d7var names it. With another number, a source of
    // that name is written as d7, and so is a destination that is only read; a destination that is
    // written must stay the variable, or its new value would not reach memory.
    std::uint8_t d7age = 0;
    const char* d7var = "";
    Operand bit = of(OC_IMM);
    const char* t2 = nullptr;  // the bit number
};

TEST(Putoperands, InstructionText) {
    // Each repeats the index, offset and size that Writer gives the variable of the same name.
    const Operand lng = var(VB_A5, 0, 12, 4), wrd = var(VB_A5, 1, 16, 2), byt = var(VB_A5, 2, 18, 1);
    // A variable read narrower than it was declared is addressed at its low-order end, and then
    // the offset takes the place of the name. With "lng" at 12 and 4 bytes long, a byte is at 12 +
    // 4 - 1 = 15 and a word at 12 + 4 - 2 = 14. At its full size it keeps its name, as in lng(a5).
    const Putcase cases[] = {
        // mnemonic, suffix and separator
        {.note = "one tab behind five characters", .mnem = "tst", .opsize = 4, .l = of(OC_DREG, 4), .t0 = "d0",
         .want = "tst.l\td0", .oneop = true},
        {.note = "source before destination", .mnem = "move", .opsize = 4, .l = of(OC_MEMORY), .t0 = "(a0)",
         .r = of(OC_DREG, 4), .t1 = "d1", .want = "move.l\td1,(a0)"},
        {.note = "word", .mnem = "add", .opsize = 2, .l = of(OC_DREG, 4), .t0 = "d2", .r = of(OC_DREG, 4),
         .t1 = "d3", .want = "add.w\td3,d2"},
        {.note = "byte", .mnem = "or", .opsize = 1, .l = of(OC_DREG, 4), .t0 = "d2", .r = of(OC_DREG, 4),
         .t1 = "d3", .want = "or.b\td3,d2"},
        {.note = "no suffix without a size", .mnem = "and", .opsize = -1, .l = of(OC_DREG, 4), .t0 = "d2",
         .r = of(OC_DREG, 4), .t1 = "d3", .want = "and\t\td3,d2"},
        {.note = "moveq takes no suffix", .mnem = "moveq", .opsize = 4, .l = of(OC_DREG, 4), .t0 = "d0",
         .r = k(5, true, false, "#5"), .t1 = "5", .want = "moveq\t#5,d0"},
        {.note = "lea takes no suffix and two tabs", .mnem = "lea", .opsize = 4, .l = of(OC_AREG, 4), .t0 = "a0",
         .r = of(OC_DATALABEL), .t1 = "table", .want = "lea\t\ttable(pc),a0"},
        {.note = "pea drops the '#'", .mnem = "pea", .opsize = 4, .l = of(OC_PREDEC), .t0 = "-(sp)",
         .r = k(1000, false, false, "#1000"), .t1 = "1000", .want = "pea\t\t1000", .srconly = true},
        {.note = "lea keeps a bare '$' and writes the short suffix", .mnem = "lea", .opsize = 4,
         .l = of(OC_AREG, 4), .t0 = "a1", .r = k(1024, false, false, "$400"), .t1 = "$400",
         .want = "lea\t\t$400.w,a1", .immsfx = ".w"},
        {.note = "a word add into an address register", .mnem = "addq", .opsize = 4, .l = of(OC_AREG, 4),
         .t0 = "a0", .want = "addq.w\t#1,a0", .oneop = true, .addrword = true, .count = true},
        {.note = "the word form is for address registers only", .mnem = "addq", .opsize = 4,
         .l = of(OC_DREG, 4), .t0 = "d0", .want = "addq.l\t#1,d0", .oneop = true, .addrword = true,
         .count = true},
        {.note = "a decrement", .mnem = "subq", .opsize = 2, .l = wrd, .t0 = "wrd", .want = "subq.w\t#1,wrd(a5)",
         .oneop = true, .count = true},
        {.note = "one operand without a count", .mnem = "clr", .opsize = 2, .l = wrd, .t0 = "wrd",
         .want = "clr.w\twrd(a5)", .oneop = true},
        {.note = "a bit number before the tested operand", .mnem = "btst", .opsize = 1, .l = byt, .t0 = "byt",
         .r = k(0, true, false, "#0"), .t1 = "0", .want = "btst.b\t#3,byt(a5)",
         .bit = k(3, true, false, "#3"), .t2 = "3"},
        // pushes of narrower variables
        {.note = "a word variable pushed", .mnem = "move", .opsize = 4, .l = of(OC_PREDEC), .t0 = "-(sp)",
         .r = wrd, .t1 = "wrd", .want = "move.w\twrd(a5),-(sp)"},
        {.note = "a byte variable pushed", .mnem = "move", .opsize = 4, .l = of(OC_PREDEC), .t0 = "-(sp)",
         .r = byt, .t1 = "byt", .want = "move.b\tbyt(a5),-(sp)"},
        // the low-order end of a variable accessed narrower (big-endian)
        {.note = "a long read as a byte", .mnem = "move", .opsize = 1, .l = of(OC_DREG, 4), .t0 = "d0", .r = lng,
         .t1 = "lng", .want = "move.b\t15(a5),d0"},
        {.note = "a long read as a word", .mnem = "move", .opsize = 2, .l = of(OC_DREG, 4), .t0 = "d0", .r = lng,
         .t1 = "lng", .want = "move.w\t14(a5),d0"},
        {.note = "a long written as a byte", .mnem = "move", .opsize = 1, .l = var(VB_A5, 0, 12, 1), .t0 = "lng",
         .r = of(OC_DREG, 4), .t1 = "d1", .want = "move.b\td1,15(a5)"},
        {.note = "a frame long read as a byte", .mnem = "move", .opsize = 1, .l = of(OC_DREG, 4), .t0 = "d0",
         .r = var(VB_A6, 2, 8, 4), .t1 = "tmp", .want = "move.b\t-5(a6),d0"},
        {.note = "a long parameter read as a byte", .mnem = "move", .opsize = 1, .l = of(OC_DREG, 4), .t0 = "d0",
         .r = var(VB_A6, 3, 8, 4), .t1 = "par", .want = "move.b\t11(a6),d0"},
        {.note = "a word read whole at its size", .mnem = "move", .opsize = 2, .l = of(OC_DREG, 4), .t0 = "d0",
         .r = wrd, .t1 = "wrd", .want = "move.w\twrd(a5),d0"},
        // variable names
        {.note = "a frame variable another function declared too", .mnem = "move", .opsize = 4,
         .l = var(VB_A6, 1, 8, 4), .t0 = "cnt", .r = of(OC_DREG, 4), .t1 = "d0", .want = "move.l\td0,cnt_X1(a6)"},
        {.note = "an a5 variable keeps its name", .mnem = "move", .opsize = 4, .l = var(VB_A5, 3, 20, 4), .t0 = "cnt",
         .r = of(OC_DREG, 4), .t1 = "d0", .want = "move.l\td0,cnt(a5)"},
        {.note = "a frame variable of this function only", .mnem = "move", .opsize = 4, .l = var(VB_A6, 2, 8, 4),
         .t0 = "tmp", .r = of(OC_DREG, 4), .t1 = "d0", .want = "move.l\td0,tmp(a6)"},
        // a text that is not the variable's name is written as a frame name of that text
        {.note = "a frame variable written behind a '#'", .mnem = "move", .opsize = 4, .l = var(VB_A6, 1, 8, 4),
         .t0 = "#cnt", .r = of(OC_DREG, 4), .t1 = "d0", .want = "move.l\td0,#cnt(a6)"},
        {.note = "a frame variable's text with a rest behind its name", .mnem = "move", .opsize = 4,
         .l = var(VB_A6, 1, 8, 4), .t0 = "cnt)", .r = of(OC_DREG, 4), .t1 = "d0", .want = "move.l\td0,cnt)(a6)"},
        // the variable held in d7
        {.note = "a source held in d7", .mnem = "add", .opsize = 4, .l = of(OC_DREG, 4), .t0 = "d0", .r = lng,
         .t1 = "lng", .want = "add.l\td7,d0", .d7age = 2, .d7var = "lng"},
        {.note = "a written destination is the variable", .mnem = "add", .opsize = 4, .l = lng, .t0 = "lng",
         .r = of(OC_DREG, 4), .t1 = "d0", .want = "add.l\td0,lng(a5)", .d7age = 2, .d7var = "lng"},
        {.note = "a compared destination is only read", .mnem = "cmp", .opsize = 4, .l = lng, .t0 = "lng",
         .r = of(OC_DREG, 4), .t1 = "d0", .want = "cmp.l\td0,d7", .reads = true, .d7age = 3, .d7var = "lng"},
        {.note = "the cache is off", .mnem = "add", .opsize = 4, .l = of(OC_DREG, 4), .t0 = "d0", .r = lng,
         .t1 = "lng", .want = "add.l\tlng(a5),d0", .d7var = "lng"},
        {.note = "d7 holds another variable", .mnem = "add", .opsize = 4, .l = of(OC_DREG, 4), .t0 = "d0",
         .r = lng, .t1 = "lng", .want = "add.l\tlng(a5),d0", .d7age = 1, .d7var = "wrd"},
        // string constants
        {.note = "a string into a data register", .mnem = "move", .opsize = 4, .l = of(OC_DREG, 4), .t0 = "d0",
         .r = of(OC_STRING), .t1 = "\"s\"", .want = "move.l\t#_c3,d0"},
        {.note = "a string into a variable", .mnem = "move", .opsize = 4, .l = lng, .t0 = "lng",
         .r = of(OC_STRING), .t1 = "\"s\"", .want = "move.l\t_c3(pc),lng(a5)"},
        {.note = "a string into an address register", .mnem = "lea", .opsize = 4, .l = of(OC_AREG, 4), .t0 = "a0",
         .r = of(OC_STRING), .t1 = "\"s\"", .want = "lea\t\t_c3(pc),a0"},
        {.note = "a string during call translation", .mnem = "move", .opsize = 4, .l = of(OC_DREG, 4), .t0 = "d0",
         .r = of(OC_STRING), .t1 = "\"s\"", .want = "move.l\t_c3(pc),d0", .incall = true},
        // other classes
        {.note = "an absolute address in parentheses", .mnem = "move", .opsize = 2, .l = of(OC_DREG, 4),
         .t0 = "d0", .r = of(OC_ABSADDR), .t1 = "($400)", .want = "move.w\t$400,d0"},
        {.note = "a code label", .mnem = "move", .opsize = 4, .l = of(OC_DREG, 4), .t0 = "d0",
         .r = of(OC_SYMBOL), .t1 = "start", .want = "move.l\tstart(pc),d0"},
        {.note = "an equate as written", .mnem = "move", .opsize = 2, .l = of(OC_DREG, 4), .t0 = "d0",
         .r = of(OC_EQU), .t1 = "#MAXV", .want = "move.w\t#MAXV,d0"},
        {.note = "memory as written", .mnem = "move", .opsize = 4, .l = of(OC_POSTINC), .t0 = "(a1)+",
         .r = of(OC_MEMORY), .t1 = "8(a0,d1.w)", .want = "move.l\t8(a0,d1.w),(a1)+"},
        // '&' operands
        {.note = "a code label's value into a data register", .mnem = "add", .opsize = 4, .l = of(OC_DREG, 4),
         .t0 = "d0", .r = amp(OC_SYMBOL), .t1 = "&start", .want = "add.l\t#start,d0"},
        {.note = "a code label's address into an address register", .mnem = "adda", .opsize = 4,
         .l = of(OC_AREG, 4), .t0 = "a0", .r = amp(OC_SYMBOL), .t1 = "&start", .want = "adda.l\tstart(pc),a0"},
        {.note = "an upper-case name is a value", .mnem = "adda", .opsize = 4, .l = of(OC_AREG, 4), .t0 = "a0",
         .r = amp(OC_SYMBOL), .t1 = "&MAX_SIZE", .want = "adda.l\t#MAX_SIZE,a0"},
        {.note = "a data label's address into an address register", .mnem = "adda", .opsize = 4,
         .l = of(OC_AREG, 4), .t0 = "a0", .r = amp(OC_DATALABEL), .t1 = "&table", .want = "adda.l\ttable(pc),a0"},
        {.note = "a data label's address into a data register", .mnem = "add", .opsize = 4, .l = of(OC_DREG, 4),
         .t0 = "d0", .r = amp(OC_DATALABEL), .t1 = "&table", .want = "add.l\t#table,d0"},
        {.note = "a variable's address for pea", .mnem = "pea", .opsize = 4, .l = of(OC_PREDEC), .t0 = "-(sp)",
         .r = [&] { Operand o = lng; o.amp = true; return o; }(), .t1 = "&lng", .want = "pea\t\tlng(a5)",
         .srconly = true},
    };
    for (const Putcase& c : cases) {
        SCOPED_TRACE(c.note);
        // A new context for each case, so the output buffer starts afresh and neither the d7 state
        // nor a name written earlier carries over.
        Writer w;
        Context& cx = w.cx;
        cx.d7.D7varage = c.d7age;
        cx.d7.D7var = c.d7var;
        Instr in;
        in.mnem = c.mnem;
        in.size = c.opsize;
        // Instr takes the address of the operand, so the operand has to outlive the call; the
        // cases array does.
        in.dest = {&c.l, c.t0};
        in.src = {&c.r, c.t1};
        in.bit = {&c.bit, c.t2};
        in.immsfx = c.immsfx;
        in.oneop = c.oneop;
        in.count = c.count;
        in.srconly = c.srconly;
        in.addrword = c.addrword;
        in.reads = c.reads;
        in.incall = c.incall;
        // The number behind "_c" in the wanted texts of the string cases; the other cases pay no
        // heed to it.
        in.strno = 3;
        putoperands(cx, in);
        EXPECT_EQ(cx.out.Obuf, c.want);
    }
}

// A renamed frame name bears the number of the function being translated, whatever
// number the names written before it bore.
TEST(Putoperands, RenamedFrameNameFollowsTheFunctionNumber) {
    // One context serves all the steps on purpose, so that a suffix kept from an earlier name
    // would show in a later one.
    Writer w;
    Context& cx = w.cx;
    // Entry 1 is the "cnt" of function 1. Its name was declared in an earlier frame as well, so it
    // is written with a suffix at every step, function number 0 included.
    const Operand cnt = var(VB_A6, 1, 8, 4), d0 = of(OC_DREG, 4);
    // The number repeats, grows to two digits, shrinks to one, reaches the largest 32-bit value
    // with ten digits and falls back to one. A leftover digit or too short a space for the number
    // would change the text.
    const std::pair<std::uint32_t, const char*> steps[] = {
        {1, "move.l\td0,cnt_X1(a6)"},    {1, "move.l\td0,cnt_X1(a6)"},
        {12, "move.l\td0,cnt_X12(a6)"},  {0, "move.l\td0,cnt_X0(a6)"},
        {4294967295u, "move.l\td0,cnt_X4294967295(a6)"}, {3, "move.l\td0,cnt_X3(a6)"},
    };
    for (const auto& [funcno, want] : steps) {
        SCOPED_TRACE(funcno);
        cx.fn.Funcno = funcno;
        // Leaves in the buffer just the instruction of this step for the comparison.
        cx.out.Obuf.clear();
        Instr in;
        in.mnem = "move";
        in.size = 4;
        in.dest = {&cnt, "cnt"};
        in.src = {&d0, "d0"};
        putoperands(cx, in);
        EXPECT_EQ(cx.out.Obuf, want);
    }
}

// An '&' operand is written from its text; the source line itself stays as it is.
TEST(Putoperands, AddressTextLeavesTheSource) {
    Writer w;
    Context& cx = w.cx;
    // A string of the test's own, so that its characters can be compared again after the call.
    std::string t1 = "&start";
    const Operand l = of(OC_DREG, 4), r = amp(OC_SYMBOL);
    Instr in;
    in.mnem = "move";
    in.size = 4;
    in.dest = {&l, "d0"};
    in.src = {&r, t1.data()};
    putoperands(cx, in);
    EXPECT_EQ(cx.out.Obuf, "move.l\t#start,d0");
    // The output has '#' where the text has '&', so the exchange must have been made on the way
    // out and not in the text.
    EXPECT_EQ(t1, "&start");
    EXPECT_TRUE(cx.Savech.empty());
}

// ---- localname ----

TEST(Localname, SuffixForNamesOfEarlierFunctions) {
    // One addlocal call: the name, and the number that the function has when it declares it.
    struct Decl {
        const char* name;
        std::uint32_t func;
    };
    struct Namecase {
        const char* note;
        std::vector<Decl> decls;
        // The function that asks for the name, which need not be the one that declared a variable
        // last.
        std::uint32_t funcno;
        const char* name;
        const char* want;
    };
    // The suffix depends on an earlier function having declared the name, not on the asking
    // function declaring it: "i" from function 0 becomes "i_X1" in function 1, which has no "i" at
    // all. The number is that of the asking function, so "k" from functions 0, 1 and 2 is "k_X1"
    // when function 1 asks.
    const Namecase cases[] = {
        {"declared by this function only", {{"count", 2}}, 2, "count", "count"},
        {"declared by an earlier function too", {{"count", 0}, {"count", 2}}, 2, "count", "count_X2"},
        {"declared by an earlier function only", {{"i", 0}}, 1, "i", "i_X1"},
        {"another name of that function", {{"i", 0}, {"j", 1}}, 1, "j", "j"},
        {"declared by no function", {{"i", 0}}, 1, "total", "total"},
        {"names differ in case", {{"Count", 0}}, 1, "count", "count"},
        {"a function number past 255", {{"n", 3}, {"n", 300}}, 300, "n", "n_X300"},
        {"the first function of a later name", {{"k", 0}, {"k", 1}, {"k", 2}}, 1, "k", "k_X1"},
    };
    for (const Namecase& c : cases) {
        SCOPED_TRACE(c.note);
        Quietos os;
        Context cx(os);
        for (const Decl& d : c.decls) {
            cx.fn.Funcno = d.func;
            addlocal(cx, d.name, 2, 2);
        }
        // Needed after the loop, which leaves the number of the last declaration: in the case of
        // "k" that is 2, while function 1 is to ask.
        cx.fn.Funcno = c.funcno;
        EXPECT_EQ(localname(cx, c.name), c.want);
    }
}

// ---- addrtext ----

struct Addrcase {
    const char* note;
    const char* text;
    const char* mnem;
    // Class of the destination and then of the source. For data labels and other names the
    // destination decides between value and address.
    Oc c0;
    Oc c1;
    const char* want;
    bool hash;  // a '#' in place of the '&'
};

// The order of the rules matters where more than one fits. "&MAXV" is an equate in upper case, but
// lea still takes it as an address without '#'. "MaxV" is not all upper case, so only its entry
// among the equates makes it a value. "&table" becomes a value for a data register and stays an
// address for an address register.
const Addrcase addrcases[] = {
    {"no '&': unchanged", "start", "move", OC_DREG, OC_SYMBOL, "start", false},
    {"a quote sorts after '&'", "'a'", "move", OC_DREG, OC_IMM, "'a'", false},
    {"lea takes the address", "&MAXV", "lea", OC_DREG, OC_EQU, "MAXV", false},
    {"pea takes the address", "&UPPER", "pea", OC_PREDEC, OC_SYMBOL, "UPPER", false},
    {"a variable source is an address", "&buf", "move", OC_DREG, OC_VAR, "buf", false},
    {"a data label into a data register", "&table", "move", OC_DREG, OC_DATALABEL, "table", true},
    {"a data label elsewhere", "&table", "move", OC_AREG, OC_DATALABEL, "table", false},
    {"an equate is a value", "&MaxV", "move", OC_AREG, OC_EQU, "MaxV", true},
    {"upper case, digits and '_' make a value", "&MAX_SIZE2", "move", OC_AREG, OC_SYMBOL, "MAX_SIZE2", true},
    {"another name into a data register", "&start", "move", OC_DREG, OC_SYMBOL, "start", true},
    {"another name elsewhere", "&start", "move", OC_AREG, OC_SYMBOL, "start", false},
    {"mixed case is another name", "&Start", "move", OC_VAR, OC_SYMBOL, "Start", false},
};

TEST(Addrtext, SevenRules) {
    for (const Addrcase& c : addrcases) {
        SCOPED_TRACE(c.note);
        Quietos os;
        Context cx(os);
        cx.lab.Dlbuf.add("table");
        // In mixed case, so that the rule for equates is tested apart from the rule for upper-case
        // names.
        cx.lab.Eqbuf.add("MaxV");
        cx.lab.Eqbuf.add("MAXV");
        // No amp flag is set here; the '&' that addrtext has to deal with is the one in the text.
        const Operand l = of(c.c0), r = of(c.c1);
        Instr in;
        in.mnem = c.mnem;
        in.dest = {&l, "x"};
        in.src = {&r, c.text};
        // Starts as true so that a case expecting false passes only if addrtext really writes the
        // result.
        bool hash = true;
        EXPECT_STREQ(addrtext(cx, in, c.text, hash), c.want);
        EXPECT_EQ(hash, c.hash);
    }
}

}  // namespace
}  // namespace tavik
