// A platform whose files live in memory: paths are compared after "." and ".."
// are resolved, so two spellings of one path name one file. Reads and writes can be
// capped at any size, a file can be marked as no regular file, and every operation
// is as the real one behaves for the translator: one descriptor per open, a
// temporary file per create, a rename that replaces its target; a file open is never
// removed or renamed.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace tavik::fuzz {

class Memos : public Platform {
public:
    struct File {
        std::string data;
        bool regular = true;
        bool capped = true;  // reads of it are capped like all others
    };

    std::map<std::string, File> files;  // by resolved path
    std::map<std::string, std::string> env;
    std::string console;
    std::size_t readcap = 0;   // a read moves at most this much; 0: all
    std::size_t writecap = 0;  // a write likewise

    // "a/./b/../c" is "a/c"; a leading ".." stays.
    static std::string resolve(const std::string& path) {
        std::vector<std::string> parts;
        std::size_t at = 0;
        while (at <= path.size()) {
            std::size_t end = path.find('/', at);
            if (end == std::string::npos) end = path.size();
            const std::string part = path.substr(at, end - at);
            if (part == "..") {
                if (!parts.empty() && parts.back() != "..") parts.pop_back();
                else parts.push_back(part);
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            at = end + 1;
        }
        std::string out = !path.empty() && path[0] == '/' ? "/" : "";
        for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
        return out;
    }

    void print(std::string_view text) override { console.append(text); }

    int openread(const std::string& path) override {
        const auto f = files.find(resolve(path));
        if (f == files.end()) return fail("No such file or directory");
        if (!f->second.regular) return fail("Not a regular file");
        return newfd(f->second, false);
    }
    bool length(int fd, std::uint64_t& n) override {
        Open* o = find(fd);
        if (!o) return refuse("Bad file descriptor");
        n = o->file->data.size();
        return true;
    }
    long long readsome(int fd, char* buf, std::size_t n) override {
        Open* o = find(fd);
        if (!o) return fail("Bad file descriptor");
        const std::string& data = o->file->data;
        if (readcap && n > readcap && o->file->capped) n = readcap;
        const std::size_t k = o->pos < data.size() ? std::min(n, data.size() - o->pos) : 0;
        data.copy(buf, k, o->pos);
        o->pos += k;
        return static_cast<long long>(k);
    }
    long long writesome(int fd, const char* buf, std::size_t n) override {
        Open* o = find(fd);
        if (!o || !o->writable) return fail("Bad file descriptor");
        if (writecap && n > writecap) n = writecap;
        o->file->data.append(buf, n);
        return static_cast<long long>(n);
    }
    bool close(int fd) override {
        if (open_.erase(fd) == 1) return true;
        return refuse("Bad file descriptor");
    }
    int createtemp(const std::string& path, std::string& name) override {
        name = dirpart(path) + ".tavik-" + std::to_string(++temps_);
        return newfd(files[resolve(name)] = File{}, true);
    }
    bool rename(const std::string& from, const std::string& to) override {
        const auto f = files.find(resolve(from));
        if (f == files.end()) return refuse("No such file or directory");
        const auto t = files.find(resolve(to));
        if (isopen(f->second) || (t != files.end() && isopen(t->second))) return refuse("Device or resource busy");
        File moved = std::move(f->second);
        files.erase(f);
        files[resolve(to)] = std::move(moved);
        return true;
    }
    void remove(const std::string& path) override {
        const auto f = files.find(resolve(path));
        if (f != files.end() && !isopen(f->second)) files.erase(f);
    }
    bool samefile(const std::string& a, const std::string& b) override {
        return files.count(resolve(a)) != 0 && resolve(a) == resolve(b);
    }
    bool exists(const std::string& path) override {
        const auto f = files.find(resolve(path));
        return f != files.end() && f->second.regular;
    }
    std::string getenv(const char* name) override {
        const auto v = env.find(name);
        return v == env.end() ? "" : v->second;
    }
    std::string errtext() override { return error_; }

    std::size_t openfiles() const { return open_.size(); }

private:
    struct Open {
        File* file;  // map nodes stay where they are; a file open is never erased
        std::size_t pos;
        bool writable;
    };
    std::map<int, Open> open_;
    int nextfd_ = 3;
    int temps_ = 0;
    std::string error_;

    // -1 with the error text kept for errtext().
    int fail(const char* why) {
        error_ = why;
        return -1;
    }
    bool refuse(const char* why) {
        error_ = why;
        return false;
    }
    int newfd(File& f, bool writable) {
        open_[nextfd_] = Open{&f, 0, writable};
        return nextfd_++;
    }
    Open* find(int fd) {
        const auto o = open_.find(fd);
        return o == open_.end() ? nullptr : &o->second;
    }
    bool isopen(const File& f) const {
        for (const auto& [fd, o] : open_)
            if (o.file == &f) return true;
        return false;
    }
};

}  // namespace tavik::fuzz
