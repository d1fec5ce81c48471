// The output's write-behind thread. Pieces are written in order, each with write
// requests of its own, exactly as they were handed over; after the first failure
// nothing more is written and every later request fails with it.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/writebehind.h"

namespace tavik {

namespace {

// Written bytes are sent on to the disk in runs of this size, so that replacing an
// existing output at the end finds little left to put on disk itself.
constexpr std::size_t DISKRUN = 1 << 20;

// Writes n bytes with as many requests as it takes; 0, or the errno of the failure.
int writepiece(int fd, const char* buf, std::size_t n) {
    for (std::size_t done = 0; done < n;) {
        const ssize_t put = ::write(fd, buf + done, n - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        if (put == 0) return EIO;
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

}  // namespace

int readpiece(int fd, char* buf, std::size_t n, std::uint64_t at) {
    for (std::size_t done = 0; done < n;) {
        const ssize_t got = ::pread(fd, buf + done, n - done, static_cast<off_t>(at + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return EIO;
        done += static_cast<std::size_t>(got);
    }
    return 0;
}

Writebehind::Writebehind(int fd, std::string replaced) : fd_(fd), thread_([this] { run(); }) {
    if (!replaced.empty()) dropper_ = std::thread([path = std::move(replaced)] { dropold(path); });
}

Writebehind::~Writebehind() {
    {
        const std::lock_guard<std::mutex> l(lock_);
        ending_ = true;
    }
    work_.notify_one();
    thread_.join();
    if (dropper_.joinable()) dropper_.join();
}

template <class Fill>
bool Writebehind::fillslot(std::unique_lock<std::mutex>& l, std::size_t n, const Fill& fill) {
    room_.wait(l, [this] { return count_ < SLOTS || failure_; });
    if (failure_) return false;
    // The slot behind the waiting ones is the caller's until it is counted in.
    Slot& s = slots_[(first_ + count_) % SLOTS];
    l.unlock();
    const int err = fill(s.bytes.get());
    l.lock();
    if (err) {
        failure_ = err;
        return false;
    }
    s.size = n;
    ++count_;
    if (idle_ && count_ >= BATCH) work_.notify_one();
    return true;
}

bool Writebehind::put(const char* buf, std::size_t n) {
    std::unique_lock<std::mutex> l(lock_);
    if (n > PIECE) {
        // Written here once the thread has written everything before it; the lock
        // keeps the thread waiting meanwhile.
        drain(l);
        if (!failure_) failure_ = writepiece(fd_, buf, n);
        written_ += n;
        return !failure_;
    }
    return fillslot(l, n, [buf, n](char* to) {
        std::memcpy(to, buf, n);
        return 0;
    });
}

bool Writebehind::putfrom(int src, std::uint64_t at, std::size_t n) {
    std::unique_lock<std::mutex> l(lock_);
    for (std::size_t done = 0; done < n;) {
        const std::size_t want = std::min(PIECE, n - done);
        if (!fillslot(l, want, [&](char* to) { return readpiece(src, to, want, at + done); })) return false;
        done += want;
    }
    return true;
}

void Writebehind::drain(std::unique_lock<std::mutex>& l) {
    hurry_ = true;
    if (idle_) work_.notify_one();
    room_.wait(l, [this] { return count_ == 0 || failure_; });
    hurry_ = false;
}

bool Writebehind::settle() {
    std::unique_lock<std::mutex> l(lock_);
    drain(l);
    return !failure_;
}

int Writebehind::failure() {
    const std::lock_guard<std::mutex> l(lock_);
    return failure_;
}

void Writebehind::startdisk(std::size_t upto) {
#ifdef SYNC_FILE_RANGE_WRITE
    if (upto - started_ < DISKRUN) return;
    // Only starts the write-out; a failure here is one the final rename meets again.
    ::sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(upto - started_),
                      SYNC_FILE_RANGE_WRITE);
    started_ = upto;
#else
    (void)upto;
#endif
}

// The cached pages of the file about to be replaced are let go on a thread of their
// own (it may wait for the disk), beside the translation, instead of in the rename at
// the end. The file itself stays as it is until then; a symbolic link, which the
// rename replaces itself, is left alone.
void Writebehind::dropold(const std::string& path) {
#ifdef POSIX_FADV_DONTNEED
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    // A file with another name stays in use by it: its pages stay too.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1)
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
#endif
}

void Writebehind::run() {
    std::unique_lock<std::mutex> l(lock_);
    for (;;) {
        idle_ = true;
        work_.wait(l, [this] { return count_ >= BATCH || ((hurry_ || ending_) && count_ > 0) || ending_; });
        idle_ = false;
        if (count_ == 0 && ending_) return;
        while (count_ > 0 && !failure_) {
            const Slot& s = slots_[first_];
            l.unlock();
            const int err = writepiece(fd_, s.bytes.get(), s.size);
            l.lock();
            failure_ = err;
            written_ += s.size;
            first_ = (first_ + 1) % SLOTS;
            --count_;
            room_.notify_one();
        }
        if (failure_) {
            count_ = 0;  // nothing behind a failed piece is written
            room_.notify_one();
            continue;
        }
        const std::size_t upto = written_;
        l.unlock();
        startdisk(upto);
        l.lock();
    }
}

}  // namespace tavik
