#include "common/SplitWork.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace quelvant {

namespace {

// Starting and joining a thread costs tens of microseconds; below this many operations the
// caller does the work sooner alone.
constexpr double kOperationsPerPiece = 2e6;
constexpr std::size_t kMostPieces = 8;

}  // namespace

std::size_t PiecesFor(double size) {
    if (!(size >= 2 * kOperationsPerPiece)) return 1;
    const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
    const double worth = size / kOperationsPerPiece;
    return std::min({processors, kMostPieces, static_cast<std::size_t>(worth)});
}

void SplitWork(std::size_t count, std::size_t pieces,
               const std::function<void(std::size_t, std::size_t)>& work) {
    pieces = std::clamp<std::size_t>(pieces, 1, std::max<std::size_t>(count, 1));
    const auto edge = [count, pieces](std::size_t i) {
        return count / pieces * i + std::min(i, count % pieces);
    };
    std::vector<std::jthread> threads;
    threads.reserve(pieces - 1);
    std::size_t piece = 0;
    for (; piece + 1 < pieces; ++piece) {
        try {
            threads.emplace_back(work, edge(piece), edge(piece + 1));
        } catch (const std::system_error&) {
            break;
        }
    }
    // Whatever no thread took, the caller does.
    work(edge(piece), count);
}

}  // namespace quelvant
