#include "spectrum/PlotMapping.h"

#include <cmath>
#include <limits>

#include "common/Error.h"

namespace quelvant {

namespace {
[[noreturn]] void refuseEmptyRange(const char* axis) {
    throw Error(std::string("The ") + axis +
                " range of the plot is empty (both edges are equal), so it cannot be drawn");
}

// In double: a curve maps thousands of samples, and a pixel is far coarser than a double's
// rounding error.
inline double scaled(int pixels, double value, double from, double to, const char* axis) {
    if (to == from) refuseEmptyRange(axis);
    return pixels * (value - from) / (to - from);
}

// To the nearest whole number, halves to even: from 2^52 on a double has no fraction, and below
// it adding 2^52 leaves no bit for one, so the sum is rounded as the default rounding mode
// rounds, halves to even (what nearbyint does, without the library call).
inline double nearestWhole(double v) {
    constexpr double kTwo52 = 4503599627370496.0;
    if (!(std::fabs(v) < kTwo52)) return v;
    return v >= 0 ? (v + kTwo52) - kTwo52 : -((-v + kTwo52) - kTwo52);
}

inline int roundClamped(double v) {
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (std::isnan(v)) return 0;
    const double r = nearestWhole(v);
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
