// Function-call translation.
#include "operand/operand.h"

namespace tavik {

void callfunc(Context&, char*) {}

}  // namespace tavik
