#pragma once

#include <optional>
#include <vector>

#include "input/MeasuredSpectrum.h"
#include "spectrum/Canvas.h"
#include "spectrum/PlotState.h"
#include "spectrum/WavelengthPlot.h"

namespace quelvant {

// The largest intensity of the measured points whose photon energy lies between the two
// energies (either order, ends included); nothing when no point lies there.
std::optional<double> MeasuredMaxInRange(const MeasuredSpectrum& measured, double energyA,
                                         double energyB);

// The largest of the samples; nothing for none.
std::optional<double> LargestSample(const std::vector<double>& samples);

// The factor the measured intensities are drawn with: the computed spectrum's largest value in
// the window's range over the measured one's largest value there, so that both peaks stand
// equally high. On an epsilon axis a spectrum measured in epsilon is drawn as it is (factor 1).
// With no measured point in the range, or a largest value of 0 or less, there is nothing to
// match and the factor is 1.
double OverlayScale(const MeasuredSpectrum& measured, double energyA, double energyB,
                    double computedMax, bool epsilonAxis = false);

// The measured spectrum as a black line, its points in order of energy, scaled by `scale`, over
// the energy plot with the mapping already set (SetEnergyAxes); only points inside
// EnergyLow .. EnergyHigh are joined.
void PaintEnergyOverlay(Canvas& canvas, const PlotState& plot, const MeasuredSpectrum& measured,
                        double scale);

// The same over the wavelength picture with its mapping set (SetWavelengthAxes); only points
// inside the view's wavelength range are joined.
void PaintWavelengthOverlay(Canvas& canvas, const PlotState& plot, const WavelengthView& view,
                            const MeasuredSpectrum& measured, double scale);

}  // namespace quelvant
