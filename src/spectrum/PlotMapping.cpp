#include "spectrum/PlotMapping.h"

#include <cmath>
#include <limits>

#include "common/Error.h"

namespace quelvant {

namespace {
// In double: a curve maps thousands of samples, and a pixel is far coarser than a double's
// rounding error.
double scaled(int pixels, double value, double from, double to, const char* axis) {
    const double span = to - from;
    if (to == from)
        throw Error(std::string("The ") + axis +
                    " range of the plot is empty (both edges are equal), so it cannot be drawn");
    return pixels * (value - from) / span;
}

int roundClamped(double v) {
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);
    if (r < lo) return std::numeric_limits<int>::min();
    if (r > hi) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}
}  // namespace

int ToScreenX(const PlotState& plot, double x) {
    return roundClamped(scaled(plot.PlotWidth, x, plot.AxisX0, plot.AxisX1, "horizontal"));
}

int ToScreenXReversed(const PlotState& plot, double x) {
    const long long r =
        roundClamped(scaled(plot.PlotWidth, x, plot.AxisX0, plot.AxisX1, "horizontal"));
    return roundClamped(static_cast<double>(plot.PlotWidth - r));
}

int ToScreenY(const PlotState& plot, double y) {
    const long long r =
        roundClamped(scaled(plot.PlotHeight, y, plot.AxisYLow, plot.AxisYHigh, "vertical"));
    return roundClamped(static_cast<double>(plot.PlotHeight - r));
}

}  // namespace quelvant
