// Source errors: one code per line, reported once with the line's text and number;
// translation goes on behind the faulty line.
#include <cstdarg>
#include <cstdio>

#include "context/tables.h"
#include "driver/driver.h"
#include "platform/platform.h"

namespace tavik {
namespace {

constexpr std::size_t SHOWN = 299;  // a report shows at most this much of the line

// Moves the read position behind the rest of the faulty line.
void skiprest(Context& cx) {
    if (cx.L.Eol) return;
    if (cx.L.Resumepos)
        cx.Srcpos = cx.L.Resumepos;
    else
        cx.Srcpos = lineend(cx.Srcpos) + 1;
}

}  // namespace

std::string fmt(const char* format, ...) {
    char small[256];  // most texts fit: one formatting pass
    std::va_list ap;
    va_start(ap, format);
    std::va_list again;
    va_copy(again, ap);
    const int n = std::vsnprintf(small, sizeof small, format, ap);
    va_end(ap);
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

std::string aswritten(const Context& cx, const char* start) {
    const char* end = start;
    while (*end != '\r' && *end != '\n') {
        if (*end == '\0') {  // a cut: the line goes on unless the cut took its end
            char was = '\0';
            for (const Saved& cut : cx.Savech)
                if (cut.at == end) was = cut.byte;
            if (was == '\r' || was == '\n' || was == '\0') break;
        }
        ++end;
    }
    std::string line(start, end);
    for (const Saved& cut : cx.Savech)
        if (cut.at >= start && cut.at < end) line[static_cast<std::size_t>(cut.at - start)] = cut.byte;
    return line;
}

void seterr(Context& cx, Err code) { cx.L.Errcode = code; }

// Prints the faulty line once, with the code it had at the first report, and moves
// the read position past the rest of the line.
void report(Context& cx) {
    if (cx.L.Reported) return;
    cx.L.Reported = true;
    cx.Status = 1;
    cx.os.print(std::string_view(cx.Linebuf).substr(0, SHOWN));
    cx.os.print("\n");
    cx.os.print(fmt("    line %ld  ", static_cast<long>(cx.Lineno)));
    cx.os.print(Errmsg[cx.L.Errcode]);
    skiprest(cx);
}

}  // namespace tavik
