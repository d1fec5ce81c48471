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

// Bisection over the system part, comparing as unsigned bytes; then the own functions.
std::int32_t findfunc(const Context& cx, const char* name) {
    std::int32_t low = 0, high = static_cast<std::int32_t>(cx.sys.Nsys) - 1;
    while (low <= high) {
        const std::int32_t middle = (low + high) / 2;
        const int c = std::strcmp(name, cx.sys.Funcp[middle].name);
        if (c > 0)
            low = middle + 1;
        else if (c < 0)
            high = middle - 1;
        else
            return middle;
    }
    const auto own = cx.sys.Ownindex.find(name);
    return own == cx.sys.Ownindex.end() ? -1 : own->second;
}

// Appends a prototype of the source's own functions; the first head of a name wins.
void addproto(Context& cx, std::string name, const std::string& args) {
    cx.sys.Prototext.push_back(std::move(name));
    std::string& text = cx.sys.Prototext.back();
    const std::size_t namelen = text.size();
    text += '\0';
    text += args;
    const auto index = static_cast<std::int32_t>(cx.sys.Funcp.size() - 1);
    cx.sys.Funcp.back() = {text.data(), text.data() + namelen + 1};
    cx.sys.Funcp.push_back(Funcentry{});  // the empty entry behind the last
    cx.sys.Ownindex.try_emplace(std::string_view(text.data(), namelen), index);
}

}  // namespace tavik
