// Operands: classification of operands into slots, the test whether a text is a
// call, string constants and their pool.
#pragma once

#include "context/context.h"

namespace tavik {

// classify.cpp
Oc classify(Context& cx, char* text);
// The name of the function an operand text calls: a name behind an optional '#' and
// '&', followed by its '(' with no '.', '+', ':' or ')' before it; null for no call.
char* callname(char* text);
bool ispcrel(const char* p);
// Classifies text into slot s the way the driver does.
void classinto(Context& cx, int s, char* text);

// strconst.cpp
char* strconst(Context& cx, char* quote);
// Takes back the constants added behind the first keep: a refused statement writes none.
void unpool(Context& cx, std::size_t keep);

}  // namespace tavik
