// The translator's only contact with the operating system: files by path, the
// environment, the console. Tests replace parts of it to make operations fail.
#pragma once

#include <cstdint>
#include <cstdio>
#include <sys/types.h>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavik {

class Platform {
public:
    virtual ~Platform() = default;

    virtual void print(std::string_view text) = 0;
    // Reports meant for an editor or CI, on their own stream; the console by default.
    virtual void printerr(std::string_view text) { print(text); }

    // Opens a regular file for reading, never waiting; -1 on failure, a FIFO, a device
    // and a directory included (errtext() says why).
    virtual int openread(const std::string& path) = 0;
    // The length of an open file; false when it cannot be told.
    virtual bool length(int fd, std::uint64_t& n) = 0;
    // One read or write request; the number of bytes moved, -1 on failure.
    virtual long long readsome(int fd, char* buf, std::size_t n) = 0;
    virtual long long writesome(int fd, const char* buf, std::size_t n) = 0;
    virtual bool close(int fd) = 0;
    // Waits until every write request made on fd so far has reached the file; false
    // when one of them failed. Writes may be made behind the caller's back, and the
    // failure of one then comes back from a later request on the same file.
    virtual bool settle(int) { return true; }

    // Creates a new empty file in path's directory, with a short name of its own; -1 on
    // failure. On POSIX a signal that ends the run before the file is renamed or
    // removed removes it.
    virtual int createtemp(const std::string& path, std::string& name) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual void remove(const std::string& path) = 0;

    // Whether two paths name the same existing file.
    virtual bool samefile(const std::string& a, const std::string& b) = 0;
    virtual bool exists(const std::string& path) = 0;
    // The value of an environment variable, "" when it is not set.
    virtual std::string getenv(const char* name) = 0;
    // The system's text for the last failed operation.
    virtual std::string errtext() = 0;
    // The running program's own file with every symlink resolved, found from the path
    // it was started by; "" when it cannot be told.
    virtual std::string selfpath(const std::string&) { return ""; }

    // Translation side by side, in copies of the running process. How many copies a
    // run may start, 0 where it may not.
    virtual unsigned copies() { return 0; }
    // The source bytes a part takes at least, given the usual size (tests make it small).
    virtual std::size_t partsize(std::size_t usual) { return usual; }
    // Told how a run's parts went: of parts, joined were taken as the copies made them.
    virtual void partsdone(std::size_t, std::size_t) {}
    // n bytes of zeros that the copies started later share with this process; null on
    // failure. Given back with freeshared; releaseshared gives back the pages of a
    // part for every process, unmapshared only the process's own view of them.
    virtual char* makeshared(std::size_t) { return nullptr; }
    virtual void releaseshared(char*, std::size_t) {}
    virtual void unmapshared(char*, std::size_t) {}
    virtual void freeshared(char*, std::size_t) {}
    // As writesome, for bytes of the shared memory: where the system can, they are
    // written without being mapped into this process.
    virtual long long writeshared(int fd, const char* buf, std::size_t n) { return writesome(fd, buf, n); }
    // Starts a copy of this process that runs body and ends; its number, or -1.
    virtual int startcopy(const std::function<void()>&) { return -1; }
    // Whether a copy has ended; kill: tells it to end first, without waiting for it to.
    // The copy is waited for once ended.
    virtual bool copyended(int, bool kill = false) { (void)kill; return true; }
};

class Writebehind;

// The real thing on a POSIX system, printing to a console stream. The temporary
// output file is written from a thread of its own.
class PosixPlatform : public Platform {
public:
    explicit PosixPlatform(std::FILE* console);
    ~PosixPlatform() override;

    void print(std::string_view text) override;
    void printerr(std::string_view text) override;
    int openread(const std::string& path) override;
    bool length(int fd, std::uint64_t& n) override;
    long long readsome(int fd, char* buf, std::size_t n) override;
    long long writesome(int fd, const char* buf, std::size_t n) override;
    bool close(int fd) override;
    bool settle(int fd) override;
    int createtemp(const std::string& path, std::string& name) override;
    bool rename(const std::string& from, const std::string& to) override;
    void remove(const std::string& path) override;
    bool samefile(const std::string& a, const std::string& b) override;
    bool exists(const std::string& path) override;
    std::string getenv(const char* name) override;
    std::string errtext() override;
    std::string selfpath(const std::string& argv0) override;
    unsigned copies() override;
    std::size_t partsize(std::size_t usual) override;
    void partsdone(std::size_t parts, std::size_t joined) override;
    char* makeshared(std::size_t n) override;
    void releaseshared(char* p, std::size_t n) override;
    void unmapshared(char* p, std::size_t n) override;
    void freeshared(char* p, std::size_t n) override;
    long long writeshared(int fd, const char* buf, std::size_t n) override;
    int startcopy(const std::function<void()>& body) override;
    bool copyended(int id, bool kill) override;

private:
    std::FILE* console_;
    int lasterr_ = 0;
    std::unique_ptr<Writebehind> behind_;  // the writer of the file createtemp made
    std::vector<pid_t> copies_;            // the copies started and not yet waited for
    // The shared memory and the file behind it, -1 where it has none.
    char* shared_ = nullptr;
    std::size_t sharedsize_ = 0;
    int sharedfd_ = -1;
    bool behind(int fd) const;
};

// Makes the pages of the n bytes at p, memory about to be filled, in one call where the
// system can: filling a text of megabytes then takes no page fault for each 4 kB of it.
void prefault(char* p, std::size_t n);

// Makes descriptors 0, 1 and 2 open, onto /dev/null where they are closed, so that no
// file the run opens takes one of them and the console never writes into it.
void openstd();

// Directory separator and search-list separator of the host.
inline constexpr char DIRSEP = '/';
inline constexpr char LISTSEP = ':';

// Looks for name in the current directory, then in each directory of the list held
// by the environment variable var; the path of the first existing file, or "".
std::string searchenv(Platform& os, const std::string& name, const char* var);
// The paths searchenv tries, in its order.
std::vector<std::string> searchplaces(Platform& os, const std::string& name, const char* var);

// The directory part of a path, up to and including its last separator ("" without one).
std::string dirpart(const std::string& path);

}  // namespace tavik
