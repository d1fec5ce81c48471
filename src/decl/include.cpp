// Include files and the texts searched for structure types and equates: the source's
// own head first, then every included file in the order of its directive. The texts
// are walked in that order up to the first one that could not be read; what a walk
// would find (the first equate or struct head of each name) is indexed once per
// text, so no lookup rescans them.
#include <cstring>
#include <new>

#include "decl/decl.h"
#include "driver/driver.h"
#include "platform/platform.h"

namespace tavik {
namespace {

bool expression(char c) {
    return c == '-' || c == '+' || c == '*' || c == '(' || c == '/' || c == '\'';
}

bool numeric(const char* v) {
    if (v[0] == '-') return v[1] >= '0' && v[1] <= '9';
    return (v[0] >= '0' && v[0] <= '9') || v[0] == '$' || v[0] == '@' || v[0] == '%' || v[0] == '\'';
}

const char* skipblanks(const char* p, const char* end) {
    while (p < end && blank(*p)) ++p;
    return p;
}

const char* wordend(const char* p, const char* end) {
    while (p < end && !blank(*p)) ++p;
    return p;
}

// Calls f(line start) for every line of a text that holds something.
template <typename F>
void eachline(const Inclentry& e, F f) {
    const char* p = e.text;
    const char* const end = e.text + e.size;
    while (p < end) {
        while (p < end && *p != '\n' && blank(*p)) ++p;
        if (p < end && *p != '\n') f(p, end);
        while (p < end && *p != '\n') ++p;
        ++p;
    }
}

// "NAME equ value" with a plain number for its value: the value, else null.
const char* equline(const char* p, const char* end, std::string& w) {
    const char* e = wordend(p, end);
    w.assign(p, e);
    p = skipblanks(e, end);  // line ends included
    if (p >= end || *p != 'e') return nullptr;
    const char* value = skipblanks(p + 3 < end ? p + 3 : end, end);
    if (value >= end) return nullptr;
    for (const char* q = value + 1; q < end && *q != '\n'; ++q)
        if (expression(*q)) return nullptr;
    return numeric(value) ? value : nullptr;
}

// Brings the indexes up to every text the walk reaches.
void indextexts(Context& cx) {
    std::string w;
    while (cx.Equindexed < cx.Incl.size() && cx.Incl[cx.Equindexed].text) {
        const std::size_t k = cx.Equindexed++;
        const Inclentry& e = cx.Incl[k];
        eachline(e, [&](const char* p, const char* end) {
            if (const char* value = equline(p, end, w)) cx.Equates.try_emplace(w, value);
        });
        // A struct head begins in the line's first column.
        const char* line = e.text;
        const char* const end = e.text + e.size;
        while (line < end) {
            if (*line == 's') {
                const char* we = wordend(line, end);
                if (we - line == 6 && std::strncmp(line, "struct", 6) == 0) {
                    const char* n = skipblanks(we, end);
                    cx.Stheads.try_emplace(std::string(n, wordend(n, end)), k, line);
                }
            }
            while (line < end && *line != '\n') ++line;
            ++line;
        }
    }
}

// Whether a file opens for reading.
bool canread(Platform& os, const std::string& path) {
    const int fd = os.openread(path);
    if (fd < 0) return false;
    os.close(fd);
    return true;
}

// The "inc" directory beside the one that holds the assembler.
std::string incdir(const std::string& dir) {
    return (dir.empty() ? std::string("..") + DIRSEP : dirpart(dir.substr(0, dir.size() - 1))) + "inc" + DIRSEP;
}

// Where an include file is: a name with a directory is read from there only; else the
// current directory, the list in VIZOZAZ, then beside the assembler or in the "inc"
// directory beside the assembler's own. "" when it is nowhere.
std::string inclpath(Context& cx, const std::string& name) {
    Platform& os = cx.os;
    if (name.find_first_of("/\\:") != std::string::npos) return name;
    std::string found = searchenv(os, name, "VIZOZAZ");
    if (!found.empty()) return found;
    const std::string tool = searchenv(os, "didu.exe", "PATH");
    if (tool.empty()) return "";
    const std::string dir = dirpart(tool);
    if (canread(os, dir + name)) return dir + name;
    const std::string sibling = incdir(dir) + name;
    return canread(os, sibling) ? sibling : "";
}

// The message of an include file that was not read: in the GNU form at the line of
// its directive, with the places a file not found was looked for.
void inclfailed(Context& cx, const Inclentry& e) {
    if (!cx.Gnu) return cx.os.print(fmt("failed to open include file %s\n", e.name.c_str()));
    const std::string where = fmt("%s:%lld", cx.Srcpath.c_str(), static_cast<long long>(e.line));
    cx.os.printerr(where + ": error: failed to open include file " + e.name + "\n");
    if (inclpath(cx, e.name).empty()) searched(cx, where, inclplaces(cx, e.name));
}

enum Readresult { READ, NOTOPENED, READFAILED };

// Reads one include file. An empty file is an empty text; a file that opened but
// could not be read counts as read, with an empty text, so it is not tried again.
Readresult readincl(Context& cx, Inclentry& e) {
    const std::string path = inclpath(cx, e.name);
    if (path.empty()) return NOTOPENED;
    std::uint64_t size = 0;
    if (!measure(cx, path, size)) return NOTOPENED;
    std::unique_ptr<char[]> text(new (std::nothrow) char[size + TAIL]);
    if (!text) return NOTOPENED;
    std::size_t got = 0;
    Readresult result = READ;
    if (size > 0 && (got = getfile(cx, path, text.get(), size)) == 0) result = READFAILED;
    std::memset(text.get() + got, '\n', TAIL);
    e.owned = std::move(text);
    e.text = e.owned.get();
    e.size = got;
    return result;
}

// Enters a type in the first free entry of the table.
std::size_t newtype(Context& cx, const std::string& name) {
    cx.Stypes.push_back({name, 0});
    const std::size_t k = cx.Stypes.size() - 1;
    cx.Stfirst.try_emplace(name, k);
    return k;
}

}  // namespace

void loadincl(Context& cx) {
    for (; cx.Inclnext < cx.Incl.size(); ++cx.Inclnext) {
        Inclentry& e = cx.Incl[cx.Inclnext];
        if (e.text) continue;
        const Readresult r = readincl(cx, e);
        if (r == READ) continue;
        cx.Status = 1;
        if (r == NOTOPENED) {
            inclfailed(cx, e);
            return;
        }
        ++cx.Inclnext;  // read once, in vain: the files behind it stay unread this time
        return;
    }
}

std::vector<std::string> inclplaces(Context& cx, const std::string& name) {
    if (name.find_first_of("/\\:") != std::string::npos) return {name};
    std::vector<std::string> places = searchplaces(cx.os, name, "VIZOZAZ");
    const std::string tool = searchenv(cx.os, "didu.exe", "PATH");
    if (!tool.empty()) {
        places.push_back(dirpart(tool) + name);
        places.push_back(incdir(dirpart(tool)) + name);
    }
    return places;
}

const char* findequate(Context& cx, const std::string& name) {
    loadincl(cx);
    indextexts(cx);
    const auto it = cx.Equates.find(name);
    return it == cx.Equates.end() ? nullptr : it->second;
}

std::int32_t structsize(Context& cx, const char* name) {
    const auto found = cx.Stfound.find(name);
    if (found != cx.Stfound.end()) return cx.Stypes[found->second].size;
    const std::size_t k = newtype(cx, name);
    loadincl(cx);
    scanstruct(cx, k);
    return cx.Stypes[k].size;
}

namespace {

// The first type of this name in the table, whatever its size; or a new one, scanned.
std::int32_t fieldtype(Context& cx, const std::string& name) {
    const auto first = cx.Stfirst.find(name);
    if (first != cx.Stfirst.end()) return cx.Stypes[first->second].size;
    const std::size_t k = newtype(cx, name);
    scanstruct(cx, k);
    return cx.Stypes[k].size;
}

// The size of one field behind its '.'; p moves behind what was read.
std::int32_t fieldsize(Context& cx, const char*& p, const char* end) {
    const char c = *p;
    if (c == 'b' || c == 'w' || c == 'l') {
        ++p;
        return c == 'b' ? 1 : c == 'w' ? 2 : 4;
    }
    if (c >= '0' && c <= '9') {
        std::int64_t n = 0;
        for (; p < end && *p >= '0' && *p <= '9'; ++p) n = n * 10 + (*p - '0');
        return static_cast<std::int32_t>(n > 0x7fffffff ? 0x7fffffff : n);
    }
    const char* e = wordend(p, end);
    const std::string type(p, e);
    p = e;
    return fieldtype(cx, type);
}

}  // namespace

void scanstruct(Context& cx, std::size_t k) {
    indextexts(cx);
    const auto head = cx.Stheads.find(cx.Stypes[k].name);
    if (head == cx.Stheads.end()) return;
    const Inclentry& e = cx.Incl[head->second.first];
    const char* const end = e.text + e.size;
    const char* p = head->second.second;
    std::int64_t total = 0;
    while (true) {
        while (p < end && *p != '\n') ++p;  // to the start of the next line
        p = skipblanks(p, end);
        if (p >= end) break;
        const char* start = p;
        while (p < end && *p != '.' && !blank(*p)) ++p;
        if (p < end && *p != '.' && p - start == 9 && std::strncmp(start, "endstruct", 9) == 0) break;
        while (p < end && *p != '.') ++p;  // a line without '.' runs into the next
        if (p >= end) break;
        ++p;
        total += fieldsize(cx, p, end);
        if (total > 0x7fffffff) total = 0x7fffffff;
    }
    cx.Stypes[k].size = static_cast<std::int32_t>(total);
    if (total != 0) cx.Stfound.try_emplace(cx.Stypes[k].name, k);
}

}  // namespace tavik
