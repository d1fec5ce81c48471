// Start-up, the run and shut-down. A run stops early only through fatal(), which
// prints its message and unwinds to here; everything the run holds is released by
// the context, and a half-written output file is removed.
#include <new>

#include "decl/decl.h"
#include "driver/driver.h"
#include "platform/platform.h"

namespace tavik {
namespace {

struct Stop {};  // thrown by fatal(), caught by run() alone

// Holds a file open for the duration of a read.
struct Openfile {
    Platform& os;
    int fd;
    ~Openfile() {
        if (fd >= 0) os.close(fd);
    }
};

// The loaded bytes with every bare LF given a CR, and a last line given its line end,
// so the translation never meets a line that ends without CR LF.
std::size_t normalized(const char* raw, std::size_t n) {
    std::size_t size = n;
    for (std::size_t i = 0; i < n; ++i)
        if (raw[i] == '\n' && (i == 0 || raw[i - 1] != '\r')) ++size;
    if (n > 0 && raw[n - 1] != '\n') size += raw[n - 1] == '\r' ? 1 : 2;
    return size;
}

void putnormal(const char* raw, std::size_t n, char* out) {
    for (std::size_t i = 0; i < n; ++i) {
        if (raw[i] == '\n' && (i == 0 || raw[i - 1] != '\r')) *out++ = '\r';
        *out++ = raw[i];
    }
    if (n > 0 && raw[n - 1] != '\n') {
        if (raw[n - 1] != '\r') *out++ = '\r';
        *out++ = '\n';
    }
}

// Reads the source into Sbuf; false when the run ends here.
bool loadsource(Context& cx) {
    const std::uint64_t size = getsize(cx, cx.Pathbuf);
    if (size == 0) return false;
    std::unique_ptr<char[]> raw(new (std::nothrow) char[size + TAIL]);
    if (!raw) fatal(cx, fmt("malloc( %s ) Failed\n", "Sbuf"));
    const std::size_t got = getfile(cx, cx.Pathbuf, raw.get(), size);
    if (got == 0) return false;
    const std::size_t n = normalized(raw.get(), got);
    if (n == got) {
        cx.Sbuf = std::move(raw);
    } else {
        cx.Sbuf.reset(new (std::nothrow) char[n + TAIL]);
        if (!cx.Sbuf) fatal(cx, fmt("malloc( %s ) Failed\n", "Sbuf"));
        putnormal(raw.get(), got, cx.Sbuf.get());
    }
    cx.Srcsize = n;
    for (std::size_t i = 0; i < TAIL; ++i) cx.Sbuf[n + i] = '\n';
    cx.Srcpos = cx.Sbuf.get();
    return true;
}

// The steps of a run from the banner to the final write; false when it ended early.
bool translate(Context& cx, int argc, char** argv) {
    cx.Gnu = cx.os.getenv("TAVIK_DIAGNOSTICS") == "gnu";
    if (argc == 2 && askinfo(cx, argv[1])) return true;
    if (!cx.Gnu) cx.os.print(BANNER);
    if (argc != 2) {
        usage(cx);
        return false;
    }
    cx.Pathbuf = argv[1];
    cx.Srcpath = argv[1];
    cx.Progpath = argv[0] ? argv[0] : "";
    if (!loadsource(cx)) return false;
    if (!loadfuncs(cx, cx.Progpath)) return false;
    firstpass(cx);
    cx.Pathbuf = outpath(cx.Srcpath);
    if (cx.os.samefile(cx.Srcpath, cx.Pathbuf))
        fatal(cx, fmt("The output file %s would replace the source\n", cx.Pathbuf.c_str()));
    mainloop(cx);
    return true;
}

}  // namespace

bool measure(Context& cx, const std::string& path, std::uint64_t& size) {
    Openfile f{cx.os, cx.os.openread(path)};
    size = 0;
    if (f.fd < 0 || !cx.os.length(f.fd, size)) {
        say(cx, fmt("getsize() _open( %s ) failed: %s\n", path.c_str(), cx.os.errtext().c_str()));
        return false;
    }
    return true;
}

std::uint64_t getsize(Context& cx, const std::string& path) {
    std::uint64_t n = 0;
    return measure(cx, path, n) ? n : 0;
}

std::size_t getfile(Context& cx, const std::string& path, char* buf, std::size_t size) {
    Openfile f{cx.os, cx.os.openread(path)};
    if (f.fd < 0) {
        say(cx, fmt("_open( %s ) failed: %s\n", path.c_str(), cx.os.errtext().c_str()));
        return 0;
    }
    // A short read is not the whole file: read on until it is in, or it has ended.
    std::size_t got = 0;
    while (got < size) {
        const long long n = cx.os.readsome(f.fd, buf + got, size - got);
        if (n < 0) {
            got = 0;
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got == 0) say(cx, "getfile() _read() failed\n");
    return got;
}

std::string outpath(const std::string& source) {
    const std::size_t base = dirpart(source).size();
    const std::size_t dot = source.find('.', base);
    return source.substr(0, dot) + ".asm";
}

void fatal(Context& cx, std::string_view message) {
    say(cx, message);
    throw Stop{};
}

int run(int argc, char** argv, Platform& os) {
    Context cx(os);
    bool done = false;
    try {
        done = translate(cx, argc, argv);
    } catch (const Stop&) {
        done = false;
    } catch (const std::bad_alloc&) {
        say(cx, "Out of memory\n");
        done = false;
    }
    if (!done) {
        dropoutput(cx);
        return 2;
    }
    return cx.Status;
}

int run(int argc, char** argv, std::FILE* console) {
    PosixPlatform os(console);
    const int status = run(argc, argv, os);
    std::fflush(console);
    return status;
}

}  // namespace tavik
