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

// Doubles in the order of their values as unsigned integers (-0 just below +0), and back.
std::uint64_t orderedKey(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
}

double ofOrderedKey(std::uint64_t key) {
    return std::bit_cast<double>(key >> 63 ? key & ~(std::uint64_t{1} << 63) : ~key);
}

// The least value that ToScreenY puts on `row` or above it, for an axis that runs upwards (values
// beyond an infinite one nowhere). Near the start of the search by the mapping's own arithmetic,
// then exact by bisection over the doubles between two that bracket it.
double rowStart(const PlotState& plot, int row) {
    const auto onOrAbove = [&](std::uint64_t key) {
        return ToScreenY(plot, ofOrderedKey(key)) <= row;
    };
    std::uint64_t below = orderedKey(-std::numeric_limits<double>::infinity());
    std::uint64_t at = orderedKey(std::numeric_limits<double>::infinity());
    if (!onOrAbove(at)) return std::numeric_limits<double>::infinity();
    if (onOrAbove(below)) return -std::numeric_limits<double>::infinity();
    const double span = plot.AxisYHigh - plot.AxisYLow;
    const double near = plot.AxisYLow + (plot.PlotHeight - row - 0.5) * span / plot.PlotHeight;
    if (std::isfinite(near)) {
        // Widen a bracket around the estimate until it holds the start.
        std::uint64_t step = 4;
        const std::uint64_t centre = orderedKey(near);
        for (int tries = 0; tries < 30; ++tries, step *= 4) {
            const std::uint64_t lo = centre > below + step ? centre - step : below;
            const std::uint64_t hi = centre < at - step ? centre + step : at;
            if (!onOrAbove(lo) && onOrAbove(hi)) {
                below = lo;
                at = hi;
                break;
            }
        }
    }
    while (at - below > 1) {
        const std::uint64_t middle = below + (at - below) / 2;
        (onOrAbove(middle) ? at : below) = middle;
    }
    return ofOrderedKey(at);
}

// How many rows around the picture get a table: the picture and a margin for lines that leave it.
constexpr int kTableMargin = 8;
constexpr int kLargestTable = 1 << 14;

}  // namespace

ScreenRows::ScreenRows(const PlotState& plot)
    : plot_(plot), zeroRow_(ToScreenY(plot, 0)), zeroValues_(ValuesOnZeroRow(plot)) {
    const double span = plot.AxisYHigh - plot.AxisYLow;
    if (!(std::isfinite(plot.AxisYLow) && std::isfinite(plot.AxisYHigh) && span > 0 &&
          std::isfinite(span) && plot.PlotHeight > 0 && plot.PlotHeight < kLargestTable))
        return;
    firstRow_ = -kTableMargin;
    const int lastRow = plot.PlotHeight + kTableMargin;
    rowStart_.reserve(static_cast<std::size_t>(lastRow - firstRow_ + 1));
    for (int row = firstRow_; row <= lastRow; ++row) rowStart_.push_back(rowStart(plot, row));
    const double top = rowStart(plot, firstRow_ - 1);
    if (!std::all_of(rowStart_.begin(), rowStart_.end(),
                     [](double v) { return std::isfinite(v); }) ||
        !std::isfinite(top) || !std::is_sorted(rowStart_.rbegin(), rowStart_.rend())) {
        rowStart_.clear();
        return;
    }
    tableLow_ = rowStart_.back();
    tableHigh_ = top;
    rowsPerValue_ = plot.PlotHeight / span;
}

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
