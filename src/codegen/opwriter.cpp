// The operand-form check, the operation-size rule and the operand writer.
#include "codegen/codegen.h"

namespace tavik {

bool checkforms(const Context&) { return true; }
std::int8_t opsize(const Context&) { return -1; }
void putoperands(Context&) {}
std::string localname(const Context&, const char* name) { return name; }
char* addrtext(Context&, char* t) { return t + 1; }

}  // namespace tavik
