// POSIX implementation of the platform layer. Errors are kept as errno values so
// that the message printed names the operation that failed, not a later one.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"

namespace tavik {

void PosixPlatform::print(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), console_);
}

void PosixPlatform::printerr(std::string_view text) {
    std::fflush(console_);  // what the console said before keeps its place
    std::fwrite(text.data(), 1, text.size(), stderr);
}

int PosixPlatform::openread(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) lasterr_ = errno;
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
    ssize_t put;
    do put = ::write(fd, buf, n);
    while (put < 0 && errno == EINTR);
    if (put < 0) lasterr_ = errno;
    return put;
}

bool PosixPlatform::close(int fd) {
    if (::close(fd) != 0) {
        lasterr_ = errno;
        return false;
    }
    return true;
}

int PosixPlatform::createtemp(const std::string& path, std::string& name) {
    std::string pattern = path + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        lasterr_ = errno;
        return -1;
    }
    // mkstemp makes the file private; an output file gets the usual 0666 less the umask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    name = pattern;
    return fd;
}

bool PosixPlatform::rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        lasterr_ = errno;
        return false;
    }
    return true;
}

void PosixPlatform::remove(const std::string& path) { ::unlink(path.c_str()); }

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

std::string PosixPlatform::errtext() { return std::strerror(lasterr_); }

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

}  // namespace tavik
