// Fitting the energy shift to a measured spectrum: the fit as the program runs it, against the
// plainest search that defines its answer, every 0.001 eV from -1 to +1 eV sampled as the plot
// samples it. The states are a 1000-state log's spread over 1.5-9.5 eV, the "measured" spectrum
// their own spectrum moved by 0.237 eV and listed in eV.

#include <benchmark/benchmark.h>

#include <vector>

#include "ManyStates.h"
#include "spectrum/EnergyTransform.h"
#include "spectrum/MeasuredEnergy.h"
#include "spectrum/Similarity.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant {
namespace {

using bench::ManyStates;

const PlotState kPlot = bench::StartingPlot();
const double kSigma = kPlot.Sigma;
const double kLow = kPlot.EnergyLow;
const double kHigh = kPlot.EnergyHigh;

std::vector<double> Sampled(const ExcitationTable& table, int points) {
    PlotState plot = kPlot;
    SampleSpectrum(plot, table, points);
    return plot.SpectrumEv;
}

MeasuredSpectrum Measured(const ExcitationTable& table, int points) {
    const std::vector<double> y =
        Sampled(TransformedStates(table, EnergyTransform{0.237, 1}), points);
    MeasuredSpectrum m;
    for (int k = 0; k < points; ++k) {
        m.x.push_back(GridEnergy(kLow, kHigh, k, points));
        m.y.push_back(y[static_cast<std::size_t>(k)]);
    }
    m.intensity = m.y;
    SetPhotonEnergies(m, MeasuredXUnit::ElectronVolt);
    return m;
}

void BM_FitEnergyShift(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const ExcitationTable table = ManyStates(static_cast<int>(state.range(1)));
    const MeasuredSpectrum m = Measured(table, points);
    for (auto _ : state) {
        const ShiftFit fit = FitEnergyShift(table, 1, kSigma, {}, kLow, kHigh, points, m);
        benchmark::DoNotOptimize(fit.similarity);
    }
}
BENCHMARK(BM_FitEnergyShift)
    ->ArgNames({"points", "states"})
    ->Args({300, 100})
    ->Args({10000, 1000})
    ->Unit(benchmark::kMillisecond);

// Every step, each spectrum sampled in full as the plot samples it.
void BM_BruteForceShiftScan(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const ExcitationTable table = ManyStates(static_cast<int>(state.range(1)));
    const MeasuredSpectrum m = Measured(table, points);
    for (auto _ : state) {
        double best = -2;
        for (int step = -1000; step <= 1000; ++step)
            best = std::max(
                best,
                CosineSimilarity(
                    Sampled(TransformedStates(table, EnergyTransform{step / 1000.0, 1}), points),
                    kLow, kHigh, m));
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_BruteForceShiftScan)
    ->ArgNames({"points", "states"})
    ->Args({300, 100})
    ->Args({10000, 1000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelvant
