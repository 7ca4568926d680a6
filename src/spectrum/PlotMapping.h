#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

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

// ToScreenY for the many samples of curves that mostly lie at the zero row: those skip the
// arithmetic.
class ScreenRows {
  public:
    explicit ScreenRows(const PlotState& plot)
        : plot_(plot), zeroRow_(ToScreenY(plot, 0)), zeroValues_(ValuesOnZeroRow(plot)) {}

    int ZeroRow() const { return zeroRow_; }

    // Every value no farther than this from 0 maps to the zero row.
    double ZeroRowReach() const { return std::min(-zeroValues_.Low, zeroValues_.High); }

    // Whether y maps to the zero row (never for NaN).
    bool OnZeroRow(double y) const { return y >= zeroValues_.Low && y <= zeroValues_.High; }

    int operator()(double y) const { return OnZeroRow(y) ? zeroRow_ : ToScreenY(plot_, y); }

  private:
    const PlotState& plot_;
    int zeroRow_;
    ZeroRowValues zeroValues_;
};

}  // namespace quelvant
