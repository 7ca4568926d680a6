#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace quelvant {

// What one input's run left to show: the bytes meant for standard output and standard error, in
// the order that input produced them, and its line in the summary.
struct RunResult {
    std::string out;
    std::string err;
    std::string summaryLine;
    bool failed = false;
};

// Runs work(0) .. work(count - 1) on `jobs` threads at once and hands each result to deliver in
// index order, on the calling thread, as soon as it and all before it are done. At most
// 2 * jobs results are held at any time: a worker waits before it starts an input that far
// ahead of the next one to deliver. With one job everything runs on the calling thread.
// work must not touch state shared with another call; deliver may.
void RunInOrder(std::size_t count, unsigned jobs, const std::function<RunResult(std::size_t)>& work,
                const std::function<void(std::size_t, RunResult&&)>& deliver);

// The number of jobs to use for a requested count: 0 means one per core the machine reports.
unsigned JobCount(unsigned requested);

}  // namespace quelvant
