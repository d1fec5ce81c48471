// Operand classification.
#include "operand/operand.h"

namespace tavik {

Oc classify(Context&, char*) { return OC_MEMORY; }
void callsyntax(Context& cx, const char*) { cx.Callform = false; }
bool ispcrel(const char*) { return false; }
void classinto(Context& cx, int s, char* text) {
    cx.Curslot = s;
    cx.Opnd[static_cast<std::size_t>(s)].cls = classify(cx, text);
}

}  // namespace tavik
