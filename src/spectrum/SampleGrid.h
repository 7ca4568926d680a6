#pragma once

#include <utility>
#include <vector>

namespace quelvant {

// The photon energy, wavenumber and wavelength of every point of a sampled spectrum: the columns
// that every CSV and figure of a spectrum, absorption or ECD, starts with.
struct SampleGrid {
    std::vector<double> EnergyEv;
    std::vector<double> WavenumberCm;
    std::vector<double> WavelengthNm;  // NaN where the energy is 0 (no wavelength)
};

// The n points of the energy window's grid from low to high eV.
SampleGrid EnergySampleGrid(double low, double high, int n);

// The n points of the wavelength window's grid from nmLow to nmHigh.
SampleGrid WavelengthSampleGrid(double nmLow, double nmHigh, int n);

// Moves the grid's columns into samples of either kind (absorption or ECD).
template <class Samples>
void TakeGrid(Samples& samples, SampleGrid grid) {
    samples.EnergyEv = std::move(grid.EnergyEv);
    samples.WavenumberCm = std::move(grid.WavenumberCm);
    samples.WavelengthNm = std::move(grid.WavelengthNm);
}

}  // namespace quelvant
