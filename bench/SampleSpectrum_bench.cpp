#include <benchmark/benchmark.h>

#include <vector>

#include "ManyStates.h"
#include "ReferenceBands.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant {
namespace {

// Sampling cost grows with points x states: the default 300 points over a typical 100-state log,
// and the largest grid a field accepts (10000 points) over a 1000-state log.
using bench::ManyStates;

PlotState Plot() {
    return bench::StartingPlot();
}

void BM_SampleSpectrum(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const int states = static_cast<int>(state.range(1));
    const ExcitationTable table = ManyStates(states);
    PlotState plot = Plot();
    for (auto _ : state) {
        SampleSpectrum(plot, table, points);
        benchmark::DoNotOptimize(plot.SpectrumEv.data());
    }
    state.SetItemsProcessed(state.iterations() * points * states);
}
BENCHMARK(BM_SampleSpectrum)->Args({300, 100})->Args({10000, 1000})->Unit(benchmark::kMillisecond);

// The same bands over the same grid with the plainest loop, built with -ffast-math: the kernel
// should stay within twice its time.
void BM_SampleSpectrumReference(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const int states = static_cast<int>(state.range(1));
    const ExcitationTable table = ManyStates(states);
    const PlotState plot = Plot();
    const std::vector<double> centres(table.EnergyEv.begin() + 1,
                                      table.EnergyEv.begin() + 1 + states);
    const std::vector<double> f(table.OscStrength.begin() + 1,
                                table.OscStrength.begin() + 1 + states);
    std::vector<double> grid(static_cast<std::size_t>(points));
    std::vector<double> out;
    for (auto _ : state) {
        for (int k = 0; k < points; ++k)
            grid[static_cast<std::size_t>(k)] = GridEnergy(plot, k, points);
        bench::ReferenceBandSum(grid, centres, f, plot.Sigma, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * points * states);
}
BENCHMARK(BM_SampleSpectrumReference)
    ->Args({300, 100})
    ->Args({10000, 1000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelvant
