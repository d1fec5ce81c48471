// Writes one file's pieces from a thread of its own, in the order they were handed
// over, so that the translation goes on while the system copies the text into the
// file and starts putting it on disk.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tavik {

// Reads n bytes at offset at of fd into buf; 0, or the errno of the failure.
int readpiece(int fd, char* buf, std::size_t n, std::uint64_t at);

class Writebehind {
public:
    // A piece longer than this is no piece of the output buffer; it is written where it
    // stands, after what was handed over before it, never copied.
    static constexpr std::size_t PIECE = 65536;

    // replaced: the file the one written is to replace, "" for none.
    Writebehind(int fd, std::string replaced);
    ~Writebehind();  // writes what was handed over, then ends the thread
    Writebehind(const Writebehind&) = delete;
    Writebehind& operator=(const Writebehind&) = delete;

    int fd() const { return fd_; }
    // Writes n bytes behind what was handed over: a copy of a piece goes to the thread;
    // a longer text is written at once. False when this or an earlier write failed.
    bool put(const char* buf, std::size_t n);
    // As put, for n bytes read from file src at offset at, a piece at a time.
    bool putfrom(int src, std::uint64_t at, std::size_t n);
    // Waits until everything handed over is in the file; false when a write failed.
    bool settle();
    // The errno of the first write that failed, 0 while none did.
    int failure();

private:
    // A few pieces in flight are enough: writing a piece takes a fraction of the time
    // its text takes to translate. The thread is woken when BATCH of them wait.
    static constexpr std::size_t SLOTS = 4, BATCH = 2;
    struct Slot {
        std::unique_ptr<char[]> bytes{new char[PIECE]};
        std::size_t size = 0;
    };

    void run();
    // Waits, holding l, until every piece handed over is written or a write failed.
    void drain(std::unique_lock<std::mutex>& l);
    // Fills the slot behind the waiting ones with n bytes by fill(bytes), which returns
    // 0 or an errno, and hands it to the thread; false when this or an earlier request
    // failed. Called, and returns, holding l.
    template <class Fill>
    bool fillslot(std::unique_lock<std::mutex>& l, std::size_t n, const Fill& fill);
    static void dropold(const std::string& path);
    void startdisk(std::size_t upto);

    const int fd_;
    std::array<Slot, SLOTS> slots_;
    // The pieces not yet written, from slots_[first_] on; the one being written counts
    // until it is in the file.
    std::size_t first_ = 0, count_ = 0;
    bool idle_ = true;                   // the thread waits for pieces
    bool hurry_ = false;                 // someone waits for everything to be written
    bool ending_ = false;
    int failure_ = 0;
    std::size_t written_ = 0, started_ = 0;  // bytes in the file; bytes sent on to the disk
    std::mutex lock_;
    std::condition_variable work_, room_;
    std::thread thread_, dropper_;
};

}  // namespace tavik
