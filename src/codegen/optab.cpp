// The lookup of a statement operator.
#include "codegen/codegen.h"

namespace tavik {

int findop(std::string_view t) {
    if (t.empty() || t.size() > 2) return -1;  // every operator is one or two bytes
    for (int i = 0; i < static_cast<int>(Optab.size()); ++i)
        if (Optab[i].text == t) return i;
    return -1;
}

int findop(const char* t) {
    const std::size_t n = t[0] == '\0' ? 0 : t[1] == '\0' ? 1 : t[2] == '\0' ? 2 : 3;
    return findop(std::string_view(t, n));
}

}  // namespace tavik
