#pragma once

#include "spectrum/PlotState.h"

namespace quelvant {

// Data values to pixel positions. Pixel size times offset, then divided by the span, rounded
// half-to-even and clamped to the 32-bit range. A zero span is an Error.
int ToScreenX(const PlotState& plot, double x);
int ToScreenXReversed(const PlotState& plot, double x);
int ToScreenY(const PlotState& plot, double y);

}  // namespace quelvant
