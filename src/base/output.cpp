// The output buffer and the output file. Text collects in Obuf and is written in
// pieces once it passes the flush mark; the file is a temporary one beside the
// output path, renamed over it after the final write, so the output appears whole
// or not at all.
#include "base/base.h"
#include "platform/platform.h"

namespace tavik {
void makeroom(Context& cx, std::size_t n) {
    if (!cx.out.Obuf.empty() && cx.out.Obuf.size() + n > OBUFSIZE && !cx.out.Finalwrite) putfile(cx);
}

void unwrite(Context& cx, std::size_t n) {
    cx.out.Obuf.shrink(cx.out.Obuf.size() >= n ? cx.out.Obuf.size() - n : 0);
}

namespace {

// The output file, made at the first write.
void openout(Context& cx) {
    if (cx.out.Oopen) return;
    cx.out.Ofile = cx.os.createtemp(cx.Pathbuf, cx.out.Otemp);
    if (cx.out.Ofile < 0) fatal(cx, MS_OPEN, cx.Pathbuf.c_str(), cx.os.errtext().c_str());
    cx.out.Oopen = true;
}

// Writes n bytes at text with one write request of write, repeated only for what a
// short write left over.
template <class Write>
void writeall(Context& cx, const char* text, std::size_t n, const Write& write) {
    openout(cx);
    for (std::size_t done = 0; done < n;) {
        const long long put = write(text + done, n - done);
        if (put <= 0) fatal(cx, MS_WRITE, cx.Pathbuf.c_str());
        done += static_cast<std::size_t>(put);
    }
}

void writeout(Context& cx, std::string_view text) {
    writeall(cx, text.data(), text.size(),
             [&cx](const char* at, std::size_t n) { return cx.os.writesome(cx.out.Ofile, at, n); });
    if (!text.empty()) cx.out.Olast = text.back();
}

// A part's output waits for the join, kept where its copy was told.
void keepforjoin(Context& cx, std::string_view text) {
    cx.Worker->take(text.data(), text.size());
    if (!text.empty()) cx.out.Olast = text.back();
}

}  // namespace

void syncout(Context& cx) {
    if (cx.out.Ofile >= 0 && !cx.os.settle(cx.out.Ofile)) fatal(cx, MS_WRITE, cx.Pathbuf.c_str());
}

void putfile(Context& cx) {
    if (cx.Worker) {
        keepforjoin(cx, cx.out.Obuf);
        cx.out.Obuf.clear();
        return;
    }
    writeout(cx, cx.out.Obuf);
    if (!cx.out.Finalwrite) cx.out.Obuf.clear();
}

void putlong(Context& cx, std::string_view text) {
    if (!cx.out.Obuf.empty()) putfile(cx);
    if (cx.Worker) return keepforjoin(cx, text);
    writeout(cx, text);
}

void putshared(Context& cx, const char* at, std::size_t n) {
    if (!cx.out.Obuf.empty()) putfile(cx);
    writeall(cx, at, n, [&cx](const char* from, std::size_t left) { return cx.os.writeshared(cx.out.Ofile, from, left); });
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
