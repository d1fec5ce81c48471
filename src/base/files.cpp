// The reading of files: a file's size, its bytes, and the whole of a file the run
// cannot do without. Every failure prints the message of the operation that failed.
#include <cstring>
#include <new>

#include "base/base.h"
#include "platform/platform.h"

namespace tavik {
namespace {

// Holds a file open for the duration of a read.
struct Openfile {
    Platform& os;
    int fd;
    ~Openfile() {
        if (fd >= 0) os.close(fd);
    }
};

}  // namespace

bool measure(Context& cx, const std::string& path, std::uint64_t& size) {
    Openfile f{cx.os, cx.os.openread(path)};
    size = 0;
    if (f.fd < 0 || !cx.os.length(f.fd, size)) {
        message(cx, MS_GETSIZE, path.c_str(), cx.os.errtext().c_str());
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
        message(cx, MS_OPEN, path.c_str(), cx.os.errtext().c_str());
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
    if (got == 0) message(cx, MS_READ);
    return got;
}

std::unique_ptr<char[]> readwhole(Context& cx, const std::string& path, const char* name, std::size_t& got,
                                  std::size_t extra) {
    std::uint64_t size = 0;
    got = 0;
    if (!measure(cx, path, size)) fatal(cx, MS_SILENT);  // measure said why
    if (size == 0) return nullptr;
    std::unique_ptr<char[]> buf(new (std::nothrow) char[size + extra + TAIL]);
    if (!buf) fatal(cx, MS_MALLOC, name);
    prefault(buf.get(), size + extra + TAIL);
    got = getfile(cx, path, buf.get(), size);
    if (got == 0) fatal(cx, MS_SILENT);  // getfile said why
    // LF bytes behind the text stop every scan for a line end, also on a last line without one.
    std::memset(buf.get() + got, '\n', TAIL);
    return buf;
}

}  // namespace tavik
