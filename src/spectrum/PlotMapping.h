#pragma once

#include "spectrum/PlotState.h"

namespace quelvant {

// Data values to pixel positions. Pixel size times offset, then divided by the span, rounded
// half-to-even and clamped to the 32-bit range. A zero span is an Error.
int ToScreenX(const PlotState& plot, double x);
int ToScreenXReversed(const PlotState& plot, double x);
int ToScreenY(const PlotState& plot, double y);

// ToScreenY for the many samples of curves that mostly lie at the zero row. The mapping is
// monotonic, so once a value is seen to land on the zero row, every value between 0 and it does
// too, and those skip the arithmetic.
class ScreenRows {
  public:
    explicit ScreenRows(const PlotState& plot) : plot_(plot), zeroRow_(ToScreenY(plot, 0)) {}

    int ZeroRow() const { return zeroRow_; }

    int operator()(double y) {
        if (y >= 0 && y <= zeroCeiling_) return zeroRow_;
        const int row = ToScreenY(plot_, y);
        if (row == zeroRow_ && y > zeroCeiling_) zeroCeiling_ = y;
        return row;
    }

  private:
    const PlotState& plot_;
    int zeroRow_;
    double zeroCeiling_ = 0;
};

}  // namespace quelvant
