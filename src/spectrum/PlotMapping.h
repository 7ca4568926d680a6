#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "spectrum/PlotState.h"

namespace quelvant {

// The arithmetic of the mapping, here so that the curves' many samples map inline.
namespace mapping {

[[noreturn]] void RefuseEmptyRange(const char* axis);

// In double: a curve maps thousands of samples, and a pixel is far coarser than a double's
// rounding error.
inline double Scaled(int pixels, double value, double from, double to, const char* axis) {
    if (to == from) RefuseEmptyRange(axis);
    return pixels * (value - from) / (to - from);
}

// To the nearest whole number, halves to even: from 2^52 on a double has no fraction, and below
// it adding 2^52 leaves no bit for one, so the sum is rounded as the default rounding mode
// rounds, halves to even (what nearbyint does, without the library call).
inline double NearestWhole(double v) {
    constexpr double kTwo52 = 4503599627370496.0;
    if (!(std::fabs(v) < kTwo52)) return v;
    return v >= 0 ? (v + kTwo52) - kTwo52 : -((-v + kTwo52) - kTwo52);
}

inline int RoundClamped(double v) {
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (std::isnan(v)) return 0;
    const double r = NearestWhole(v);
    if (r < lo) return std::numeric_limits<int>::min();
    if (r > hi) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

}  // namespace mapping

// Data values to pixel positions. Pixel size times offset, then divided by the span, rounded
// half-to-even and clamped to the 32-bit range. A zero span is an Error.
int ToScreenX(const PlotState& plot, double x);
int ToScreenXReversed(const PlotState& plot, double x);
inline int ToScreenY(const PlotState& plot, double y) {
    const long long r = mapping::RoundClamped(
        mapping::Scaled(plot.PlotHeight, y, plot.AxisYLow, plot.AxisYHigh, "vertical"));
    return mapping::RoundClamped(static_cast<double>(plot.PlotHeight - r));
}

// The values that ToScreenY puts on the row of 0: the mapping is monotonic, so they are the
// closed interval [Low, High] around 0 (either end may be infinite).
struct ZeroRowValues {
    double Low = 0;
    double High = 0;
};
ZeroRowValues ValuesOnZeroRow(const PlotState& plot);

// ToScreenY for the many samples of curves: those that lie at the zero row skip the arithmetic,
// and the others, on an axis that runs upwards, find their row among the values where the rows
// change (found once, exactly, from ToScreenY itself) instead of dividing.
class ScreenRows {
  public:
    explicit ScreenRows(const PlotState& plot);

    int ZeroRow() const { return zeroRow_; }

    // Every value no farther than this from 0 maps to the zero row.
    double ZeroRowReach() const { return std::min(-zeroValues_.Low, zeroValues_.High); }

    // Whether y maps to the zero row (never for NaN).
    bool OnZeroRow(double y) const { return y >= zeroValues_.Low && y <= zeroValues_.High; }

    int operator()(double y) const {
        if (OnZeroRow(y)) return zeroRow_;
        // Row r holds the values from rowStart_[r - firstRow_] up to the start of row r - 1.
        if (!(y >= tableLow_ && y < tableHigh_)) return ToScreenY(plot_, y);
        const double guess = (tableHigh_ - y) * rowsPerValue_;
        auto i = static_cast<std::ptrdiff_t>(guess);
        const auto last = static_cast<std::ptrdiff_t>(rowStart_.size()) - 1;
        i = std::clamp<std::ptrdiff_t>(i, 0, last);
        while (i < last && y < rowStart_[static_cast<std::size_t>(i)]) ++i;
        while (i > 0 && y >= rowStart_[static_cast<std::size_t>(i - 1)]) --i;
        return firstRow_ + static_cast<int>(i);
    }

  private:
    const PlotState& plot_;
    int zeroRow_;
    ZeroRowValues zeroValues_;
    // For rows firstRow_, firstRow_ + 1, ... downwards, the least value each holds; the values
    // from tableLow_ (the last one) up to but not including tableHigh_ (where the row above
    // firstRow_ starts) are looked up, all others computed.
    std::vector<double> rowStart_;
    int firstRow_ = 0;
    double tableLow_ = 0;
    double tableHigh_ = 0;
    double rowsPerValue_ = 0;
};

}  // namespace quelvant
