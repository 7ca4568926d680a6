#pragma once

#include "input/ExcitationTable.h"
#include "spectrum/PlotState.h"

namespace quelvant {

// Normalised Gaussian band of width Sigma at energy E for a state at Ec (both eV).
double GaussianProfile(double sigma, double e, double ec);

// Energy of point k of an n-point grid from low to high.
double GridEnergy(double low, double high, int k, int n);
inline double GridEnergy(const PlotState& plot, int k, int n) {
    return GridEnergy(plot.EnergyLow, plot.EnergyHigh, k, n);
}

// Fills plot.SpectrumEv with n samples of the sum of all states' bands over the energy grid.
// With states loaded, a Sigma of 0 or n of 1 is an Error.
void SampleSpectrum(PlotState& plot, const ExcitationTable& table, int n);

// SpectrumMin and SpectrumMax from the samples (the sentinels 1e10 and -1e10 when there are none).
void FindSpectrumRange(PlotState& plot);

}  // namespace quelvant
