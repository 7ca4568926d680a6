#include "shell/OrderedRuns.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace quelvant {
namespace {

// Early inputs take longest, so later ones finish first; delivery must still be in order, and no
// more than twice the jobs may be started ahead of delivery.
TEST(RunInOrder, DeliversInOrderWithABoundedWindow) {
    for (const unsigned jobs : {1u, 2u, 5u}) {
        SCOPED_TRACE(jobs);
        constexpr std::size_t kCount = 40;
        std::atomic<std::size_t> delivered{0};
        std::atomic<std::size_t> furthestAhead{0};
        std::mutex threadsMutex;
        std::set<std::thread::id> threads;
        std::vector<std::size_t> order;
        RunInOrder(
            kCount, jobs,
            [&](std::size_t i) {
                {
                    std::lock_guard lock(threadsMutex);
                    threads.insert(std::this_thread::get_id());
                }
                const std::size_t ahead = i - delivered.load();
                std::size_t seen = furthestAhead.load();
                while (ahead > seen && !furthestAhead.compare_exchange_weak(seen, ahead)) {
                }
                std::this_thread::sleep_for(std::chrono::microseconds((kCount - i) * 100));
                return RunResult{std::to_string(i), "", "", i % 7 == 3};
            },
            [&](std::size_t i, RunResult&& result) {
                EXPECT_EQ(result.out, std::to_string(i));
                EXPECT_EQ(result.failed, i % 7 == 3);
                order.push_back(i);
                ++delivered;
            });
        ASSERT_EQ(order.size(), kCount);
        for (std::size_t i = 0; i < kCount; ++i) EXPECT_EQ(order[i], i);
        // Counted before this side's delivery count catches up, so one more than the window.
        EXPECT_LE(furthestAhead.load(), 2 * jobs);
        EXPECT_LE(threads.size(), jobs);
        if (jobs > 1) {
            EXPECT_GT(threads.size(), 1u);
        }
    }
}

TEST(RunInOrder, RunsNothingForNoInputs) {
    bool called = false;
    RunInOrder(
        0, 4,
        [&](std::size_t) {
            called = true;
            return RunResult{};
        },
        [&](std::size_t, RunResult&&) { called = true; });
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace quelvant
