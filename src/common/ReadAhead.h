#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace quelvant {

// What one read of a file gave: the bytes read, and the errno of the failure that ended it early
// (0 when only the end of the file did).
struct BlockRead {
    std::size_t Bytes = 0;
    int Error = 0;
};

// Reads up to `size` bytes into `into`, stopping early only at the end of the file or at a
// failure: from `offset` where `positioned` (a regular file, which keeps no position of its own
// here), otherwise from where the file stands.
BlockRead ReadBlock(int fd, char* into, std::size_t size, bool positioned, std::uint64_t offset);

// A thread of its own that reads one block of a regular file at a time, so that the next block
// comes into memory while the caller works through the last one. At most one block is in flight;
// the destructor waits for it and ends the thread. Each side waits for the other a short while
// awake before it sleeps: a block takes some tens of microseconds to read, about as long as
// putting a thread to sleep and waking it again costs.
class ReadAhead {
  public:
    // Throws std::system_error where no thread can be started.
    explicit ReadAhead(int fd);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Starts reading `size` bytes at `offset` into `into`, which the caller leaves alone until
    // take(). Only while nothing is in flight.
    void start(char* into, std::size_t size, std::uint64_t offset);
    bool inFlight() const { return inFlight_; }
    // Waits for the block started last.
    BlockRead take();

  private:
    enum State : int { kIdle, kAsked, kDone, kStop };
    void run();

    const int fd_;
    bool inFlight_ = false;  // the caller's own view: set by start(), cleared by take()
    // The request and its result, handed over by the release and acquire of state_.
    char* into_ = nullptr;
    std::size_t size_ = 0;
    std::uint64_t offset_ = 0;
    BlockRead result_;
    std::atomic<int> state_{kIdle};
    // Last, so that it starts once everything above is set up and is joined first.
    std::jthread thread_;
};

}  // namespace quelvant
