// Writing the energy window's figure of a 1000-state log sampled at 10000 points (every band
// drawn), as SVG and PDF, against the same files with every sample's point kept.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "ManyStates.h"
#include "spectrum/Figure.h"
#include "spectrum/SpectrumModel.h"
#include "spectrum/SpectrumSamples.h"
#include "ui/FigureWriter.h"

namespace quelvant {
namespace {

Figure LargeFigure(int points, int states) {
    const ExcitationTable table = bench::ManyStates(states);
    PlotState plot = bench::StartingPlot();
    SampleSpectrum(plot, table, points);
    FindSpectrumRange(plot);
    const SpectrumSamples samples = EnergySpectrumSamples(
        table, plot.Sigma, plot.Shape, plot.EnergyLow, plot.EnergyHigh, plot.SpectrumEv);
    return DescribeEnergyFigure(
        samples, {plot.EnergyHigh, plot.EnergyLow, plot.SpectrumMin, plot.SpectrumMax * 1.05}, {});
}

void BM_FigureBytes(benchmark::State& state) {
    const auto format = static_cast<FigureFormat>(state.range(0));
    // Argument 0 is a FigureFormat cast to int, and argument 1 is the reduced flag. Reduced runs
    // pass kVectorPathTolerancePt, while 0 keeps every sample's point.
    const bool reduced = state.range(1) != 0;
    const Figure figure = LargeFigure(10000, 1000);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = static_cast<std::size_t>(
            ui::FigureBytes(figure, format, reduced ? ui::kVectorPathTolerancePt : 0).size());
        benchmark::DoNotOptimize(bytes);
    }
    // Size in megabytes of the last file written; every iteration writes the same figure.
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_FigureBytes)
    ->ArgNames({"format", "reduced"})
    ->Args({static_cast<int>(FigureFormat::Svg), 1})
    ->Args({static_cast<int>(FigureFormat::Svg), 0})
    ->Args({static_cast<int>(FigureFormat::Pdf), 1})
    ->Args({static_cast<int>(FigureFormat::Pdf), 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelvant

int main(int argc, char** argv) {
    // FigureBytes paints only with a QGuiApplication in place. The offscreen platform is used
    // unless QT_QPA_PLATFORM names another, so no display is needed.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
