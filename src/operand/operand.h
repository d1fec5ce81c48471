// Operands: classification of operands into slots, the test whether a text is a
// call, string constants and their pool.
#pragma once

#include "context/chars.h"
#include "context/context.h"

namespace tavik {

// classify.cpp
// end, where the caller knows it: where text ends, with no ':', '(' or ')' before it;
// a name then needs no scan for its end.
Oc classify(Context& cx, char* text, char* end = nullptr);
// The name of the function an operand text calls and the '(' behind it.
struct Callword {
    char* name = nullptr;  // null for no call
    char* open = nullptr;
};
// The call of an operand text: a name behind an optional '#' and '&', followed by its
// '(' with no '.', '+', ':' or ')' before it.
inline Callword callname(char* text) {
    char* name = text;
    if (*name == '#') ++name;
    if (*name == '&') ++name;
    if (!letter(*name) && *name != '_') return {};
    // The first of the end, '(', '.', '+', ':' and ')' decides.
    char* const stop = scanto(name, BM_END | BM_OPEN | BM_CLOSE | BM_COLON | BM_DOT | BM_PLUS);
    return bytemark(*stop) == BM_OPEN ? Callword{name, stop} : Callword{};
}
// callname of a word nexttok just ended, with the marks it found: a word without a
// '(' calls nothing.
inline Callword callname(char* text, std::uint8_t marks) { return marks & BM_OPEN ? callname(text) : Callword{}; }
bool ispcrel(const char* p);
// Classifies text into slot s the way the driver does.
inline void classinto(Context& cx, int s, char* text, char* end = nullptr) {
    cx.L.Curslot = s;
    const Oc c = classify(cx, text, end);
    cx.Opnd[static_cast<std::size_t>(s)].cls = c;
}

// strconst.cpp
char* strconst(Context& cx, char* quote);
// The number of the pool entry of an encoded text, a new one if none is equal.
std::uint32_t poolentry(Pool& pool, std::string_view text);
// Takes back the constants added behind the first keep: a refused statement writes none.
void unpool(Context& cx, std::size_t keep);

}  // namespace tavik
