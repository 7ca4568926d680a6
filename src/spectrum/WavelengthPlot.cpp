#include "spectrum/WavelengthPlot.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "common/Error.h"
#include "spectrum/Colour.h"
#include "spectrum/PlotMapping.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant {

namespace {

constexpr long double kPlanckTimesLightNm = 1.98644881010464e-16L;  // J nm
constexpr long double kJoulePerEv = 1.60217733e-19L;

void requireGrid(int n) {
    if (n < 2)
        throw Error("A wavelength grid needs at least 2 points, but has " + std::to_string(n));
}

// The frame sits a fixed number of pixels outside the mapped edges; keep that offset from
// wrapping when an edge was clamped to the end of the integer range.
int offsetPixel(int pixel, int offset) {
    const long long moved = static_cast<long long>(pixel) + offset;
    if (moved > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (moved < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(moved);
}

std::vector<double> gridEnergies(const WavelengthView& view) {
    std::vector<double> energies(static_cast<std::size_t>(view.n));
    for (int j = 0; j < view.n; ++j)
        energies[static_cast<std::size_t>(j)] =
            PhotonEnergyOfWavelength(GridWavelength(view.nmMin, view.nmMax, j, view.n));
    return energies;
}

}  // namespace

double GridWavelength(double low, double high, int j, int n) {
    requireGrid(n);
    const double product = static_cast<double>(j) * (high - low);
    const double step = product / static_cast<double>(n - 1);
    return low + step;
}

double PhotonEnergyOfWavelength(double nm) {
    if (nm == 0) throw Error("A wavelength of 0 nm has no photon energy (division by zero)");
    return static_cast<double>((kPlanckTimesLightNm / nm) / kJoulePerEv);
}

void SetWavelengthAxes(PlotState& plot, const WavelengthView& view, int width, int height) {
    const long double xSpan = static_cast<long double>(view.nmMax) - view.nmMin;
    const long double ySpan = static_cast<long double>(view.yMax) - view.yMin;
    plot.AxisX0 = static_cast<double>(view.nmMin - xSpan * 0.01L);
    plot.AxisX1 = static_cast<double>(view.nmMax + xSpan * 0.01L);
    plot.AxisYLow = static_cast<double>(view.yMin - ySpan * 0.02L);
    plot.AxisYHigh = static_cast<double>(view.yMax + ySpan * 0.02L);
    plot.PlotHeight = height;
    plot.PlotWidth = width;
}

WavelengthSpectrum ComputeWavelengthSpectrum(const ExcitationTable& table, double sigma,
                                             const WavelengthView& view, GaussianBands* bands) {
    requireGrid(view.n);
    const std::vector<double> energies = gridEnergies(view);
    WavelengthSpectrum spectrum;
    spectrum.NmLow = view.nmMin;
    spectrum.NmHigh = view.nmMax;
    spectrum.NmPointCount = view.n;
    spectrum.SpectrumNm.assign(energies.size(), 0.0);
    if (bands != nullptr) *bands = GaussianBands{};
    if (table.StateCount == 0) return spectrum;
    if (sigma == 0) throw Error("The band width Sigma is 0; it must not be zero");
    GaussianBands sum =
        SumGaussianBands(energies, &table.EnergyEv[1], &table.OscStrength[1],
                         static_cast<std::size_t>(table.StateCount), sigma, bands != nullptr);
    spectrum.SpectrumNm = std::move(sum.Total);
    if (bands != nullptr) *bands = std::move(sum);
    return spectrum;
}

void PaintWavelengthStates(Canvas& canvas, const PlotState& plot, const ExcitationTable& table,
                           const WavelengthView& view, const std::function<double()>& barScale) {
    GaussianBands bands;
    ComputeWavelengthSpectrum(table, plot.Sigma, view, &bands);
    PaintWavelengthStates(canvas, plot, table, view, bands, barScale);
}

void PaintWavelengthStates(Canvas& canvas, const PlotState& plot, const ExcitationTable& table,
                           const WavelengthView& view, const GaussianBands& bands,
                           const std::function<double()>& barScale) {
    requireGrid(view.n);
    if (table.StateCount > 0 && bands.Spans.size() != static_cast<std::size_t>(table.StateCount))
        throw Error("The wavelength plot was given the bands of " +
                    std::to_string(bands.Spans.size()) + " states for " +
                    std::to_string(table.StateCount) + " states loaded");
    const auto n = static_cast<std::size_t>(view.n);
    std::vector<int> columns(n);
    for (int j = 0; j < view.n; ++j)
        columns[static_cast<std::size_t>(j)] =
            ToScreenX(plot, GridWavelength(view.nmMin, view.nmMax, j, view.n));

    // The whole image, so that no part of an earlier picture survives.
    canvas.setPenColour(kWhite);
    canvas.setBrushColour(kWhite);
    canvas.rectangle(0, 0, canvas.width(), canvas.height());

    const int left = offsetPixel(ToScreenX(plot, view.nmMin), -2);
    const int right = offsetPixel(ToScreenX(plot, view.nmMax), 2);
    const int top = offsetPixel(ToScreenY(plot, view.yMax), -2);
    const int bottom = offsetPixel(ToScreenY(plot, view.yMin), 2);
    canvas.setPenColour(kBlack);
    canvas.setPenWidth(3);
    canvas.moveTo(left, top);
    canvas.lineTo(right, top);
    canvas.lineTo(right, bottom);
    canvas.lineTo(left, bottom);
    canvas.lineTo(left, top);

    canvas.setPenWidth(2);
    const int zeroRow = ToScreenY(plot, 0);
    std::vector<CanvasPoint> curve(n);
    for (int k = 1; k <= table.StateCount; ++k) {
        const auto state = static_cast<std::size_t>(k);
        const double wavelength = table.WavelengthNm[state];
        const double f = table.OscStrength[state];
        canvas.setPenColour(StateColour(k));
        if (view.nmMin < wavelength && wavelength < view.nmMax) {
            const double scale = barScale();
            const int column = ToScreenX(plot, wavelength);
            canvas.moveTo(column, zeroRow);
            canvas.lineTo(
                column, ToScreenY(plot, static_cast<double>(static_cast<long double>(f) * scale)));
        }
        for (std::size_t j = 0; j < n; ++j)
            curve[j] = {columns[j], ToScreenY(plot, bands.Sample(state - 1, j))};
        canvas.polyline(curve);
    }
}

void PaintWavelengthTotal(Canvas& canvas, const PlotState& plot,
                          const WavelengthSpectrum& spectrum) {
    canvas.setPenColour(kRed);
    std::vector<CanvasPoint> curve(static_cast<std::size_t>(std::max(spectrum.NmPointCount, 0)));
    for (int j = 0; j < spectrum.NmPointCount; ++j) {
        const int column = ToScreenX(
            plot, GridWavelength(spectrum.NmLow, spectrum.NmHigh, j, spectrum.NmPointCount));
        const int row = ToScreenY(plot, spectrum.SpectrumNm[static_cast<std::size_t>(j)]);
        curve[static_cast<std::size_t>(j)] = {column, row};
    }
    canvas.polyline(curve);
}

}  // namespace quelvant
