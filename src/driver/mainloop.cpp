// The main translation loop.
#include "driver/driver.h"

namespace tavik {

// For now every line is copied through unchanged.
void mainloop(Context& cx) {
    outstr(cx, std::string_view(cx.Sbuf.get(), cx.Srcsize));
    finalwrite(cx);
}

}  // namespace tavik
