#pragma once

#include <vector>

namespace quelvant::bench {

// The plainest sum of Gaussian bands, states inner, as a yardstick for the spectrum kernel; its
// source file is built with -ffast-math so that the compiler calls the C library's vector exp.
// Only the benchmark uses it.
void ReferenceBandSum(const std::vector<double>& grid, const std::vector<double>& centres,
                      const std::vector<double>& f, double sigma, std::vector<double>& out);

}  // namespace quelvant::bench
