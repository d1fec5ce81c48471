// Declarations and symbol tables: the first pass, variables and frames, include
// files and structure types, the system-call table and the function lookup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/base.h"
#include "context/context.h"

namespace tavik {

// firstpass.cpp
void firstpass(Context& cx);
bool declword(const char* w);  // BYTE, WORD, LONG, alone or with one digit behind
bool declword(std::string_view w);

// vars.cpp
// The declaration whose keyword, Tok[TK_LABEL], is the word nexttok ended last.
void declvars(Context& cx, std::uint8_t size);
// The position of the first entry of name in a variable list whose index is ix, or
// Hashindex::NONE. The index compares the entries themselves: a lookup reads no copy
// of the name.
inline std::uint32_t varpos(const Hashindex& ix, const std::vector<Varentry>& list, std::string_view name,
                            std::uint64_t h) {
    return ix.find(h, [&](std::uint32_t i) { return samename(list[i].name, name); });
}
// Indexes the last entry of list under h, its name's hash: no earlier entry bears the name.
void indexvar(Hashindex& ix, const std::vector<Varentry>& list, std::uint64_t h);
// The variable a statement names: the current function's own first, then the globals.
// h is the name's hash, where the caller has it.
inline const Varentry* findlocal(const Context& cx, std::string_view name, std::uint64_t h, std::uint32_t* idx) {
    const Variables& v = cx.var;
    if (v.Framefunc != cx.fn.Funcno) return nullptr;
    const std::uint32_t k = varpos(v.Lcindex, v.Lcptr, name, h);
    if (k == Hashindex::NONE) return nullptr;
    *idx = v.Framebase + k;
    return &v.Lcptr[k];
}
inline const Varentry* findlocal(const Context& cx, std::string_view name, std::uint32_t* idx) {
    return findlocal(cx, name, namehash(name), idx);
}
inline const Varentry* findglobal(const Context& cx, std::string_view name, std::uint64_t h, std::uint32_t* idx) {
    const std::uint32_t k = varpos(cx.var.Vindex, cx.var.Vptr, name, h);
    if (k == Hashindex::NONE) return nullptr;
    *idx = k;
    return &cx.var.Vptr[k];
}
inline const Varentry* findglobal(const Context& cx, std::string_view name, std::uint32_t* idx) {
    return findglobal(cx, name, namehash(name), idx);
}
// Whether a register's text may name a variable instead: some variable bears such a name.
inline bool regvars(const Context& cx) { return cx.var.A5regs != 0 || cx.var.Frameregs != 0; }
// Enters a local or parameter of the current function; a frame of an earlier function
// is ended first.
Varentry& addlocal(Context& cx, std::string_view name, std::uint8_t size, std::int32_t offset);
Varentry& addlocal(Context& cx, std::string_view name, std::uint64_t h, std::uint8_t size, std::int32_t offset);
// Ends the frame of the function whose body ended: of its variables only their names
// stay, for the "_X" of later ones.
void endframe(Context& cx);
// The entry of a variable: in the a5 area or in a frame.
inline const Varentry& varentry(const Context& cx, Vb base, std::uint32_t idx) {
    return base == VB_A5 ? cx.var.Vptr[idx] : cx.var.Lcptr[idx - cx.var.Framebase];
}
// The name a frame variable bears in the output: "_X" and the function number behind
// a name that another function, or the a5 area, declared too.
std::string localname(const Context& cx, const char* name);
// The same, as a part of a text to write.
Piece framename(const Context& cx, std::string_view name);
// A frame name as the output writes it, given whether it is renamed and, in a part
// translated beside others, whether only the frames before the part can tell (maybe);
// column: the column behind it follows, written by the join for a short name whose
// length it alone knows.
Piece framepiece(const Context& cx, std::string_view name, bool renamed, bool maybe, bool column = false);

// include.cpp
void loadincl(Context& cx);
// The size of a structure type; 0 when it is found nowhere or holds itself.
std::int32_t structsize(Context& cx, const char* name);
void scanstruct(Context& cx, std::size_t k);
// The places an include file of this name is looked for, in order.
std::vector<std::string> inclplaces(Context& cx, const std::string& name);
// The value of a plain numeric equate of name in the texts of Incl, or null.
const char* findequate(Context& cx, std::string_view name);
const char* findequate(Context& cx, std::string_view name, std::uint64_t h);
// Indexes the equates and structure heads of the texts read so far and passes over
// them as a search does, reading none.
void indexread(Context& cx);

// funcs.cpp
void loadfuncs(Context& cx, const std::string& progpath);  // stops the run when it cannot
std::int32_t findfunc(const Context& cx, const char* name);
// findfunc for a call or head of the source, whose name stands in Sbuf: a system
// function's name is looked for once and kept in Called; findcall looks for a name
// not kept there, whose hash is h.
std::int32_t findcall(Context& cx, std::string_view name, std::uint64_t h);
inline std::int32_t callindex(Context& cx, std::string_view name) {
    const std::uint64_t h = namehash(name);
    if (const std::int32_t* found = cx.sys.Called.find(name, h)) return *found;
    return findcall(cx, name, h);
}
// The numbers of the table line of function index, its count first: where they are
// kept for a system function, in Ownsig for an own function.
const std::uint16_t* loadsig(Context& cx, std::int32_t index);  // those not kept yet
inline const std::uint16_t* signature(Context& cx, std::int32_t index) {
    const Functable& t = cx.sys;
    const auto k = static_cast<std::size_t>(index);
    if (k < t.Sigat.size() && t.Sigat[k] != 0) return t.Signums.data() + (t.Sigat[k] - 1);
    return loadsig(cx, index);
}
void addproto(Context& cx, std::string_view name, std::string_view args);
inline constexpr std::int32_t OWNFUNCS = 1013;  // the first index of the source's own functions

}  // namespace tavik
