#pragma once

#include <cstddef>
#include <vector>

#include "spectrum/Canvas.h"
#include "spectrum/GaussianBands.h"
#include "spectrum/PlotMapping.h"

namespace quelvant {

// The screen points of band `state`'s curve over the grid's columns (one per grid point, in the
// grid's order), replacing what `curve` held. A band leaves the zero row over a small part of the
// grid at most, and is evaluated only there; along the rest its points all lie on that row, and of
// such a run only the points that add pixels are kept: its ends, and beside each end a repeat of
// it where the run had one (a repeated point paints its pixel, a line leaves out its end pixel).
// The columns must run monotonically, as a grid's do; the curve then paints exactly the pixels of
// every point's line.
void BandCurve(const BandSource& bands, std::size_t state, const std::vector<int>& columns,
               const ScreenRows& rows, std::vector<CanvasPoint>& curve);

}  // namespace quelvant
