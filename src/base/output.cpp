// The output buffer and the output file. Text collects in Obuf and is written in
// pieces once it passes the flush mark; the file is a temporary one beside the
// output path, renamed over it after the final write, so the output appears whole
// or not at all.
#include "base/base.h"
#include "platform/platform.h"

namespace tavik {
namespace {

constexpr std::size_t OBUFSIZE = 20000;  // what Obuf holds before a flush must come

// Lines written through without a flush check (a run of comments) must not collect
// the whole output: an append that would take Obuf past its size writes it out first.
void room(Context& cx, std::size_t n) {
    if (!cx.out.Obuf.empty() && cx.out.Obuf.size() + n > OBUFSIZE && !cx.out.Finalwrite) putfile(cx);
}

}  // namespace

void outstr(Context& cx, std::string_view text) {
    room(cx, text.size());
    cx.out.Obuf.append(text);
}

void outline(Context& cx, std::string_view text) {
    room(cx, text.size() + 2);
    cx.out.Obuf.append(text);
    cx.out.Obuf.append("\r\n");
}

char lastbyte(const Context& cx) { return cx.out.Obuf.empty() ? cx.out.Olast : cx.out.Obuf.back(); }

void unwrite(Context& cx, std::size_t n) {
    cx.out.Obuf.resize(cx.out.Obuf.size() >= n ? cx.out.Obuf.size() - n : 0);
}

void flushcheck(Context& cx) {
    if (cx.out.Obuf.size() > cx.out.Omark) putfile(cx);
}

// Writes Obuf to the output file with one write request, repeated only for what a
// short write left over.
void putfile(Context& cx) {
    if (!cx.out.Oopen) {
        cx.out.Ofile = cx.os.createtemp(cx.Pathbuf, cx.out.Otemp);
        if (cx.out.Ofile < 0)
            fatal(cx, MS_OPEN, cx.Pathbuf.c_str(), cx.os.errtext().c_str());
        cx.out.Oopen = true;
    }
    std::size_t done = 0;
    while (done < cx.out.Obuf.size()) {
        const long long n = cx.os.writesome(cx.out.Ofile, cx.out.Obuf.data() + done, cx.out.Obuf.size() - done);
        if (n <= 0) fatal(cx, MS_WRITE, cx.Pathbuf.c_str());
        done += static_cast<std::size_t>(n);
    }
    if (!cx.out.Obuf.empty()) cx.out.Olast = cx.out.Obuf.back();
    if (!cx.out.Finalwrite) cx.out.Obuf.clear();
}

void finalwrite(Context& cx) {
    cx.out.Finalwrite = true;
    putfile(cx);
    const int fd = cx.out.Ofile;
    cx.out.Ofile = -1;
    if (!cx.os.close(fd)) fatal(cx, MS_WRITE, cx.Pathbuf.c_str());
    if (!cx.os.rename(cx.out.Otemp, cx.Pathbuf))
        fatal(cx, MS_OPEN, cx.Pathbuf.c_str(), cx.os.errtext().c_str());
    cx.out.Oopen = false;
}

void dropoutput(Context& cx) {
    if (!cx.out.Oopen) return;
    if (cx.out.Ofile >= 0) cx.os.close(cx.out.Ofile);
    cx.out.Ofile = -1;
    cx.os.remove(cx.out.Otemp);
    cx.out.Oopen = false;
}

}  // namespace tavik
