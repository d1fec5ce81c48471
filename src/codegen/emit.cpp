// The emitter: writes a line's label, its instruction or instruction sequence, the
// branch of a comparison, the trailing comment and the line end. Plain instructions
// and directives are written through from the source.
#include <cstring>

#include "codegen/codegen.h"
#include "context/tables.h"
#include "driver/driver.h"

namespace tavik {
namespace {

// The label column; the length written, 0 when the instruction starts a line of its own.
std::size_t putlabel(Context& cx) {
    if (!cx.Tok[0]) return 0;
    const std::string_view label = cx.L.Labtext.empty() ? std::string_view(cx.Tok[0]) : cx.L.Labtext;
    outstr(cx, label);
    if (label.size() > 15 && cx.Tok[1] && finddir(cx.Tok[1], 0, Dirtab.size()) == Dirtab.size()) {
        outstr(cx, "\r\n");
        return 0;
    }
    return label.size();
}

// An instruction or directive: the mnemonic, then the operand field as it stands.
void plainline(Context& cx) {
    cx.D7const = false;
    cx.D7varage = 0;
    cx.D7var.clear();
    outstr(cx, cx.Tok[1]);
    if (!cx.Tok[2]) {
        outstr(cx, "\r\n");
    } else {
        outstr(cx, "\t");
        putback(cx);
        char* lf = lineend(cx.Tok[2]);
        outstr(cx, std::string_view(cx.Tok[2], static_cast<std::size_t>(lf + 1 - cx.Tok[2])));
        cx.Srcpos = lf + 1;
        cx.L.Eol = true;
    }
    flushcheck(cx);
}

}  // namespace

void emit(Context& cx) {
    const std::size_t n = putlabel(cx);
    if (cx.L.Emitform != EF_SHIFTSEQ) outstr(cx, n < 8 ? "\t\t" : "\t");
    if (cx.L.Passthru) return plainline(cx);
    if (cx.L.Errcode) return;
    flushcheck(cx);
}

void genassign(Context&) {}

}  // namespace tavik
