#include <benchmark/benchmark.h>

#include "spectrum/SpectrumModel.h"

namespace quelvant {
namespace {

// Sampling cost grows with points x states: the default 300 points over a typical 100-state log,
// and the largest grid a field accepts (10000 points) over a 1000-state log.
void BM_SampleSpectrum(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const int states = static_cast<int>(state.range(1));
    ExcitationTable table;
    table.StateCount = states;
    ResizeExcitationTable(table, states);
    for (int i = 1; i <= states; ++i) {
        table.EnergyEv[i] = 1.5 + 8.0 * i / states;
        table.OscStrength[i] = 0.01 * (i % 7);
    }
    PlotState plot;
    plot.Sigma = 0.2;
    plot.EnergyLow = 1.23984328882287;
    plot.EnergyHigh = 12.3984328882287;
    for (auto _ : state) {
        SampleSpectrum(plot, table, points);
        benchmark::DoNotOptimize(plot.SpectrumEv.data());
    }
    state.SetItemsProcessed(state.iterations() * points * states);
}
BENCHMARK(BM_SampleSpectrum)->Args({300, 100})->Args({10000, 1000})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelvant
