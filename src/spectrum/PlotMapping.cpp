#include "spectrum/PlotMapping.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/Error.h"

namespace quelvant {

namespace mapping {
void RefuseEmptyRange(const char* axis) {
    throw Error(std::string("The ") + axis +
                " range of the plot is empty (both edges are equal), so it cannot be drawn");
}
}  // namespace mapping

namespace {

using mapping::RoundClamped;
using mapping::Scaled;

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
    return RoundClamped(Scaled(plot.PlotWidth, x, plot.AxisX0, plot.AxisX1, "horizontal"));
}

int ToScreenXReversed(const PlotState& plot, double x) {
    const long long r =
        RoundClamped(Scaled(plot.PlotWidth, x, plot.AxisX0, plot.AxisX1, "horizontal"));
    return RoundClamped(static_cast<double>(plot.PlotWidth - r));
}

}  // namespace quelvant
