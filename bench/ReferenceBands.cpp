/*
 * Sums one area-normalised Gaussian band per state, weighted by f, at each grid point, scanning
 * every state for each point.
 */
#include "ReferenceBands.h"

#include <cmath>

namespace quelvant::bench {

void ReferenceBandSum(const std::vector<double>& grid, const std::vector<double>& centres,
                      const std::vector<double>& f, double sigma, std::vector<double>& out) {
    // Exponent factor -1/(2σ²): with σ = 0.2, a point 0.2 from a centre gets exp(-0.5).
    const double c = -0.5 / (sigma * sigma);
    const double a = 1 / (std::sqrt(2 * M_PI) * sigma);
    const std::size_t states = centres.size();
    out.resize(grid.size());
    for (std::size_t k = 0; k < grid.size(); ++k) {
        double s = 0;
        // f is indexed by each centre's position, so it must hold at least as many values as
        // centres.
        for (std::size_t j = 0; j < states; ++j) {
            const double d = grid[k] - centres[j];
            s += f[j] * std::exp(c * d * d);
        }
        out[k] = a * s;
    }
}

}  // namespace quelvant::bench
