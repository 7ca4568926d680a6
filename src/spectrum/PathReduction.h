#pragma once

#include <vector>

#include "spectrum/FigureCanvas.h"

namespace quelvant {

// The points of a polyline that shape it at a resolution: a point is left out where the line
// that skips it passes within `tolerance` of it and of every other point it skips, so the path
// drawn moves nowhere by more than the tolerance. Runs along a line shrink to their ends and
// steps smaller than the tolerance vanish. The first and last points are always kept; a path
// that turns back keeps its turning points. A tolerance of 0 or less keeps every point.
std::vector<FigurePoint> ReducePath(const std::vector<FigurePoint>& points, double tolerance);

}  // namespace quelvant
