#pragma once

#include <vector>

#include "input/ExcitationTable.h"
#include "spectrum/GaussianBands.h"
#include "spectrum/PlotState.h"

namespace quelvant {

// Normalised Gaussian band of width Sigma at energy E for a state at Ec (both eV).
double GaussianProfile(double sigma, double e, double ec);

// Energy of point k of an n-point grid from low to high.
double GridEnergy(double low, double high, int k, int n);
inline double GridEnergy(const PlotState& plot, int k, int n) {
    return GridEnergy(plot.EnergyLow, plot.EnergyHigh, k, n);
}

// The n energies of the grid from plot.EnergyLow to plot.EnergyHigh.
std::vector<double> EnergyGrid(const PlotState& plot, int n);

// Fills plot.SpectrumEv with n samples of the sum of all states' bands over the energy grid and,
// when bands is given, keeps each state's band there for its curve.
// With states loaded, a Sigma of 0 or n of 1 is an Error.
void SampleSpectrum(PlotState& plot, const ExcitationTable& table, int n,
                    GaussianBands* bands = nullptr);

// SpectrumMin and SpectrumMax from the samples (the sentinels 1e10 and -1e10 when there are none).
void FindSpectrumRange(PlotState& plot);

}  // namespace quelvant
