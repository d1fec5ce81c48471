// The lookup of a statement operator.
#include "codegen/codegen.h"

namespace tavik {

int findop(const char* t) {
    for (int i = 0; i < static_cast<int>(Optab.size()); ++i)
        if (Optab[i].text == t) return i;
    return -1;
}

}  // namespace tavik
