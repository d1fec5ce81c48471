// The output's write-behind thread: what it is handed reaches the file whole and in
// order, a text too long for a piece waits for the pieces before it, a text read from
// another file takes its place among them, and after a failed write or read nothing
// more is written and every later request says so.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/writebehind.h"

namespace tavik::test {
namespace {

namespace fs = std::filesystem;

// A file of its own in the temporary directory, removed with it.
struct Tempfile {
    explicit Tempfile(const std::string& name = "out") : path(fs::temp_directory_path() / ("tavik-writebehind-" + name + "-" + std::to_string(::getpid()))) {}
    fs::path path;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ~Tempfile() {
        if (fd >= 0) ::close(fd);
        fs::remove(path);
    }
    std::string text() const {
        std::string s;
        char buf[65536];
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(fd, buf, sizeof buf, at);
            if (n <= 0) return s;
            s.append(buf, static_cast<std::size_t>(n));
            at += n;
        }
    }
};

// Piece k: its number, then filler up to a size that changes from piece to piece.
std::string piece(int k) {
    std::string s = "<" + std::to_string(k) + ">";
    s.append(static_cast<std::size_t>(k * 7919 % 20000), static_cast<char>('a' + k % 26));
    return s;
}

TEST(Writebehind, PiecesAndLongTextsReachTheFileInOrder) {
    Tempfile f;
    ASSERT_GE(f.fd, 0);
    std::string want;
    {
        Writebehind w(f.fd, "");
        for (int k = 0; k < 300; ++k) {
            // Every 50th a text longer than a piece, written where it stands.
            const std::string text = k % 50 == 49 ? std::string(Writebehind::PIECE + 1 + k, 'L') : piece(k);
            ASSERT_TRUE(w.put(text.data(), text.size())) << "piece " << k;
            want += text;
            if (k == 150) {
                ASSERT_TRUE(w.settle());
                EXPECT_EQ(f.text(), want) << "settle leaves nothing behind";
            }
        }
        ASSERT_TRUE(w.settle());
        EXPECT_EQ(w.failure(), 0);
    }
    EXPECT_EQ(f.text(), want);
}

// Texts read from another file, some of many pieces, between the pieces handed over.
TEST(Writebehind, TextsReadFromAFileTakeTheirPlace) {
    Tempfile f, from("from");
    ASSERT_GE(f.fd, 0);
    ASSERT_GE(from.fd, 0);
    std::string source;
    for (int k = 0; source.size() < 5 * Writebehind::PIECE; ++k) source += piece(k);
    ASSERT_EQ(::pwrite(from.fd, source.data(), source.size(), 0), static_cast<ssize_t>(source.size()));
    std::string want;
    {
        Writebehind w(f.fd, "");
        for (int k = 0; k < 40; ++k) {
            const std::string text = piece(k);
            ASSERT_TRUE(w.put(text.data(), text.size()));
            want += text;
            // From 0 to about four pieces, from places that change.
            const std::size_t at = static_cast<std::size_t>(k) * 4099 % Writebehind::PIECE;
            const std::size_t n = k % 5 == 0 ? 0 : static_cast<std::size_t>(k) * 12011 % (4 * Writebehind::PIECE);
            ASSERT_TRUE(w.putfrom(from.fd, at, n)) << "text " << k;
            want += source.substr(at, n);
        }
        ASSERT_TRUE(w.settle());
    }
    EXPECT_EQ(f.text(), want);
}

// A text that the file cannot give whole is a failure like a failed write.
TEST(Writebehind, AShortReadStopsEveryLaterWrite) {
    Tempfile f, from("from");
    ASSERT_GE(f.fd, 0);
    ASSERT_EQ(::pwrite(from.fd, "abc", 3, 0), 3);
    {
        Writebehind w(f.fd, "");
        const std::string text = piece(1);
        ASSERT_TRUE(w.put(text.data(), text.size()));
        EXPECT_FALSE(w.putfrom(from.fd, 1, 10));
        EXPECT_EQ(w.failure(), EIO);
        EXPECT_FALSE(w.put(text.data(), text.size()));
        EXPECT_FALSE(w.settle());
    }
    // Of what was read in part nothing is written; the piece before it may be, as the
    // run stops there.
    const std::string got = f.text();
    EXPECT_TRUE(got.empty() || got == piece(1)) << got.size() << " bytes";
}

TEST(Writebehind, WhatTheEndingWriterHoldsIsWritten) {
    Tempfile f;
    ASSERT_GE(f.fd, 0);
    std::string want;
    {
        Writebehind w(f.fd, "");
        for (int k = 0; k < 3; ++k) {  // fewer than wake the thread
            const std::string text = piece(k);
            ASSERT_TRUE(w.put(text.data(), text.size()));
            want += text;
        }
    }
    EXPECT_EQ(f.text(), want);
}

TEST(Writebehind, AFailedWriteStopsEveryLaterOne) {
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    ::close(pipefd[0]);  // no reader: every write fails with EPIPE (SIGPIPE is ignored here)
    const auto old = std::signal(SIGPIPE, SIG_IGN);
    {
        Writebehind w(pipefd[1], "");
        const std::string text = piece(1);
        bool failed = false;
        for (int k = 0; k < 20 && !failed; ++k) failed = !w.put(text.data(), text.size());
        EXPECT_FALSE(w.settle());
        EXPECT_EQ(w.failure(), EPIPE);
        EXPECT_FALSE(w.put(text.data(), text.size()));
        const std::string longtext(Writebehind::PIECE + 1, 'L');
        EXPECT_FALSE(w.put(longtext.data(), longtext.size()));
    }
    std::signal(SIGPIPE, old);
    ::close(pipefd[1]);
}

}  // namespace
}  // namespace tavik::test
