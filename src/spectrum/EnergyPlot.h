#pragma once

#include <functional>

#include "input/ExcitationTable.h"
#include "spectrum/Canvas.h"
#include "spectrum/GaussianBands.h"
#include "spectrum/PlotState.h"

namespace quelvant {

// Points the mapping at the energy picture: the plot's energy edges across the full width (the
// high energy at the left), the vertical range with a 5 % margin above and below, and the
// picture's pixel size. Reads EnergyLow, EnergyHigh, SpectrumMin and SpectrumMax.
void SetEnergyAxes(PlotState& plot, int width, int height);

// Paints the energy picture with the mapping already set: the whole image white, then for each
// state its bar (height f times the bar scale, asked once per state) and its own band in the
// state's colour, then the green zero line and the green total spectrum from plot.SpectrumEv.
// Both spans of the mapping must be non-zero and SpectrumEv must hold at least two samples.
// The bands are those SampleSpectrum kept with SpectrumEv, or computed here without.
void PaintEnergyPlot(Canvas& canvas, const PlotState& plot, const ExcitationTable& table,
                     const std::function<double()>& barScale);
void PaintEnergyPlot(Canvas& canvas, const PlotState& plot, const ExcitationTable& table,
                     const BandSource& bands, const std::function<double()>& barScale);

}  // namespace quelvant
