/*
 * Builds the ECD samples for an energy or a wavelength grid. TakeGrid supplies the grid, and
 * DeltaEpsilonSums gives the delta-epsilon total without keeping per-state bands. Parallel
 * per-state vectors record each state that has an R in the gauge used. AddEcdExperiment can then
 * add a measured spectrum scaled to the computed peak; it must run after the samples exist,
 * because it reads EnergyEv and DeltaEpsilon.
 */
#include "spectrum/EcdSamples.h"

#include <algorithm>
#include <cmath>

#include "spectrum/ExperimentOverlay.h"
#include "spectrum/SampleGrid.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant {

namespace {

void addStates(EcdSamples& samples, const ExcitationTable& table, const EcdStrengths& strengths,
               double sigma, const BandShape& shape, double negligible) {
    samples.Used = strengths.Used;
    GaussianBands sums;
    // False keeps only the total, since no per-state curves are drawn from these samples.
    DeltaEpsilonSums(table, strengths, sigma, shape, samples.EnergyEv, false, sums, negligible);
    samples.DeltaEpsilon = std::move(sums.Total);
    std::size_t missing = 0;
    for (int i = 1; i <= table.StateCount; ++i) {
        // One cursor through Missing is enough only because Missing is ascending, as
        // ChooseRotatoryStrengths builds it.
        if (missing < strengths.Missing.size() && strengths.Missing[missing] == i) {
            ++missing;
            continue;
        }
        // State, StateEnergyEv, StateWavelengthNm and StateR grow together, so index s describes
        // the same state in all four.
        const auto at = static_cast<std::size_t>(i);
        samples.State.push_back(i);
        samples.StateEnergyEv.push_back(table.EnergyEv[at]);
        samples.StateWavelengthNm.push_back(table.WavelengthNm[at]);
        samples.StateR.push_back(strengths.R[at]);
    }
}

}  // namespace

EcdSamples EcdEnergySamples(const ExcitationTable& table, const EcdStrengths& strengths,
                            double sigma, const BandShape& shape, double low, double high, int n,
                            double negligible) {
    EcdSamples samples;
    TakeGrid(samples, EnergySampleGrid(low, high, n));
    addStates(samples, table, strengths, sigma, shape, negligible);
    return samples;
}

EcdSamples EcdWavelengthSamples(const ExcitationTable& table, const EcdStrengths& strengths,
                                double sigma, const BandShape& shape, double nmLow, double nmHigh,
                                int n, double negligible) {
    EcdSamples samples;
    TakeGrid(samples, WavelengthSampleGrid(nmLow, nmHigh, n));
    addStates(samples, table, strengths, sigma, shape, negligible);
    return samples;
}

void AddEcdExperiment(EcdSamples& samples, const MeasuredSpectrum& measured) {
    // The measured values are read at the grid's energies, so raw has one value per grid point.
    const std::vector<double> raw = MeasuredAtEnergies(measured, samples.EnergyEv);
    double measuredLargest = 0;
    double computedLargest = 0;
    for (std::size_t j = 0; j < raw.size(); ++j) {
        if (std::isfinite(raw[j])) measuredLargest = std::max(measuredLargest, std::fabs(raw[j]));
        if (std::isfinite(samples.DeltaEpsilon[j]))
            computedLargest = std::max(computedLargest, std::fabs(samples.DeltaEpsilon[j]));
    }
    // Makes the largest measured magnitude equal the computed one: a computed peak of 12 and a
    // measured peak of 3 give a scale of 4; if either peak is 0, the scale is 1 and the measured
    // values stay as read.
    const double scale =
        measuredLargest > 0 && computedLargest > 0 ? computedLargest / measuredLargest : 1.0;
    samples.ExperimentScale = scale;
    samples.Experiment.clear();
    // Non-finite measured values stay non-finite after scaling.
    for (const double v : raw) samples.Experiment.push_back(v * scale);
}

}  // namespace quelvant
