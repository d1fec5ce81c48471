// Include files and the texts searched for structure types and equates: the source's
// own head first, then every included file in the order of its directive. The texts
// are walked in that order up to the first one that could not be read; what a walk
// would find (the first equate or struct head of each name) is indexed once per
// text, so no lookup rescans them. Structure types nest through a stack of their
// own, never through recursion, and a type that holds itself has no size.
#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_set>

#include "decl/decl.h"
#include "base/base.h"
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

// Calls f(line start, its first byte behind the indent) for every line of a text.
template <typename F>
void eachline(const Inclentry& e, F f) {
    const char* p = e.text;
    const char* const end = e.text + e.size;
    while (p < end) {
        const char* const line = p;
        while (p < end && *p != '\n' && blank(*p)) ++p;
        f(line, p, end);
        while (p < end && *p != '\n') ++p;
        ++p;
    }
}

// "NAME equ value" with a plain number for its value: the value, else null.
const char* equline(const char* p, const char* end, std::string_view& w) {
    const char* e = wordend(p, end);
    w = std::string_view(p, static_cast<std::size_t>(e - p));
    p = skipblanks(e, end);  // line ends included
    if (p >= end || *p != 'e') return nullptr;
    const char* value = skipblanks(p + 3 < end ? p + 3 : end, end);
    if (value >= end) return nullptr;
    for (const char* q = value + 1; q < end && *q != '\n'; ++q)
        if (expression(*q)) return nullptr;
    return numeric(value) ? value : nullptr;
}

// Brings the indexes up to every text the walk reaches, in one walk of each text's
// lines: a struct head begins in the line's first column, an equate anywhere.
void indextexts(Context& cx) {
    std::string_view w;
    while (cx.inc.Equindexed < cx.inc.Incl.size() && cx.inc.Incl[cx.inc.Equindexed].text) {
        const std::size_t k = cx.inc.Equindexed++;
        eachline(cx.inc.Incl[k], [&](const char* line, const char* p, const char* end) {
            if (*line == 's') {
                const char* we = wordend(line, end);
                if (we - line == 6 && std::strncmp(line, "struct", 6) == 0) {
                    const char* n = skipblanks(we, end);
                    cx.inc.Stheads.try_emplace(std::string(n, wordend(n, end)), k, line);
                }
            }
            if (p >= end || *p == '\n') return;  // nothing on the line
            if (const char* value = equline(p, end, w)) cx.inc.Equates.try_emplace(w, value);
        });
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
    if (!cx.Gnu) return message(cx, MS_NOINCLUDE, e.name.c_str());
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
    // The output replaces its path (Pathbuf, while lines are translated) at the end: a
    // file read here must not be that one.
    if (cx.os.samefile(path, cx.Pathbuf))
        fatal(cx, MS_SAMEINCLUDE, cx.Pathbuf.c_str(), path.c_str());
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
    cx.inc.Stypes.push_back({name, 0});
    const std::size_t k = cx.inc.Stypes.size() - 1;
    cx.inc.Stfirst.try_emplace(name, k);
    return k;
}

}  // namespace

