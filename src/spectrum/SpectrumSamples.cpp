#include "spectrum/SpectrumSamples.h"

#include "spectrum/GaussianBands.h"
#include "spectrum/SampleGrid.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant {

namespace {

int pointCount(const std::vector<double>& totals) {
    return static_cast<int>(totals.size());
}

// Each state's band comes from the same sum over states the plots draw, so the figure's and the
// CSV's bands are the plotted ones.
void addStates(SpectrumSamples& samples, const ExcitationTable& table, double sigma,
               const BandShape& shape, StateBandsWanted wanted) {
    for (int k = 1; k <= table.StateCount; ++k) {
        const auto state = static_cast<std::size_t>(k);
        samples.StateEnergyEv.push_back(table.EnergyEv[state]);
        samples.StateWavelengthNm.push_back(table.WavelengthNm[state]);
        samples.StateF.push_back(table.OscStrength[state]);
    }
    if (wanted == StateBandsWanted::No) return;
    GaussianBands bands;
    const bool sampled = table.StateCount > 0 && !samples.EnergyEv.empty();
    if (sampled) BandSums(table, sigma, shape, samples.EnergyEv, true, bands);
    for (int k = 1; k <= table.StateCount; ++k) {
        const auto state = static_cast<std::size_t>(k);
        std::vector<double> band(samples.EnergyEv.size());
        if (sampled)
            for (std::size_t j = 0; j < band.size(); ++j) band[j] = bands.Sample(state - 1, j);
        samples.StateBands.push_back(std::move(band));
    }
}

}  // namespace

SpectrumSamples EnergySpectrumSamples(const ExcitationTable& table, double sigma,
                                      const BandShape& shape, double low, double high,
                                      const std::vector<double>& totals, StateBandsWanted bands) {
    SpectrumSamples samples;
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
    TakeGrid(samples, WavelengthSampleGrid(nmLow, nmHigh, n));
    addStates(samples, table, sigma, shape, bands);
    return samples;
}

}  // namespace quelvant
