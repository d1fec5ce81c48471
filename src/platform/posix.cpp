// POSIX implementation of the platform layer. Errors are kept as errno values so
// that the message printed names the operation that failed, not a later one. Only
// regular files are read, and the temporary output file is removed by a signal that
// ends the run as much as by a failure.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/writebehind.h"

namespace tavik {
namespace {

// lasterr_ for a file that opened but is no regular file (a FIFO, a device, a socket).
constexpr int NOTREGULAR = -1;

// The signals that end a run: the temporary output file goes with it.
constexpr int Deadly[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// The temporary output file not yet renamed or removed. A signal handler reaches
// nothing but state at file scope, so the program keeps what signals need there and
// nothing else; Pending is written only while the deadly signals are blocked.
char Pending[PATH_MAX + 1];
volatile std::sig_atomic_t Haspending = 0;

extern "C" void ondeadly(int sig) {
    if (Haspending) ::unlink(Pending);
    // SA_RESETHAND has put the default action back: the signal ends the process as it
    // would have, once the handler returns.
    ::raise(sig);
}

// Blocks the deadly signals while it lives, so Pending and the file it names change together.
class Blocked {
public:
    Blocked() {
        sigset_t set;
        sigemptyset(&set);
        for (int sig : Deadly) sigaddset(&set, sig);
        ::sigprocmask(SIG_BLOCK, &set, &old_);
    }
    ~Blocked() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
    Blocked(const Blocked&) = delete;
    Blocked& operator=(const Blocked&) = delete;

private:
    sigset_t old_;
};

// Installs the handler once for every deadly signal that is not ignored (a run started
// with SIGHUP ignored keeps ignoring it). A write past the file size limit fails with
// EFBIG like any failed write instead of ending the process with SIGXFSZ.
void watchsigs() {
    static bool done = false;
    if (done) return;
    done = true;
    struct sigaction sa {};
    sa.sa_handler = ondeadly;
    sa.sa_flags = SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    for (int sig : Deadly) sigaddset(&sa.sa_mask, sig);
    for (int sig : Deadly) {
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) ::sigaction(sig, &sa, nullptr);
    }
    ::signal(SIGXFSZ, SIG_IGN);
}

void setpending(const char* path) {
    if (std::strlen(path) > PATH_MAX) return;  // longer than any path the system takes
    std::strcpy(Pending, path);
    Haspending = 1;
}

void clrpending(const char* path) {
    if (Haspending && std::strcmp(Pending, path) == 0) Haspending = 0;
}

}  // namespace

PosixPlatform::PosixPlatform(std::FILE* console) : console_(console) {}
PosixPlatform::~PosixPlatform() = default;

bool PosixPlatform::behind(int fd) const { return behind_ && behind_->fd() == fd; }

void PosixPlatform::print(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), console_);
}

void PosixPlatform::printerr(std::string_view text) {
    std::fflush(console_);  // what the console said before keeps its place
    std::fwrite(text.data(), 1, text.size(), stderr);
}

