// Runs the program as a process of its own, the way a shell or a build would start
// it, with the descriptors, signal dispositions and limits a case asks for, and
// watches it with a deadline so that a run that hangs fails instead of waiting.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavik::systest {

namespace fs = std::filesystem;

inline constexpr std::string_view BANNER = "Tavik  Version 1.37\n";

// How one run is started.
struct Launch {
    fs::path dir = {};                     // the current directory of the run
    std::vector<std::string> args = {};    // argv from argv[1] on
    std::string argv0 = "tavik";
    std::string exe = TAVIK_BIN;           // the file executed
    std::set<int> closed = {};             // descriptors closed before the program starts
    std::vector<int> ignored = {};         // signals it starts with ignored
    rlim_t filesize = RLIM_INFINITY;       // the file size limit of the process
    int seconds = 120;                     // a run still going after this is killed
    std::vector<std::string> env = {};     // NAME=VALUE settings added to the environment
    fs::path errors = {};                  // where the report stream goes, if not to the test's
};

// What became of a run.
struct Ended {
    bool exited = false;
    int status = -1;     // the exit status when it exited
    int signal = 0;      // the signal that ended it, else 0
    bool hung = false;   // killed at the deadline
    long maxrss = 0;     // the peak resident size of the run, in KiB
    std::string console;
};

// A started run. Its console is a pipe that is read only through drain() or wait().
class Process {
public:
    explicit Process(const Launch& l) : seconds_(l.seconds) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        std::vector<std::string> argv = {l.argv0};
        argv.insert(argv.end(), l.args.begin(), l.args.end());
        std::vector<char*> cargv;
        for (std::string& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) child(l, fds[1], cargv.data());
        ::close(fds[1]);
        out_ = fds[0];
        start_ = std::chrono::steady_clock::now();
    }
    ~Process() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        closeconsole();
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    void closeconsole() {
        if (out_ >= 0) ::close(out_);
        out_ = -1;
    }

    // Reads the console to its end and waits for the run to end, killing it at the deadline.
    Ended wait() {
        Ended e;
        char buf[65536];
        while (out_ >= 0) {
            pollfd p{out_, POLLIN, 0};
            const int left = leftms();
            if (left <= 0) break;
            if (::poll(&p, 1, left) <= 0) continue;
            const ssize_t n = ::read(out_, buf, sizeof buf);
            if (n <= 0) break;
            e.console.append(buf, static_cast<std::size_t>(n));
        }
        int ws = 0;
        rusage ru{};
        while (::wait4(pid_, &ws, WNOHANG, &ru) == 0) {
            if (leftms() <= 0) {
                e.hung = true;
                ::kill(pid_, SIGKILL);
                ::wait4(pid_, &ws, 0, &ru);
                break;
            }
            ::usleep(1000);
        }
        e.maxrss = ru.ru_maxrss;
        pid_ = -1;
        closeconsole();
        e.exited = WIFEXITED(ws);
        e.status = e.exited ? WEXITSTATUS(ws) : -1;
        e.signal = WIFSIGNALED(ws) ? WTERMSIG(ws) : 0;
        return e;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int seconds_;
    std::chrono::steady_clock::time_point start_;

    int leftms() const {
        const auto spent = std::chrono::steady_clock::now() - start_;
        return seconds_ * 1000 - static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count());
    }

    // In the child: the dispositions a shell gives a program, then what the case asks.
    [[noreturn]] static void child(const Launch& l, int console, char** argv) {
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) ::signal(sig, SIG_DFL);
        for (int sig : l.ignored) ::signal(sig, SIG_IGN);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::dup2(console, 1);
        if (!l.errors.empty()) {
            const int err = ::open(l.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) ::dup2(err, 2);
        }
        for (const std::string& e : l.env) ::putenv(const_cast<char*>(e.c_str()));
        for (int fd : l.closed) ::close(fd);
        if (l.filesize != RLIM_INFINITY) {
            const rlimit lim{l.filesize, l.filesize};
            ::setrlimit(RLIMIT_FSIZE, &lim);
        }
        if (::chdir(l.dir.c_str()) != 0) ::_exit(126);
        ::execv(l.exe.c_str(), argv);
        ::_exit(127);
    }
};

inline Ended runtavik(const Launch& l) { return Process(l).wait(); }

// A fresh directory holding a copy of the sample "funcs"; removed when it ends.
class Scratch {
public:
    Scratch() {
        std::string tmpl = (fs::temp_directory_path() / "tavik-system-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = tmpl;
        fs::copy_file(TAVIK_FUNCS, dir_ / "funcs");
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const fs::path& path() const { return dir_; }
    fs::path operator/(const std::string& name) const { return dir_ / name; }

    // The names of the entries directly in dir (by default this one), hidden ones included.
    std::set<std::string> entries(const fs::path& dir = {}) const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.empty() ? dir_ : dir))
            names.insert(e.path().filename().string());
        return names;
    }

private:
    fs::path dir_;
};

inline void spill(const fs::path& p, std::string_view text) {
    std::ofstream out(p, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::optional<std::string> slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where two texts part: the offset and a few bytes of each, made visible; "" when equal.
inline std::string parting(std::string_view got, std::string_view want) {
    if (got == want) return "";
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    auto show = [at](std::string_view t) {
        std::string v;
        for (char c : t.substr(at, 40))
            v += c == '\t' ? "\\t" : c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
        return v;
    };
    return "they part at byte " + std::to_string(at) + " of " + std::to_string(got.size()) + " (" +
           std::to_string(want.size()) + " expected): got \"" + show(got) + "\", expected \"" + show(want) + "\"";
}

}  // namespace tavik::systest
