// Operands and calls: classification of operands into slots, call and header
// translation, string constants and their pool.
#pragma once

#include "context/context.h"

namespace tavik {

// classify.cpp
Oc classify(Context& cx, char* text);
void callsyntax(Context& cx, const char* text);
// Whether an operand text is a call: a name, behind an optional '#' and '&', with its '('.
bool callname(const char* text);
bool ispcrel(const char* p);
// Classifies text into slot s the way the driver does.
void classinto(Context& cx, int s, char* text);

// call.cpp
void callfunc(Context& cx, char* text);

// strconst.cpp
char* strconst(Context& cx, char* quote);
// Takes back the constants added behind the first keep: a refused statement writes none.
void unpool(Context& cx, std::size_t keep);

}  // namespace tavik
