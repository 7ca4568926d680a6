#pragma once

#include "spectrum/EcdSamples.h"
#include "spectrum/Figure.h"

namespace quelvant {

enum class EcdAxis { Energy, Wavelength };

// The ECD figure of one view from xLeft to xRight (the energy view has the high energy on the
// left): delta-epsilon on the left axis over a range symmetric about 0, a grey zero line, each
// state's R as a signed bar in its state colour on the right axis (0 level with the left axis's
// 0; the title names the gauge), the measured ECD in black when there is one. Sizes from the
// options; the units and bands options do not apply.
Figure DescribeEcdFigure(const EcdSamples& samples, EcdAxis axis, double xLeft, double xRight,
                         const FigureOptions& options);

inline constexpr Colour kZeroLineColour{150, 150, 150};
inline constexpr double kZeroLineWidthPt = 0.6;

}  // namespace quelvant
