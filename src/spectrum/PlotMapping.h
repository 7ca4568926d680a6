#pragma once

#include "spectrum/PlotState.h"

namespace quelvant {

// Data values to pixel positions. Pixel size times offset, then divided by the span, rounded
// half-to-even and clamped to the 32-bit range. A zero span is an Error.
int ToScreenX(const PlotState& plot, double x);
int ToScreenXReversed(const PlotState& plot, double x);
int ToScreenY(const PlotState& plot, double y);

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

    // Whether y maps to the zero row (never for NaN).
    bool OnZeroRow(double y) const { return y >= zeroValues_.Low && y <= zeroValues_.High; }

    int operator()(double y) const { return OnZeroRow(y) ? zeroRow_ : ToScreenY(plot_, y); }

  private:
    const PlotState& plot_;
    int zeroRow_;
    ZeroRowValues zeroValues_;
};

}  // namespace quelvant
