// Start-up, the run and shut-down. A run stops early only through fatal(), which
// prints its message and unwinds to here; everything the run holds is released by
// the context, and a half-written output file is removed.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#include "base/base.h"
#include "decl/decl.h"
#include "driver/driver.h"
#include "platform/platform.h"

namespace tavik {
namespace {

// The LF bytes of the loaded text that have no CR before them. Every byte is tested
// without a branch and counted in a byte for each block of 240 (15 vectors of 16),
// which the compiler makes a vector loop: with an LF every few dozen bytes, that costs
// less than a search call for each.
std::size_t barelfs(const char* raw, std::size_t n) {
    if (n == 0) return 0;
    std::size_t bare = raw[0] == '\n';
    for (std::size_t i = 1; i < n;) {
        const std::size_t stop = std::min(n, i + 240);
        std::uint8_t block = 0;
        for (; i < stop; ++i) block = static_cast<std::uint8_t>(block + ((raw[i] == '\n') & (raw[i - 1] != '\r')));
        bare += block;
    }
    return bare;
}

// What the last line needs to end in CR LF.
std::string_view lastend(const char* raw, std::size_t n) {
    if (n == 0 || raw[n - 1] == '\n') return "";
    return raw[n - 1] == '\r' ? "\n" : "\r\n";
}

// The loaded bytes with every bare LF given a CR, and a last line given its line end,
// so the translation never meets a line that ends without CR LF.
void putnormal(const char* raw, std::size_t n, char* out) {
    for (std::size_t i = 0; i < n; ++i) {
        if (raw[i] == '\n' && (i == 0 || raw[i - 1] != '\r')) *out++ = '\r';
        *out++ = raw[i];
    }
    const std::string_view end = lastend(raw, n);
    std::memcpy(out, end.data(), end.size());
}

// Reads the source into Sbuf, CR LF at the end of every line. Only a text with bare
// LF bytes is copied; a last line's end is added where the text was read, which has
// the room for it.
void loadsource(Context& cx) {
    std::size_t got = 0;
    std::unique_ptr<char[]> raw = readwhole(cx, cx.Pathbuf, "Sbuf", got, 2);
    if (!raw) fatal(cx, MS_SILENT);  // an empty source: nothing to translate
    const std::size_t bare = barelfs(raw.get(), got);
    const std::string_view end = lastend(raw.get(), got);
    const std::size_t n = got + bare + end.size();
    if (bare == 0) {
        std::memcpy(raw.get() + got, end.data(), end.size());
        cx.Sbuf = std::move(raw);
    } else {
        cx.Sbuf.reset(new (std::nothrow) char[n + TAIL]);
        if (!cx.Sbuf) fatal(cx, MS_MALLOC, "Sbuf");
        prefault(cx.Sbuf.get(), n + TAIL);
        putnormal(raw.get(), got, cx.Sbuf.get());
    }
    cx.Srcsize = n;
    for (std::size_t i = 0; i < TAIL; ++i) cx.Sbuf[n + i] = '\n';
    cx.Srcpos = cx.Sbuf.get();
}

// The steps of a run from the banner to the final write; a run that cannot go on
// stops through fatal().
void translate(Context& cx, int argc, char** argv) {
    cx.Gnu = cx.os.getenv("TAVIK_DIAGNOSTICS") == "gnu";
    if (argc == 2 && askinfo(cx, argv[1])) return;
    if (!cx.Gnu) cx.os.print(BANNER);
    if (argc != 2) {
        usage(cx);
        fatal(cx, MS_SILENT);
    }
    cx.Pathbuf = argv[1];
    cx.Srcpath = argv[1];
    cx.Progpath = argv[0] ? argv[0] : "";
    loadsource(cx);
    loadfuncs(cx, cx.Progpath);
    cx.lab.Cutsize = cutsize(cx);
    firstpass(cx);
    cx.Pathbuf = outpath(cx.Srcpath);
    if (cx.os.samefile(cx.Srcpath, cx.Pathbuf)) fatal(cx, MS_SAMESOURCE, cx.Pathbuf.c_str());
    if (cx.os.samefile(cx.sys.Funcspath, cx.Pathbuf))
        fatal(cx, MS_SAMEFUNCS, cx.Pathbuf.c_str(), cx.sys.Funcspath.c_str());
    if (!sidebyside(cx)) mainloop(cx);
}

}  // namespace

std::string outpath(const std::string& source) {
    const std::size_t base = dirpart(source).size();
    const std::size_t dot = source.find('.', base);
    return source.substr(0, dot) + ".asm";
}

int run(int argc, char** argv, Platform& os) {
    Context cx(os);
    bool done = false;
    try {
        translate(cx, argc, argv);
        done = true;
    } catch (const Stop&) {
        done = false;
    } catch (const std::bad_alloc&) {
        message(cx, MS_MEMORY);
        done = false;
    }
    if (!done) {
        dropoutput(cx);
        return 2;
    }
    return cx.Status;
}

int run(int argc, char** argv, std::FILE* console) {
    openstd();
    PosixPlatform os(console);
    const int status = run(argc, argv, os);
    std::fflush(console);
    return status;
}

}  // namespace tavik
