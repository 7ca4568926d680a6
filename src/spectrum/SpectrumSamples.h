#pragma once

#include <vector>

#include "input/ExcitationTable.h"
#include "spectrum/BandShape.h"

namespace quelvant {

// One window's spectrum point by point, with every coordinate of each grid point and each state's
// own band, for the files and figures that show more than the plot itself. Values in f per eV.
struct SpectrumSamples {
    std::vector<double> EnergyEv;
    std::vector<double> WavelengthNm;  // NaN where the energy is 0 (no wavelength)
    std::vector<double> WavenumberCm;
    std::vector<double> Total;
    std::vector<std::vector<double>> StateBands;  // [state - 1][point]
    std::vector<double> StateEnergyEv;            // [state - 1]
    std::vector<double> StateWavelengthNm;
    std::vector<double> StateF;
    // The measured spectrum at each point, scaled as the plots draw it over the total (NaN where
    // nothing was measured), and as measured when its y is epsilon; empty without one.
    std::vector<double> Experiment;
    std::vector<double> ExperimentEpsilon;
    double ExperimentScale = 1;  // Experiment over the measured values
};

// Whether StateBands is filled: a dense band per state is the grid's size times the states, so
// only the outputs that show each state's band ask for it.
enum class StateBandsWanted { Yes, No };
inline StateBandsWanted StateBandsIf(bool wanted) {
    return wanted ? StateBandsWanted::Yes : StateBandsWanted::No;
}

// The energy window's spectrum: the window's totals on the grid from low to high (eV).
SpectrumSamples EnergySpectrumSamples(const ExcitationTable& table, double sigma,
                                      const BandShape& shape, double low, double high,
                                      const std::vector<double>& totals,
                                      StateBandsWanted bands = StateBandsWanted::Yes);

// The wavelength window's spectrum: the window's totals on the grid from nmLow to nmHigh; each
// value is the one at the photon energy of its wavelength.
SpectrumSamples WavelengthSpectrumSamples(const ExcitationTable& table, double sigma,
                                          const BandShape& shape, double nmLow, double nmHigh,
                                          const std::vector<double>& totals,
                                          StateBandsWanted bands = StateBandsWanted::Yes);

}  // namespace quelvant
