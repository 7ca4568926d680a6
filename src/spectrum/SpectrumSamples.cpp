/*
 * Builds the point-by-point record of one window's spectrum for the files and figures. The record
 * holds the given totals, every coordinate of the grid sized to those totals, and each state's
 * energy, wavelength and f copied from the table's 1-based arrays into 0-based vectors. Each
 * state's band is filled only when asked for. It is evaluated one state at a time from a
 * BandSource over the grid's energies.
 */
#include "spectrum/SpectrumSamples.h"

#include "spectrum/GaussianBands.h"
#include "spectrum/SampleGrid.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant {

namespace {

int pointCount(const std::vector<double>& totals) {
    // The grid gets exactly as many points as the totals, so every total has its coordinates.
    return static_cast<int>(totals.size());
}

// Each state's band comes from the same sum over states the plots draw, so the figure's and the
// CSV's bands are the plotted ones.
void addStates(SpectrumSamples& samples, const ExcitationTable& table, double sigma,
               const BandShape& shape, StateBandsWanted wanted) {
    // States run from 1 to StateCount as in the table. Entry state - 1 of each vector belongs to
    // state k.
    for (int k = 1; k <= table.StateCount; ++k) {
        const auto state = static_cast<std::size_t>(k);
        samples.StateEnergyEv.push_back(table.EnergyEv[state]);
        samples.StateWavelengthNm.push_back(table.WavelengthNm[state]);
        samples.StateF.push_back(table.OscStrength[state]);
    }
    if (wanted == StateBandsWanted::No) return;
    // Each band made on its own: keeping them all for the sum and copying them out held every
    // band twice.
    const bool sampled = table.StateCount > 0 && !samples.EnergyEv.empty();
    BandSource source;
    // The source is built over the grid's energies in eV, for both windows. In the wavelength
    // window these are the photon energies of its wavelengths.
    if (sampled) source = BandSourceOf(table, sigma, shape, samples.EnergyEv);
    samples.StateBands.reserve(static_cast<std::size_t>(table.StateCount));
    for (int k = 1; k <= table.StateCount; ++k) {
        const auto state = static_cast<std::size_t>(k);
        std::vector<double> band(samples.EnergyEv.size());
        // Fills every point of the band for the 0-based state index.
        if (sampled) EvaluateBand(source, state - 1, 0, band.size(), band.data());
        samples.StateBands.push_back(std::move(band));
    }
}

}  // namespace

SpectrumSamples EnergySpectrumSamples(const ExcitationTable& table, double sigma,
                                      const BandShape& shape, double low, double high,
                                      const std::vector<double>& totals, StateBandsWanted bands) {
    SpectrumSamples samples;
    // The totals are copied as given; nothing here recomputes them.
    samples.Total = totals;
    const int n = pointCount(totals);
    TakeGrid(samples, EnergySampleGrid(low, high, n));
    addStates(samples, table, sigma, shape, bands);
    return samples;
}

SpectrumSamples WavelengthSpectrumSamples(const ExcitationTable& table, double sigma,
                                          const BandShape& shape, double nmLow, double nmHigh,
                                          const std::vector<double>& totals,
                                          StateBandsWanted bands) {
    SpectrumSamples samples;
    samples.Total = totals;
    const int n = pointCount(totals);
    // The wavelength grid also yields EnergyEv, from which the bands below are sampled.
    TakeGrid(samples, WavelengthSampleGrid(nmLow, nmHigh, n));
    addStates(samples, table, sigma, shape, bands);
    return samples;
}

}  // namespace quelvant
