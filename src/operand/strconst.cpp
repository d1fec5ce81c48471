// String constants.
#include "operand/operand.h"

namespace tavik {

char* strconst(Context&, char* quote) { return quote; }

}  // namespace tavik
