// Variable declarations.
#include "decl/decl.h"
#include "driver/driver.h"

namespace tavik {

void declvars(Context& cx, std::uint8_t) {
    if (!cx.L.Eol) cx.Srcpos = lineend(cx.Srcpos) + 1;
}

}  // namespace tavik
