#pragma once

#include <cstddef>
#include <functional>

namespace quelvant {

// Runs work(first, last) over consecutive pieces that cover [0, count), each piece on a thread of
// its own (the last one on the caller's), and returns when all are done. Worth it only for work
// that takes milliseconds: `pieces` is the most the caller wants, and fewer are used on a machine
// with fewer processors. Where no thread can be started, the pieces run one after the other on the
// caller's. `work` must not throw.
void SplitWork(std::size_t count, std::size_t pieces,
               const std::function<void(std::size_t, std::size_t)>& work);

// How many pieces work of `size` operations is worth splitting into: one below a few million,
// otherwise one per processor, at most eight.
std::size_t PiecesFor(double size);

}  // namespace quelvant
