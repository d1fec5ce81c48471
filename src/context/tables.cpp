// Lookups in the fixed tables.
#include "context/tables.h"

namespace tavik {

// Index in [first, last) of the directive word that t begins with, or last. The word
// runs while its bytes are '0' or above, each lowered by setting bit 0x20, so "DC.W"
// gives "dc" and "Include" gives "include".
unsigned finddir(const char* t, unsigned first, unsigned last) {
    std::size_t n = 0;
    while (static_cast<unsigned char>(t[n]) >= '0') ++n;
    for (unsigned i = first; i < last; ++i) {
        const std::string_view d = Dirtab[i];
        if (d.size() != n) continue;
        std::size_t k = 0;
        while (k < n && static_cast<char>(t[k] | 0x20) == d[k]) ++k;
        if (k == n) return i;
    }
    return last;
}

}  // namespace tavik
