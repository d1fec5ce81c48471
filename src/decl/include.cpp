// Include files and the texts searched for structure types and equates. The texts
// are walked in the order of Incl, up to the first one that has not been read; what
// the walk finds is indexed once per text, so a lookup never rescans them.
#include <cstring>

#include "decl/decl.h"
#include "driver/driver.h"

namespace tavik {
namespace {

bool expression(char c) {
    return c == '-' || c == '+' || c == '*' || c == '(' || c == '/' || c == '\'';
}

bool numeric(const char* v) {
    if (v[0] == '-') return v[1] >= '0' && v[1] <= '9';
    return (v[0] >= '0' && v[0] <= '9') || v[0] == '$' || v[0] == '@' || v[0] == '%' || v[0] == '\'';
}

// The value of the equate a line defines ("NAME equ value"), or null; the line's word in w.
const char* equline(const char* p, const char* end, std::string& w) {
    const char* s = p;
    while (!blank(*p) && p < end) ++p;
    w.assign(s, p);
    while (p < end && blank(*p)) ++p;  // line ends included
    if (p >= end || *p != 'e') return nullptr;
    p += 3;
    while (p < end && blank(*p)) ++p;
    const char* value = p;
    for (const char* q = value + 1; q < end && *q != '\n'; ++q)
        if (expression(*q)) return nullptr;
    return numeric(value) ? value : nullptr;
}

// Adds the equates of one text to the index; an earlier text or line keeps its name.
void indexequates(Context& cx, const Inclentry& e) {
    const char* p = e.text;
    const char* const end = e.text + e.size;
    std::string w;
    while (p < end) {
        while (p < end && *p != '\n' && blank(*p)) ++p;
        if (p < end && *p != '\n') {
            if (const char* value = equline(p, end, w)) cx.Equates.try_emplace(w, value);
        }
        while (p < end && *p != '\n') ++p;
        ++p;
    }
}

}  // namespace

void loadincl(Context&) {}

const char* findequate(Context& cx, const std::string& name) {
    loadincl(cx);
    while (cx.Equindexed < cx.Incl.size() && cx.Incl[cx.Equindexed].text)
        indexequates(cx, cx.Incl[cx.Equindexed++]);
    const auto it = cx.Equates.find(name);
    return it == cx.Equates.end() ? nullptr : it->second;
}

std::int32_t structsize(Context&, const char*) { return 0; }

void scanstruct(Context&, std::size_t) {}

}  // namespace tavik
