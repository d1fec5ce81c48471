// The system-call table "funcs": found, read whole and its first 1013 lines indexed
// for bisection; the source's own functions follow from index 1013 and are found
// through a hash index in the order of their heads.
#include <cstring>
#include <new>
#include <vector>

#include "decl/decl.h"
#include "base/base.h"
#include "platform/platform.h"

namespace tavik {
namespace {

// The installed place of the table: share/tavik beside the bin directory that holds
// the program's own file.
std::string installed(const std::string& self) {
    std::string bin = dirpart(self);
    if (bin.size() > 1) bin.pop_back();  // "/usr/bin/" is the directory "/usr/bin"
    return dirpart(bin) + "share" + DIRSEP + "tavik" + DIRSEP + "funcs";
}

// Where "funcs" is looked for, in order: the current directory, along PATH, beside
// the program (the directory of the path it was started by), the installed place.
std::vector<std::string> funcsplaces(Context& cx, const std::string& progpath) {
    std::vector<std::string> places = searchplaces(cx.os, "funcs", "PATH");
    places.push_back(dirpart(progpath) + "funcs");
    const std::string self = cx.os.selfpath(progpath);
    if (!self.empty()) places.push_back(installed(self));
    return places;
}

// The first place that holds the table; else the place beside the program, whose
// failure to open is the message, with found left false.
std::string funcspath(Context& cx, const std::vector<std::string>& places,
                      const std::string& progpath, bool& found) {
    found = true;
    for (const std::string& path : places)
        if (cx.os.exists(path)) return path;
    found = false;
    return dirpart(progpath) + "funcs";
}

// Indexes the lines of the system part; a broken line or order stops the run.
void indexfuncs(Context& cx, const std::string& path) {
    char* p = cx.sys.Fbuf.get();
    char* const end = p + cx.sys.Fsize;
    cx.sys.Funcp.assign(OWNFUNCS + 1, Funcentry{});
    std::size_t line = 0;
    for (; line < OWNFUNCS && p < end; ++line) {
        char* lf = lineend(p);
        char* nul = static_cast<char*>(std::memchr(p, '\0', static_cast<std::size_t>(lf - p)));
        if (!nul)
            fatal(cx, MS_FUNCSNUL, path.c_str(), line + 1);
        if (line > 0 && std::strcmp(cx.sys.Funcp[line - 1].name, p) > 0)
            fatal(cx, MS_FUNCSORDER, path.c_str(), line + 1);
        cx.sys.Funcp[line] = {p, nul + 1};
        cx.sys.Sysfirst[static_cast<unsigned char>(*p)] = true;
        p = lf + 1;
    }
    cx.sys.Nsys = line;
}

}  // namespace

void loadfuncs(Context& cx, const std::string& progpath) {
    const std::vector<std::string> places = funcsplaces(cx, progpath);
    bool found = false;
    const std::string path = funcspath(cx, places, progpath, found);
    cx.sys.Funcspath = path;
    std::uint64_t size = 0;
    if (!found && !measure(cx, path, size)) {  // its message, then where it was looked for
        searched(cx, "tavik", places);
        fatal(cx, MS_SILENT);
    }
    cx.sys.Fbuf = readwhole(cx, path, "Fbuf", cx.sys.Fsize);
    if (!cx.sys.Fbuf) fatal(cx, MS_FUNCSEMPTY, path.c_str());
    indexfuncs(cx, path);
}

namespace {

// Bisection over the system part, comparing as unsigned bytes; -1 when it holds no
// such name.
std::int32_t sysfunc(const Context& cx, const char* name) {
    if (!cx.sys.Sysfirst[static_cast<unsigned char>(name[0])]) return -1;  // no name begins so
    std::int32_t low = 0, high = static_cast<std::int32_t>(cx.sys.Nsys) - 1;
    while (low <= high) {
        const std::int32_t middle = (low + high) / 2;
        // The first bytes mostly differ: strcmp only where they do not (bytes compare unsigned).
        const char* f = cx.sys.Funcp[middle].name;
        int c = static_cast<unsigned char>(name[0]) - static_cast<unsigned char>(f[0]);
        if (c == 0 && name[0] != '\0') c = std::strcmp(name, f);
        if (c > 0)
            low = middle + 1;
        else if (c < 0)
            high = middle - 1;
        else
            return middle;
    }
    return -1;
}

// The own function named n, whose hash is h; -1 when the source has none.
std::int32_t ownfunc(const Context& cx, std::string_view n, std::uint64_t h) {
    const std::uint32_t own = cx.sys.Ownindex.find(h, [&](std::uint32_t i) {
        const char* f = cx.sys.Funcp[OWNFUNCS + i].name;
        return std::strncmp(f, n.data(), n.size()) == 0 && f[n.size()] == '\0';
    });
    return own == Hashindex::NONE ? -1 : OWNFUNCS + static_cast<std::int32_t>(own);
}

}  // namespace

// The system part first, then the own functions.
std::int32_t findfunc(const Context& cx, const char* name) {
    const std::int32_t sys = sysfunc(cx, name);
    if (sys >= 0) return sys;
    const std::string_view n(name);
    return ownfunc(cx, n, namehash(n));
}

std::int32_t findcall(Context& cx, std::string_view name, std::uint64_t h) {
    const std::int32_t index = sysfunc(cx, name.data());
    if (index >= 0) {
        cx.sys.Called.try_emplace(name, h, index);
        return index;
    }
    return ownfunc(cx, name, h);
}

namespace {

// Appends the decimal numbers of a table line up to its LF to sig, each as 16 bits
// of what it reads to in 32; their count goes to sig[at].
void readnumbers(const char* p, std::vector<std::uint16_t>& sig, std::size_t at) {
    while (true) {
        while (*p != '\n' && (*p < '0' || *p > '9')) ++p;
        if (*p == '\n') break;
        std::uint32_t v = 0;
        for (; *p >= '0' && *p <= '9'; ++p) v = v * 10 + static_cast<std::uint32_t>(*p - '0');
        sig.push_back(static_cast<std::uint16_t>(v));
        ++sig[at];
    }
}

}  // namespace

const std::uint16_t* loadsig(Context& cx, std::int32_t index) {
    Functable& t = cx.sys;
    const auto k = static_cast<std::size_t>(index);
    if (index >= OWNFUNCS) {
        // Heads with the same sizes share one kept line: its numbers are read once
        // for the calls in a row that reach it.
        std::vector<std::uint16_t>& sig = cx.call.Ownsig;
        if (cx.call.Ownline != t.Funcp[k].args) {
            sig.assign(1, 0);
            readnumbers(t.Funcp[k].args, sig, 0);
            cx.call.Ownline = t.Funcp[k].args;
        }
        return sig.data();
    }
    if (t.Sigat.size() <= k) t.Sigat.resize(k + 1, 0);
    if (t.Sigat[k] == 0) {
        t.Sigat[k] = static_cast<std::uint32_t>(t.Signums.size() + 1);
        t.Signums.push_back(0);
        readnumbers(t.Funcp[k].args, t.Signums, t.Signums.size() - 1);
    }
    return t.Signums.data() + (t.Sigat[k] - 1);
}

// Appends a prototype of the source's own functions; the first head of a name wins.
void addproto(Context& cx, std::string_view name, std::string_view args) {
    Functable& t = cx.sys;
    // Many heads have the same argument text: it is kept once.
    const char* const* kept = t.Argtexts.find(args);
    const char* text = kept ? *kept : nullptr;
    if (!text) {
        text = t.Prototext.keep(args);
        t.Argtexts.try_emplace(std::string_view(text, args.size()), text);
    }
    const auto index = t.Funcp.size() - 1;
    t.Funcp.back() = {t.Prototext.keep(name), text};
    t.Funcp.push_back(Funcentry{});  // the empty entry behind the last
    const std::uint64_t h = namehash(name);
    const auto own = static_cast<std::uint32_t>(index - OWNFUNCS);
    const auto same = [&](std::uint32_t i) {
        const char* f = t.Funcp[OWNFUNCS + i].name;
        return std::strncmp(f, name.data(), name.size()) == 0 && f[name.size()] == '\0';
    };
    if (t.Ownindex.find(h, same) == Hashindex::NONE)
        t.Ownindex.put(h, own, own + 1, [&](std::uint32_t i) { return namehash(t.Funcp[OWNFUNCS + i].name); });
}

}  // namespace tavik
