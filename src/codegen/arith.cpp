// The arithmetic, logical and shift operators, and the three sequences only they
// write: shifts of a data register by a constant, lea for an address register plus
// a constant, and a multiplication by a constant through shifts and adds.
#include "codegen/codegen.h"
#include "context/tables.h"
#include "base/base.h"

namespace tavik {
namespace {


bool adding(const Context& cx) { return cx.L.Opindex == OP_ADD || cx.L.Opindex == OP_INC; }

bool numeric(const Operand& o) { return o.cls == OC_IMM || o.cls == OC_EQU; }

// A byte source of mulu, muls, divu or divs, which read a word: a byte operand, or a
// byte variable whatever suffix the statement gave it.
bool bytesource(const Context& cx) {
    const Operand& r = cx.Opnd[1];
    if (r.cls == OC_IMM) return false;
    return r.size == 1 || (r.cls == OC_VAR && entrysize(cx, r) == 1);
}


// One candidate of the multiplication planner.
struct Plan {
    std::uint32_t q;
    std::uint8_t s;
    bool add = false;
    std::uint32_t c = 0;
    int cost = 127;
    bool found = false;
};

// Looks for k as q - j (from 4 on) or q + j, j = 1..3.
void near(Plan& p, std::uint32_t k) {
    for (std::uint32_t j = 1; j <= 3 && p.q >= 4 && !p.found; ++j)
        if (k == p.q - j) p.found = true, p.add = false, p.c = j;
    for (std::uint32_t j = 1; j <= 3 && !p.found; ++j)
        if (k == p.q + j) p.found = true, p.add = true, p.c = j;
    if (p.found) p.cost = 2 * p.s + 8 * static_cast<int>(p.c) + 8;
}

void shiftseq(Context& cx) {
    const std::string_view L = textat(cx.L.Left);
    const char z = sizeletter(cx);
    const bool left = cx.L.Opindex == OP_SHL;
    std::int32_t v = cx.Opnd[1].value;
    if (v > 15) {
        if (left)
            outcat(cx, "\t\tswap\t", L, "\r\n\t\tclr.w\t", L, "\r\n");
        else if (cx.L.Arith)
            outcat(cx, "\t\tswap\t", L, "\r\n\t\text.l\t", L, "\r\n");
        else
            outcat(cx, "\t\tclr.w\t", L, "\r\n\t\tswap\t", L, "\r\n");
        v -= 16;
    }
    if (v >= 8) {
        outcat(cx, "\t\t", cx.L.Mnem, '.', z, "\t#8,", L, "\r\n");
        v -= 8;
    }
    if (v == 1 && left)
        outcat(cx, "\t\tadd.", z, '\t', L, ',', L, "\r\n");
    else if (v == 1)
        outcat(cx, "\t\t", cx.L.Mnem, '.', z, "\t#1,", L, "\r\n");
    else if (v > 1)
        outcat(cx, "\t\t", cx.L.Mnem, '.', z, "\t#", v, ',', L, "\r\n");
}

void leadisp(Context& cx) {
    const Operand& r = cx.Opnd[1];
    const std::int64_t k = constval(r);
    const std::int64_t d = adding(cx) ? k : -k;
    std::string_view digits = r.imm;
    if (!digits.empty() && digits[0] == '#') digits.remove_prefix(1);
    if (!digits.empty() && digits[0] == '-') digits.remove_prefix(1);
    // Digits that give no magnitude (a '$' constant read as negative) give way to the amount.
    const Piece amount = k < 0 && !r.neg ? Piece(-k) : Piece(digits);
    const std::string_view reg = textat(cx.L.Left);
    outcat(cx, cx.L.Mnem, '\t', d < 0 ? "-" : "", amount, '(', reg, "),", reg, "\r\n");
}

void mulshift(Context& cx) {
    const std::string_view L = textat(cx.L.Left);
    const unsigned s = cx.L.Mshift;
    const std::uint32_t c = cx.L.Mcount;
    endvarcache(cx);
    if (c > 0) {
        cx.d7.D7const = false;
        outcat(cx, "move.l\t", L, ",d7\r\n\t\t");
    }
    outstr(cx, s == 1 ? "add.l\t" : "lsl.l\t");
    if (s > 8)
        outcat(cx, "#8,", L, "\r\n\t\tlsl.l\t#", s - 8, ',', L, "\r\n");
    else if (s == 1)
        outcat(cx, L, ',', L, "\r\n");
    else
        outcat(cx, '#', s, ',', L, "\r\n");
    for (std::uint32_t i = 0; i < c; ++i) outcat(cx, "\t\t", cx.L.Madd ? "add" : "sub", ".l\td7,", L, "\r\n");
}

}  // namespace

// The cheapest shift-and-add sequence for k, if there is one: the powers tried are
// 2 to 65536, each with its half.
bool planmul(std::uint32_t k, std::uint8_t& shift, bool& add, std::uint32_t& count) {
    std::uint32_t p = 2;
    std::uint8_t s = 1;
    for (int tried = 1; tried < 16 && k > p; ++tried) {
        p *= 2;
        ++s;
    }
    if (k > p) return false;
    Plan cand[2] = {{p, s}, {p / 2, static_cast<std::uint8_t>(s - 1)}};
    const Plan* best = nullptr;
    for (Plan& c : cand) {
        if (k == c.q) {
            c.c = 0;
            best = &c;
            break;
        }
        near(c, k);
    }
    if (!best) {
        if (!cand[0].found && !cand[1].found) return false;
        best = cand[0].cost >= cand[1].cost ? &cand[1] : &cand[0];
    }
    shift = best->s;
    add = best->add;
    count = best->c;
    return true;
}

void arithseq(Context& cx) {
    if (cx.L.Emitform == EF_SHIFTSEQ) return shiftseq(cx);
    if (cx.L.Emitform == EF_LEADISP) return leadisp(cx);
    if (cx.L.Mshift != 0 || cx.L.Mcount != 0) mulshift(cx);  // times one writes nothing
}

// "+=", "-=", "++", "--"; the first case that fits decides.
void genaddsub(Context& cx) {
    cx.res.Resname = {};
    const Operand& l = cx.Opnd[0];
    const Operand& r = cx.Opnd[1];
    const bool add = adding(cx);
    if (cx.L.Opindex == OP_INC || cx.L.Opindex == OP_DEC) {
        settle(cx, add ? "addq" : "subq", SR_QUICK, RF_ALT, RF_NONE);
        cx.L.Oneop = cx.L.Addrword = true;
        return;
    }
    if (r.cls == OC_IMM && !r.neg && r.value >= 1 && r.value <= 8) {
        settle(cx, add ? "addq" : "subq", SR_QUICK, RF_ALT, RF_Q8);
        cx.L.Addrword = true;
        return;
    }
    if (l.cls == OC_AREG) {
        settle(cx, add ? "adda" : "suba", SR_ADDR, RF_AREG, RF_NONE);
        if (cx.L.Opsize == 4 && r.cls == OC_IMM) {
            const std::int64_t d = add ? constval(r) : -constval(r);
            if (d >= -32768 && d <= 32767) settle(cx, "lea", SR_LONG, RF_AREG, RF_NONE, EF_LEADISP);
        }
        return;
    }
    if (r.cls == OC_IMM) {
        if (cx.L.Opsize == 4 && r.quick)
            return settle(cx, add ? "add" : "sub", SR_OPERAND, RF_DATALT, RF_IMM, EF_D7CONST);
        return settle(cx, add ? "addi" : "subi", SR_OPERAND, RF_DATALT, RF_IMM);
    }
    if (l.cls == OC_DREG) return settle(cx, add ? "add" : "sub", SR_OPERAND, RF_DREG, RF_NONE);
    if (r.cls == OC_DREG) return settle(cx, add ? "add" : "sub", SR_OPERAND, RF_MEMALT, RF_DREG);
    seterr(cx, E_OPERAND);
}

// "&=", "|=".
void genandor(Context& cx) {
    cx.res.Resname = {};
    const bool isand = cx.L.Opindex == OP_AND;
    const Operand& r = cx.Opnd[1];
    if (!numeric(r)) {
        if (cx.Opnd[0].cls == OC_DREG) return settle(cx, isand ? "and" : "or", SR_OPERAND, RF_DREG, RF_DATA);
        return settle(cx, isand ? "and" : "or", SR_OPERAND, RF_MEMALT, RF_DREG);
    }
    if (cx.L.Opsize == 4 && r.quick)
        return settle(cx, isand ? "and" : "or", SR_OPERAND, RF_DATALT, RF_IMM, EF_D7CONST);
    settle(cx, isand ? "andi" : "ori", SR_OPERAND, RF_DATALT, RF_IMM);
}

// "^=".
void geneor(Context& cx) {
    cx.res.Resname = {};
    const Operand& r = cx.Opnd[1];
    if (!numeric(r)) return settle(cx, "eor", SR_OPERAND, RF_DATALT, RF_DREG);
    if (cx.L.Opsize == 4 && r.quick) return settle(cx, "eor", SR_OPERAND, RF_DATALT, RF_IMM, EF_D7CONST);
    settle(cx, "eori", SR_OPERAND, RF_DATALT, RF_IMM);
}

// "<<", ">>".
void genshift(Context& cx) {
    cx.res.Resname = {};
    const Operand& l = cx.Opnd[0];
    const Operand& r = cx.Opnd[1];
    const bool left = cx.L.Opindex == OP_SHL;
    const char* mnem = left ? (cx.L.Arith ? "asl" : "lsl") : (cx.L.Arith ? "asr" : "lsr");
    if (r.cls == OC_DREG) return settle(cx, mnem, SR_OPERAND, RF_DREG, RF_DREG);
    if (l.cls == OC_DREG) {
        const char* regmnem = left ? "lsl" : (cx.L.Arith ? "asr" : "lsr");
        // A count that stays a name is the assembler's to check: one instruction.
        if (r.cls == OC_EQU) return settle(cx, regmnem, SR_OPERAND, RF_DREG, RF_SHIFT);
        return settle(cx, regmnem, SR_OPERAND, RF_DREG, RF_SHIFT, EF_SHIFTSEQ);
    }
    if (r.cls == OC_IMM && r.value == 1) {
        settle(cx, mnem, SR_WORD, RF_MEMALT, RF_ONE);
        cx.L.Oneop = true;
        // A memory shift moves one bit of a word; a register or a number there is
        // no memory operand at all, which the form check refuses.
        const bool memory = l.cls != OC_AREG && l.cls != OC_PCREL && l.cls != OC_IMM;
        if (memory && ((l.size != 0 && l.size != 2) || (cx.L.Sizesfx != 0 && cx.L.Sizesfx != 2)))
            seterr(cx, E_SIZE);
        return;
    }
    seterr(cx, E_OPERAND);
}

// "*=": shifts and adds for a cheap constant, else mulu or muls.
void genmul(Context& cx) {
    cx.res.Resname = {};
    const Operand& r = cx.Opnd[1];
    std::uint8_t shift = 0;
    bool add = false;
    std::uint32_t count = 0;
    if (r.cls == OC_IMM && !r.neg && planmul(static_cast<std::uint32_t>(r.value), shift, add, count)) {
        settle(cx, "", SR_ADDR, RF_DREG, RF_NONE, EF_MULSHIFT);
        cx.L.Mshift = shift;
        cx.L.Madd = add;
        cx.L.Mcount = count;
        if (count > 0 && is(cx.L.Left, "d7")) seterr(cx, E_OPERAND);  // d7 holds the copy
        return;
    }
    if (bytesource(cx)) return seterr(cx, E_SIZE);  // mulu and muls read a word
    settle(cx, cx.L.Signed ? "muls" : "mulu", SR_WORD, RF_DREG, RF_DATA);
}

// "/=".
void gendiv(Context& cx) {
    cx.res.Resname = {};
    if (bytesource(cx)) return seterr(cx, E_SIZE);  // divu and divs read a word
    settle(cx, cx.L.Signed ? "divs" : "divu", SR_WORD, RF_DREG, RF_DATA);
}

}  // namespace tavik
