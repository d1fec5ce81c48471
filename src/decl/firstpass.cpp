// The first pass over the source.
#include "decl/decl.h"

namespace tavik {

void firstpass(Context&) {}

}  // namespace tavik
