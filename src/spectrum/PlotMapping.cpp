#include "spectrum/PlotMapping.h"

#include <bit>
#include <cmath>
#include <cstdint>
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
// The largest value from 0 towards +infinity (sign 1) or -infinity (sign -1) that still maps to
// the row of 0. Doubles of one sign order as their bit patterns do, so a bisection over the
// patterns finds it exactly.
double lastOnZeroRow(const PlotState& plot, int zeroRow, double sign) {
    const auto value = [sign](std::uint64_t bits) { return sign * std::bit_cast<double>(bits); };
    std::uint64_t on = 0;
    std::uint64_t off = std::bit_cast<std::uint64_t>(std::numeric_limits<double>::infinity());
    if (ToScreenY(plot, value(off)) == zeroRow) return value(off);
    while (off - on > 1) {
        const std::uint64_t middle = on + (off - on) / 2;
        (ToScreenY(plot, value(middle)) == zeroRow ? on : off) = middle;
    }
    return value(on);
}

}  // namespace

ZeroRowValues ValuesOnZeroRow(const PlotState& plot) {
    const int zeroRow = ToScreenY(plot, 0);
    return {lastOnZeroRow(plot, zeroRow, -1), lastOnZeroRow(plot, zeroRow, 1)};
}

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
