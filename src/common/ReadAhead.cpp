#include "common/ReadAhead.h"

#include <unistd.h>

#include <cerrno>

namespace quelvant {

BlockRead ReadBlock(int fd, char* into, std::size_t size, bool positioned, std::uint64_t offset) {
    BlockRead read;
    while (read.Bytes < size) {
        const ssize_t got = positioned ? ::pread(fd, into + read.Bytes, size - read.Bytes,
                                                 static_cast<off_t>(offset + read.Bytes))
                                       : ::read(fd, into + read.Bytes, size - read.Bytes);
        if (got > 0) {
            read.Bytes += static_cast<std::size_t>(got);
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            read.Error = errno;
            break;
        }
    }
    return read;
}

namespace {

// Some tens of microseconds of waiting awake. Without the processor's pause hint: in a virtual
// machine it may hand the processor back to the host each time.
constexpr int kSpins = 2000;

// Waits until `state` holds none of `from` and `also`, and returns what it holds then.
int awaitChange(std::atomic<int>& state, int from, int also) {
    int now = state.load(std::memory_order_acquire);
    for (int spin = 0; (now == from || now == also) && spin < kSpins; ++spin) {
        now = state.load(std::memory_order_acquire);
    }
    while (now == from || now == also) {
        state.wait(now, std::memory_order_acquire);
        now = state.load(std::memory_order_acquire);
    }
    return now;
}

}  // namespace

ReadAhead::ReadAhead(int fd) : fd_(fd), thread_([this] { run(); }) {}

ReadAhead::~ReadAhead() {
    state_.store(kStop, std::memory_order_release);
    state_.notify_all();
    // The jthread joins here, once the block in flight (if any) is read.
}

void ReadAhead::start(char* into, std::size_t size, std::uint64_t offset) {
    into_ = into;
    size_ = size;
    offset_ = offset;
    inFlight_ = true;
    state_.store(kAsked, std::memory_order_release);
    state_.notify_all();
}

BlockRead ReadAhead::take() {
    awaitChange(state_, kAsked, kAsked);
    inFlight_ = false;
    const BlockRead read = result_;
    state_.store(kIdle, std::memory_order_relaxed);
    return read;
}

void ReadAhead::run() {
    for (;;) {
        if (awaitChange(state_, kIdle, kDone) == kStop) return;
        const BlockRead read = ReadBlock(fd_, into_, size_, true, offset_);
        result_ = read;
        int asked = kAsked;
        // The reader may be going away meanwhile: then nobody takes the block.
        if (!state_.compare_exchange_strong(asked, kDone, std::memory_order_release,
                                            std::memory_order_acquire))
            return;
        state_.notify_all();
    }
}

}  // namespace quelvant