int PosixPlatform::openread(const std::string& path) {
    // Opened without blocking, since a FIFO would wait in the open itself for a writer;
    // then only a regular file is kept.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        lasterr_ = errno;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        lasterr_ = S_ISDIR(st.st_mode) ? EISDIR : NOTREGULAR;
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool PosixPlatform::length(int fd, std::uint64_t& n) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        lasterr_ = errno;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {  // a directory or device has no length to read
        lasterr_ = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    n = static_cast<std::uint64_t>(st.st_size);
    return true;
}

long long PosixPlatform::readsome(int fd, char* buf, std::size_t n) {
    ssize_t got;
    do got = ::read(fd, buf, n);
    while (got < 0 && errno == EINTR);
    if (got < 0) lasterr_ = errno;
    return got;
}

long long PosixPlatform::writesome(int fd, const char* buf, std::size_t n) {
    if (behind(fd)) {
        if (behind_->put(buf, n)) return static_cast<long long>(n);
        lasterr_ = behind_->failure();
        return -1;
    }
    ssize_t put;
    do put = ::write(fd, buf, n);
    while (put < 0 && errno == EINTR);
    if (put < 0) lasterr_ = errno;
    return put;
}

bool PosixPlatform::close(int fd) {
    int failed = 0;
    if (behind(fd)) {
        if (!behind_->settle()) failed = behind_->failure();
        behind_.reset();
    }
    if (::close(fd) != 0 && !failed) failed = errno;
    if (failed) lasterr_ = failed;
    return !failed;
}

bool PosixPlatform::settle(int fd) {
    if (!behind(fd) || behind_->settle()) return true;
    lasterr_ = behind_->failure();
    return false;
}

int PosixPlatform::createtemp(const std::string& path, std::string& name) {
    watchsigs();
    // A short name of fixed length in the output's directory: the rename stays on one
    // filesystem, and an output name near the length limit still leaves room for it.
    std::string pattern = dirpart(path) + ".tavik-XXXXXX";
    const Blocked quiet;
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        lasterr_ = errno;
        return -1;
    }
    setpending(pattern.c_str());
    // mkostemp makes the file private; an output file gets the usual 0666 less the umask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    name = pattern;
    // The writer starts with the deadly signals blocked, as they are here, and keeps
    // them so: they reach the main thread, whose handler removes the file.
    try {
        behind_ = std::make_unique<Writebehind>(fd, path);
    } catch (const std::exception&) {
        behind_.reset();  // no thread or no memory for it: the writes are made here
    }
    return fd;
}

bool PosixPlatform::rename(const std::string& from, const std::string& to) {
    const Blocked quiet;
    if (::rename(from.c_str(), to.c_str()) != 0) {
        lasterr_ = errno;
        return false;
    }
    clrpending(from.c_str());
    return true;
}

void PosixPlatform::remove(const std::string& path) {
    const Blocked quiet;
    ::unlink(path.c_str());
    clrpending(path.c_str());
}

bool PosixPlatform::samefile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool PosixPlatform::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string PosixPlatform::getenv(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string PosixPlatform::errtext() {
    return lasterr_ == NOTREGULAR ? "Not a regular file" : std::strerror(lasterr_);
}

void prefault(char* p, std::size_t n) {
#ifdef MADV_POPULATE_WRITE
    // The whole pages within the block. Only advice: where the system has no such call,
    // or fails it, each page comes when it is first written.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t first = (at + page - 1) / page * page, last = (at + n) / page * page;
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)n;
#endif
}

void openstd() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        const int null = ::open("/dev/null", O_RDWR);  // the lowest free descriptor: fd
        if (null >= 0 && null != fd) ::close(null);
    }
}

std::string PosixPlatform::selfpath(const std::string& argv0) {
    char buf[PATH_MAX + 1];
    const ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
    if (n > 0) return std::string(buf, static_cast<std::size_t>(n));
    // Without /proc: the path it was started by, when that names a file.
    if (argv0.find('/') == std::string::npos) return "";
    char* real = ::realpath(argv0.c_str(), nullptr);
    if (!real) return "";
    std::string path = real;
    std::free(real);
    return path;
}

// As many copies as there are processors beside this one, at most 8; TAVIK_JOBS sets
// the number of processes in all (1: none beside this one).
unsigned PosixPlatform::copies() {
    const std::string jobs = getenv("TAVIK_JOBS");
    long n = jobs.empty() ? ::sysconf(_SC_NPROCESSORS_ONLN) : std::atol(jobs.c_str());
    if (n < 1) n = 1;
    return static_cast<unsigned>(std::min(n - 1, 8L));
}

