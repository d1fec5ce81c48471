// Declarations and symbol tables: the first pass, variables and frames, include
// files and structure types, the system-call table and the function lookup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "context/context.h"

namespace tavik {

// firstpass.cpp
void firstpass(Context& cx);
bool declword(const char* w);  // BYTE, WORD, LONG, alone or with one digit behind
// Whether a name can be a symbol of the output: a letter, '_' or '.' first, then
// letters, digits, '_', '.' and '$'.
bool issymbol(std::string_view name);

// vars.cpp
void declvars(Context& cx, std::uint8_t size);
// The variable a statement names: the current function's own first, then the globals.
const Varentry* findlocal(const Context& cx, std::string_view name, std::uint32_t* idx);
const Varentry* findglobal(const Context& cx, std::string_view name, std::uint32_t* idx);
void addlocal(Context& cx, const char* name, std::uint8_t size, std::int32_t offset);

// include.cpp
void loadincl(Context& cx);
std::int32_t structsize(Context& cx, const char* name);
void scanstruct(Context& cx, std::size_t k);
// The value of a plain numeric equate of name in the texts of Incl, or null.
const char* findequate(Context& cx, const std::string& name);

// funcs.cpp
bool loadfuncs(Context& cx, const std::string& progpath);
std::int32_t findfunc(const Context& cx, const char* name);
void addproto(Context& cx, std::string name, const std::string& args);
inline constexpr std::int32_t OWNFUNCS = 1013;  // the first index of the source's own functions

}  // namespace tavik