void loadincl(Context& cx) {
    for (; cx.inc.Inclnext < cx.inc.Incl.size(); ++cx.inc.Inclnext) {
        Inclentry& e = cx.inc.Incl[cx.inc.Inclnext];
        if (e.text) continue;
        if (e.failed) return;  // reported once; it still hides the files behind it
        if (cx.Worker) throw Abandon{};
        syncout(cx);  // a read may have something to say
        const Readresult r = readincl(cx, e);
        if (r == READ) continue;
        cx.Status = 1;
        if (r == NOTOPENED) {
            e.failed = true;
            inclfailed(cx, e);
            return;
        }
        ++cx.inc.Inclnext;  // read once, in vain: the files behind it stay unread this time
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

const char* findequate(Context& cx, std::string_view name, std::uint64_t h) {
    // Mostly every text is read and indexed already, and neither walk is entered.
    if (cx.inc.Inclnext < cx.inc.Incl.size()) loadincl(cx);
    if (cx.inc.Equindexed < cx.inc.Incl.size()) indextexts(cx);
    const char* const* value = cx.inc.Equates.find(name, h);
    return value ? *value : nullptr;
}

const char* findequate(Context& cx, std::string_view name) { return findequate(cx, name, namehash(name)); }

void indexread(Context& cx) {
    Includes& i = cx.inc;
    while (i.Inclnext < i.Incl.size() && i.Incl[i.Inclnext].text) ++i.Inclnext;  // as loadincl passes them
    if (i.Equindexed < i.Incl.size()) indextexts(cx);
}

std::int32_t structsize(Context& cx, const char* name) {
    const auto found = cx.inc.Stfound.find(name);
    if (found != cx.inc.Stfound.end()) return cx.inc.Stypes[found->second].size;
    if (cx.Worker) throw Abandon{};  // the types are shared by the parts
    const std::size_t k = newtype(cx, name);
    loadincl(cx);
    scanstruct(cx, k);
    return cx.inc.Stypes[k].size;
}

namespace {

// The largest size a type or a field may have; a sum stops growing there.
constexpr std::int64_t SIZELIMIT = 0x7fffffff;

// One type whose body is being summed: its entry, where its reading stands, the sum so far.
struct Scan {
    std::size_t k;
    const char* p;
    const char* end;
    std::int64_t total;
};

// The types being summed, each a field type of the one below it.
struct Scanstack {
    std::vector<Scan> frames;
    std::unordered_set<std::string> names;
};

void addsize(Scan& s, std::int64_t n) { s.total = std::min(s.total + n, SIZELIMIT); }

// Puts the type on the stack at its head line; false when no text holds its head.
bool openscan(Context& cx, Scanstack& st, std::size_t k) {
    indextexts(cx);
    const auto head = cx.inc.Stheads.find(cx.inc.Stypes[k].name);
    if (head == cx.inc.Stheads.end()) return false;
    const Inclentry& e = cx.inc.Incl[head->second.first];
    st.frames.push_back({k, head->second.second, e.text + e.size, 0});
    st.names.insert(cx.inc.Stypes[k].name);
    return true;
}

// The type on top is summed: its entry takes the sum, and the type below adds it.
void closescan(Context& cx, Scanstack& st) {
    const Scan s = st.frames.back();
    st.frames.pop_back();
    Stype& t = cx.inc.Stypes[s.k];
    st.names.erase(t.name);
    t.size = static_cast<std::int32_t>(s.total);
    if (s.total != 0) cx.inc.Stfound.try_emplace(t.name, s.k);
    if (!st.frames.empty()) addsize(st.frames.back(), s.total);
}

// A field named a type that holds it: every type on the stack holds itself through
// that field, so none has a size. They are answered as such from now on.
void cyclescan(Context& cx, Scanstack& st) {
    for (const Scan& s : st.frames) {
        Stype& t = cx.inc.Stypes[s.k];
        t.size = 0;
        t.cyclic = true;
        cx.inc.Stfound.try_emplace(t.name, s.k);
    }
    st.frames.clear();
}

enum Field { FIELD_END, FIELD_SIZE, FIELD_TYPE };

// Reads the body up to its next field: a size (n) or the name of a type; FIELD_END
// at its "endstruct" or the end of its text.
Field nextfield(Scan& s, std::int64_t& n, std::string& type) {
    const char*& p = s.p;
    const char* const end = s.end;
    while (p < end && *p != '\n') ++p;  // to the start of the next line
    p = skipblanks(p, end);
    if (p >= end) return FIELD_END;
    const char* start = p;
    while (p < end && *p != '.' && !blank(*p)) ++p;
    if (p < end && *p != '.' && p - start == 9 && std::strncmp(start, "endstruct", 9) == 0)
        return FIELD_END;
    while (p < end && *p != '.') ++p;  // a line without '.' runs into the next
    if (p >= end) return FIELD_END;
    const char c = *++p;
    if (c == 'b' || c == 'w' || c == 'l') {
        ++p;
        n = lettersize(c);
        return FIELD_SIZE;
    }
    if (digit(c)) {  // the count stops growing past the limit, however many digits follow
        n = std::min(decimal(p, end, SIZELIMIT), SIZELIMIT);
        return FIELD_SIZE;
    }
    const char* e = wordend(p, end);
    type.assign(p, e);
    p = e;
    return FIELD_TYPE;
}

}  // namespace

// Sums the type's fields. A field that names a type takes the first entry of that
// name, whatever its size, or enters the type and sums it first; the types being
// summed wait on a stack of their own, so a chain of any depth costs no recursion.
void scanstruct(Context& cx, std::size_t k) {
    Scanstack st;
    if (!openscan(cx, st, k)) return;
    std::string type;
    while (!st.frames.empty()) {
        std::int64_t n = 0;
        const Field f = nextfield(st.frames.back(), n, type);
        if (f == FIELD_END) {
            closescan(cx, st);
        } else if (f == FIELD_SIZE) {
            addsize(st.frames.back(), n);
        } else if (st.names.count(type) != 0) {
            cyclescan(cx, st);
        } else if (const auto first = cx.inc.Stfirst.find(type); first != cx.inc.Stfirst.end()) {
            if (cx.inc.Stypes[first->second].cyclic)
                cyclescan(cx, st);  // holding a type that holds itself is holding oneself
            else
                addsize(st.frames.back(), cx.inc.Stypes[first->second].size);
        } else {
            openscan(cx, st, newtype(cx, type));  // a type found nowhere adds nothing
        }
    }
}

}  // namespace tavik
