#include "shell/OrderedRuns.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace quelvant {

namespace {

// The results between the next one to deliver and the furthest one started, in a ring of slots
// indexed by input number modulo the window.
class Window {
  public:
    Window(std::size_t count, std::size_t size) : count_(count), slots_(size) {}

    // The next input to run, once it falls inside the window; nothing when all are taken or the
    // run was abandoned.
    std::optional<std::size_t> claim() {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] {
            return stopped_ || next_ >= count_ || next_ < delivered_ + slots_.size();
        });
        if (stopped_ || next_ >= count_) return std::nullopt;
        return next_++;
    }

    void put(std::size_t index, RunResult&& result) {
        {
            std::lock_guard lock(mutex_);
            slots_[index % slots_.size()] = std::move(result);
        }
        ready_.notify_all();
    }

    RunResult take(std::size_t index) {
        std::unique_lock lock(mutex_);
        auto& slot = slots_[index % slots_.size()];
        ready_.wait(lock, [&] { return slot.has_value(); });
        RunResult result = std::move(*slot);
        slot.reset();
        ++delivered_;
        lock.unlock();
        room_.notify_all();
        return result;
    }

    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        room_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable room_;
    std::condition_variable ready_;
    const std::size_t count_;
    std::size_t next_ = 0;
    std::size_t delivered_ = 0;
    bool stopped_ = false;
    std::vector<std::optional<RunResult>> slots_;
};

}  // namespace

unsigned JobCount(unsigned requested) {
    if (requested > 0) return requested;
    return std::max(1u, std::thread::hardware_concurrency());
}

void RunInOrder(std::size_t count, unsigned jobs, const std::function<RunResult(std::size_t)>& work,
                const std::function<void(std::size_t, RunResult&&)>& deliver) {
    const std::size_t workers = std::min<std::size_t>(std::max(1u, jobs), count);
    if (workers <= 1) {
        for (std::size_t i = 0; i < count; ++i) deliver(i, work(i));
        return;
    }
    Window window(count, 2 * workers);
    std::vector<std::jthread> threads;
    threads.reserve(workers);
    for (std::size_t w = 0; w < workers; ++w)
        threads.emplace_back([&window, &work] {
            while (const auto index = window.claim()) {
                RunResult result;
                try {
                    result = work(*index);
                } catch (...) {
                    // The slot must still be filled, or delivery would wait for it forever.
                    result.failed = true;
                    result.err = "quelvant-cli: the run of this input stopped unexpectedly\n";
                }
                window.put(*index, std::move(result));
            }
        });
    try {
        for (std::size_t i = 0; i < count; ++i) deliver(i, window.take(i));
    } catch (...) {
        window.stop();
        throw;
    }
}

}  // namespace quelvant
