// What the unit tests share: a scratch directory that is the current directory while
// it lives, a platform that keeps the console and can make output operations fail,
// a context over a text of the test's own, and small file helpers.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/base.h"
#include "context/context.h"
#include "decl/decl.h"
#include "driver/driver.h"
#include "platform/platform.h"

namespace tavik::test {

namespace fs = std::filesystem;

// A fresh directory, made the current one; the old one is back and the directory
// gone when it ends.
class Scratchdir {
public:
    Scratchdir() : old_(fs::current_path()) {
        std::string tmpl = (fs::temp_directory_path() / "tavik-unit-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = tmpl;
        fs::current_path(dir_);
    }
    ~Scratchdir() {
        std::error_code ec;
        fs::current_path(old_, ec);
        fs::remove_all(dir_, ec);
    }
    Scratchdir(const Scratchdir&) = delete;
    Scratchdir& operator=(const Scratchdir&) = delete;

    const fs::path& path() const { return dir_; }

    // The names of the entries directly in the directory.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
        return names;
    }

private:
    fs::path old_, dir_;
};

// Sets an environment variable for as long as it lives, then puts the old value back.
class Envvar {
public:
    Envvar(const char* name, const std::string& value) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
        ::setenv(name, value.c_str(), 1);
    }
    ~Envvar() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    Envvar(const Envvar&) = delete;
    Envvar& operator=(const Envvar&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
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

// Equal texts, or the first line where they part with TAB, CR and LF made visible:
// an output of many kilobytes is not printed whole.
inline ::testing::AssertionResult sametext(const std::optional<std::string>& got,
                                           std::string_view want) {
    if (!got) return ::testing::AssertionFailure() << "no such file";
    if (*got == want) return ::testing::AssertionSuccess();
    const std::string_view g = *got;
    std::size_t at = 0;
    while (at < g.size() && at < want.size() && g[at] == want[at]) ++at;
    const std::size_t lf = want.substr(0, at).rfind('\n');
    const std::size_t from = lf == std::string_view::npos ? 0 : lf + 1;
    const auto line = 1 + std::count(want.begin(), want.begin() + static_cast<std::ptrdiff_t>(from), '\n');
    auto lineat = [from](std::string_view t) {
        if (from >= t.size()) return std::string("(end)");
        const std::size_t end = t.find('\n', from);
        std::string v;
        for (char c : t.substr(from, end == std::string_view::npos ? end : end - from + 1))
            v += c == '\t' ? "\\t" : c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
        return v;
    };
    return ::testing::AssertionFailure() << g.size() << " bytes, " << want.size()
                                         << " expected; they part at line " << line
                                         << "\n  got:      " << lineat(g)
                                         << "\n  expected: " << lineat(want);
}

// The real platform with the console kept in a string, the output's write requests
// counted, and switches that make the output's operations fail or fall short.
class Fakeos : public PosixPlatform {
public:
    Fakeos() : PosixPlatform(stdout) {}

    std::string console;
    std::string errors;               // what went to the report stream
    std::string self;                 // the program's own file as selfpath tells it
    std::vector<std::size_t> writes;  // the size of every write request, in order
    int failwrite = 0;                // this write request (from 1) fails; 0: none
    bool failclose = false;           // the close of the output file fails
    std::size_t readcap = 0;          // a read request moves at most this much; 0: all
    int failread = 0;                 // this read request (from 1) fails; 0: none
    int reads = 0;                    // read requests so far
    std::size_t writecap = 0;         // a write request moves at most this much; 0: all

    void print(std::string_view text) override { console.append(text); }
    void printerr(std::string_view text) override { errors.append(text); }
    std::string selfpath(const std::string&) override { return self; }

    long long readsome(int fd, char* buf, std::size_t n) override {
        if (++reads == failread) {
            errno = EIO;
            return -1;
        }
        return PosixPlatform::readsome(fd, buf, readcap && n > readcap ? readcap : n);
    }

    long long writesome(int fd, const char* buf, std::size_t n) override {
        writes.push_back(n);
        if (failwrite == static_cast<int>(writes.size())) {
            errno = ENOSPC;
            return -1;
        }
        return PosixPlatform::writesome(fd, buf, writecap && n > writecap ? writecap : n);
    }

    int createtemp(const std::string& path, std::string& name) override {
        outfd_ = PosixPlatform::createtemp(path, name);
        return outfd_;
    }

    bool close(int fd) override {
        const bool ok = PosixPlatform::close(fd);
        return failclose && fd == outfd_ ? false : ok;
    }

private:
    int outfd_ = -1;
};

// A context over text, followed by the ten LF bytes every loaded text has behind it.
struct Textcx {
    Fakeos os;
    Context cx{os};

    explicit Textcx(std::string_view text) {
        cx.Srcsize = text.size();
        cx.Sbuf = std::make_unique<char[]>(text.size() + 10);
        std::memcpy(cx.Sbuf.get(), text.data(), text.size());
        std::memset(cx.Sbuf.get() + text.size(), '\n', 10);
        cx.Srcpos = cx.Sbuf.get();
    }
    char* at(std::size_t offset) { return cx.Sbuf.get() + offset; }
    std::ptrdiff_t offset(const char* p) const { return p - cx.Sbuf.get(); }
    // The whole buffer, LF bytes behind the text included, NUL bytes as they stand.
    std::string bytes() const { return std::string(cx.Sbuf.get(), cx.Srcsize + 10); }
};

// Enters a variable of the a5 area as a declaration would, without writing its lines.
inline void addglobal(Context& cx, const char* name, std::uint8_t size, std::int32_t offset) {
    const std::uint64_t h = namehash(name);
    const bool known = varpos(cx.var.Vindex, cx.var.Vptr, name, h) != Hashindex::NONE;
    cx.var.Vptr.push_back({name, size, 0, offset});
    if (!known) indexvar(cx.var.Vindex, cx.var.Vptr, h);
    if (regname(name)) ++cx.var.A5regs;
}

// One run of the program, as the command line would start it.
struct Runresult {
    int status;
    std::string console;
    std::string errors;
};

inline Runresult runtavik(Fakeos& os, const std::vector<std::string>& args) {
    std::vector<std::string> keep = args;
    std::vector<char*> argv;
    for (std::string& a : keep) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int status = run(static_cast<int>(keep.size()), argv.data(), os);
    return {status, os.console, os.errors};
}

// A scratch directory with the sample table, and a platform to run the program in it.
class Tablerun : public ::testing::Test {
protected:
    Scratchdir dir;
    Fakeos os;

    void SetUp() override {
        const auto table = slurp(TAVIK_FUNCS);
        ASSERT_TRUE(table) << TAVIK_FUNCS;
        spill("funcs", *table);
    }
    // One run with args behind the program's name; what the platform printed before
    // stays in the result.
    Runresult tavik(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {"tavik"};
        argv.insert(argv.end(), args.begin(), args.end());
        return runtavik(os, argv);
    }
};

// Loads the system-call table; false where the run would have stopped.
inline bool tryload(Context& cx, const std::string& progpath) {
    try {
        loadfuncs(cx, progpath);
        return true;
    } catch (const Stop&) {
        return false;
    }
}

inline constexpr std::string_view BANNER = "Tavik  Version 1.37\n";

}  // namespace tavik::test
