#pragma once

#include <vector>

#include "input/ExcitationTable.h"
#include "input/MeasuredSpectrum.h"
#include "spectrum/CircularDichroism.h"

namespace quelvant {

// The ECD spectrum of one view point by point, with every coordinate of each grid point, and the
// states that carry a rotatory strength.
struct EcdSamples {
    Gauge Used = Gauge::Velocity;
    std::vector<double> EnergyEv;
    std::vector<double> WavelengthNm;  // NaN where the energy is 0 (no wavelength)
    std::vector<double> WavenumberCm;
    std::vector<double> DeltaEpsilon;  // L mol^-1 cm^-1
    std::vector<int> State;            // the states with R, in order
    std::vector<double> StateEnergyEv;
    std::vector<double> StateWavelengthNm;
    std::vector<double> StateR;  // 1e-40 erg esu cm / G
    // The measured ECD at each point, scaled as the window draws it (NaN where nothing was
    // measured); empty without one.
    std::vector<double> Experiment;
    double ExperimentScale = 1;  // Experiment over the measured values
};

// Over the n-point energy grid from low to high (eV), as the energy plot samples; `negligible` as
// SumBands takes it.
EcdSamples EcdEnergySamples(const ExcitationTable& table, const EcdStrengths& strengths,
                            double sigma, const BandShape& shape, double low, double high, int n,
                            double negligible = 0);

// Over the n-point wavelength grid from nmLow to nmHigh, each value the one at the photon energy
// of its wavelength, as the wavelength plot samples.
EcdSamples EcdWavelengthSamples(const ExcitationTable& table, const EcdStrengths& strengths,
                                double sigma, const BandShape& shape, double nmLow, double nmHigh,
                                int n, double negligible = 0);

// Adds the measured ECD at each point, scaled so that its largest |value| over the points equals
// the computed largest |delta-epsilon| there, its sign kept (factor 1 when either is 0).
void AddEcdExperiment(EcdSamples& samples, const MeasuredSpectrum& measured);

}  // namespace quelvant
