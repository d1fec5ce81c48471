// Source errors: one code per line, reported once with the line's text and number;
// translation goes on behind the faulty line. With TAVIK_DIAGNOSTICS=gnu every
// message takes the form editors and CI read ("FILE:LINE: error: MESSAGE") and goes
// to the report stream instead of the console.
#include <cstdarg>
#include <cstdio>
#include <unordered_map>

#include "context/tables.h"
#include "base/base.h"
#include "platform/platform.h"

namespace tavik {
namespace {


// Moves the read position behind the rest of the faulty line.
void skiprest(Context& cx) {
    if (cx.L.Eol) return;
    if (cx.L.Resumepos)
        cx.Srcpos = cx.L.Resumepos;
    else
        cx.Srcpos = lineend(cx.Srcpos) + 1;
}

}  // namespace

namespace {

std::string vfmt(const char* format, std::va_list ap) {
    char small[256];  // most texts fit: one formatting pass
    std::va_list again;
    va_copy(again, ap);
    const int n = std::vsnprintf(small, sizeof small, format, ap);
    std::string s;
    if (n > 0 && static_cast<std::size_t>(n) < sizeof small) {
        s.assign(small, static_cast<std::size_t>(n));
    } else if (n > 0) {
        s.assign(static_cast<std::size_t>(n), '\0');
        std::vsnprintf(s.data(), s.size() + 1, format, again);
    }
    va_end(again);
    return s;
}

}  // namespace

std::string fmt(const char* format, ...) {
    std::va_list ap;
    va_start(ap, format);
    std::string s = vfmt(format, ap);
    va_end(ap);
    return s;
}


std::string aswritten(const Context& cx, const char* start, std::size_t limit) {
    std::unordered_map<const char*, char> cuts;  // one look at the list, however many cuts
    for (const Saved& cut : cx.Savech) cuts.try_emplace(cut.at, cut.byte);
    std::string line;
    for (const char* p = start; line.size() < limit; ++p) {
        const auto cut = cuts.find(p);
        const char c = cut == cuts.end() ? *p : cut->second;
        if (c == '\r' || c == '\n') break;
        line += c;
    }
    return line;
}

void reportas(Context& cx, Err code, const char* start) {
    std::string kept = std::move(cx.Linebuf);
    const char* const from = cx.Linefrom;
    cx.Linebuf = aswritten(cx, start);
    cx.Linefrom = nullptr;
    seterr(cx, code);
    report(cx);
    cx.Linebuf = std::move(kept);  // later reports show what they always show
    cx.Linefrom = from;
}

namespace {

// The text a report shows. The instruction field is read as it was when its line
// reached it: no cut stood in it then, and only this line's cuts and a size suffix
// of its first word change it later (the cuts of a later line lie behind it).
std::string shown(const Context& cx) {
    if (!cx.Linefrom) return cx.Linebuf.substr(0, SHOWN);
    std::string line = aswritten(cx, cx.Linefrom, SHOWN);
    const auto dot = static_cast<std::size_t>(cx.Linedot - cx.Linefrom);
    if (cx.Linedot && cx.Linedot >= cx.Linefrom && dot < line.size()) line[dot] = '.';
    return line;
}

}  // namespace

void seterr(Context& cx, Err code) { cx.L.Errcode = code; }

// Prints the faulty line once, with the code it had at the first report, and moves
// the read position past the rest of the line.
void report(Context& cx) {
    if (cx.L.Reported) return;
    if (cx.Worker) throw Abandon{};
    syncout(cx);
    cx.L.Reported = true;
    cx.Status = 1;
    const std::string shownline = shown(cx);
    const std::string_view text = shownline;
    if (cx.Gnu) {
        // "prog.s:12: error: Illegal operand", then the line's text behind a blank.
        std::string_view message = Errmsg[cx.L.Errcode];
        if (!message.empty() && message.back() == '\n') message.remove_suffix(1);
        std::string r = fmt("%s:%lld: error: ", cx.Srcpath.c_str(), static_cast<long long>(cx.Lineno));
        r.append(message).append("\n ").append(text).append("\n");
        cx.os.printerr(r);
    } else {
        cx.os.print(text);
        cx.os.print("\n");
        cx.os.print(fmt("    line %ld  ", static_cast<long>(cx.Lineno)));
        cx.os.print(Errmsg[cx.L.Errcode]);
    }
    skiprest(cx);
}

void say(Context& cx, std::string_view message) {
    if (cx.Worker) throw Abandon{};
    if (message.empty()) return;  // a stop whose message was said already
    if (!cx.Gnu) return cx.os.print(message);
    while (!message.empty() && message.front() == '\n') message.remove_prefix(1);
    while (!message.empty() && message.back() == '\n') message.remove_suffix(1);
    std::string r = "tavik: error: ";
    r.append(message).append("\n");
    cx.os.printerr(r);
}

void searched(Context& cx, const std::string& where, const std::vector<std::string>& places) {
    if (!cx.Gnu) return;
    std::string r;
    for (const std::string& p : places) r += where + ": note: searched " + p + "\n";
    cx.os.printerr(r);
}

}  // namespace tavik