// TAVIK_PARTSIZE sets the bytes a part takes, for tests of the joins on small sources.
std::size_t PosixPlatform::partsize(std::size_t usual) {
    const std::string v = getenv("TAVIK_PARTSIZE");
    const long n = v.empty() ? 0 : std::atol(v.c_str());
    return n > 0 ? static_cast<std::size_t>(n) : usual;
}

// With TAVIK_PARTSIZE set, the report stream tells how the parts went.
void PosixPlatform::partsdone(std::size_t parts, std::size_t joined) {
    if (getenv("TAVIK_PARTSIZE").empty()) return;
    std::fprintf(stderr, "tavik: %zu parts, %zu joined\n", parts - 1, joined);
}

// Memory with a file behind it, where the system has such files: what the copies wrote
// there is then written to the output without this process mapping it. The file counts
// against the file size limit, past which making it would end the run with a signal: a
// larger area goes without one.
char* PosixPlatform::makeshared(std::size_t n) {
    rlimit lim{};
    const bool fits = ::getrlimit(RLIMIT_FSIZE, &lim) == 0 && (lim.rlim_cur == RLIM_INFINITY || n <= lim.rlim_cur);
    const int fd = fits ? ::memfd_create("tavik-parts", MFD_CLOEXEC) : -1;
    if (fd >= 0 && ::ftruncate(fd, static_cast<off_t>(n)) == 0) {
        void* p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_NORESERVE, fd, 0);
        if (p != MAP_FAILED) {
            shared_ = static_cast<char*>(p);
            sharedsize_ = n;
            sharedfd_ = fd;
            return shared_;
        }
    }
    if (fd >= 0) ::close(fd);
    void* p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : static_cast<char*>(p);
}

long long PosixPlatform::writeshared(int fd, const char* buf, std::size_t n) {
    if (sharedfd_ < 0 || buf < shared_ || n > static_cast<std::size_t>(shared_ + sharedsize_ - buf))
        return writesome(fd, buf, n);
    const auto at = static_cast<std::uint64_t>(buf - shared_);
    if (behind(fd)) {
        if (behind_->putfrom(sharedfd_, at, n)) return static_cast<long long>(n);
        lasterr_ = behind_->failure();
        return -1;
    }
    char piece[32768];
    const std::size_t want = std::min(n, sizeof piece);
    const int err = readpiece(sharedfd_, piece, want, at);
    if (err) {
        lasterr_ = err;
        return -1;
    }
    return writesome(fd, piece, want);
}

void PosixPlatform::releaseshared(char* p, std::size_t n) { ::madvise(p, n, MADV_REMOVE); }

void PosixPlatform::unmapshared(char* p, std::size_t n) { ::madvise(p, n, MADV_DONTNEED); }

void PosixPlatform::freeshared(char* p, std::size_t n) {
    ::munmap(p, n);
    if (p != shared_) return;
    ::close(sharedfd_);
    shared_ = nullptr;
    sharedsize_ = 0;
    sharedfd_ = -1;
}

int PosixPlatform::startcopy(const std::function<void()>& body) {
    std::fflush(console_);
    const pid_t pid = ::fork();
    if (pid > 0) copies_.push_back(pid);
    if (pid != 0) return pid < 0 ? -1 : static_cast<int>(pid);
    copies_.clear();                     // its own copies, if it starts any
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // a copy never outlives the one that started it
    Haspending = 0;                      // nor removes the run's output
    try {
        body();
    } catch (...) {
    }
    ::_exit(0);
}

// A copy is waited for once: its number is not asked again, nor signalled, once it
// may be another process's.
bool PosixPlatform::copyended(int id, bool kill) {
    const auto live = std::find(copies_.begin(), copies_.end(), static_cast<pid_t>(id));
    if (live == copies_.end()) return true;
    if (kill) ::kill(*live, SIGKILL);  // the caller asks again: copies told at once end side by side
    int status = 0;
    if (::waitpid(*live, &status, WNOHANG) == 0) return false;
    copies_.erase(live);
    return true;
}

}  // namespace tavik
