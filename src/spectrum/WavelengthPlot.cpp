/*
 * Draws the wavelength picture. SetWavelengthAxes first sets the mapping from nm and intensity to
 * pixels. PaintWavelengthStates then clears the image, draws the frame, and draws each state's bar
 * and band curve. PaintWavelengthTotal last draws the summed spectrum in red over them. The state
 * painter takes each state's band from a BandSource for the view's grid. It uses one it is given,
 * or one computed through ComputeWavelengthSpectrum, whose total is then discarded.
 */
#include "spectrum/WavelengthPlot.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "common/Error.h"
#include "spectrum/BandCurves.h"
#include "spectrum/Colour.h"
#include "spectrum/PlotMapping.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant {

namespace {

// The frame sits a fixed number of pixels outside the mapped edges; keep that offset from
// wrapping when an edge was clamped to the end of the integer range.
int offsetPixel(int pixel, int offset) {
    // The sum is formed in long long so that it cannot overflow. Example: INT_MAX plus 2 is
    // clamped back to INT_MAX.
    const long long moved = static_cast<long long>(pixel) + offset;
    if (moved > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (moved < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(moved);
}

}  // namespace

void SetWavelengthAxes(PlotState& plot, const WavelengthView& view, int width, int height) {
    // Example: nmMin 200 and nmMax 600 give a span of 400, so the axis runs from 196 to 604.
    const long double xSpan = static_cast<long double>(view.nmMax) - view.nmMin;
    const long double ySpan = static_cast<long double>(view.yMax) - view.yMin;
    plot.AxisX0 = static_cast<double>(view.nmMin - xSpan * 0.01L);
    plot.AxisX1 = static_cast<double>(view.nmMax + xSpan * 0.01L);
    plot.AxisYLow = static_cast<double>(view.yMin - ySpan * 0.02L);
    plot.AxisYHigh = static_cast<double>(view.yMax + ySpan * 0.02L);
    plot.PlotHeight = height;
    plot.PlotWidth = width;
}

void PaintWavelengthStates(Canvas& canvas, const PlotState& plot, const ExcitationTable& table,
                           const WavelengthView& view, const std::function<double()>& barScale) {
    BandSource bands;
    // The spectrum returned here is dropped; only the bands left in `bands` are used.
    ComputeWavelengthSpectrum(table, plot.Sigma, plot.Shape, view.grid(), &bands);
    PaintWavelengthStates(canvas, plot, table, view, bands, barScale);
}

void PaintWavelengthStates(Canvas& canvas, const PlotState& plot, const ExcitationTable& table,
                           const WavelengthView& view, const BandSource& bands,
                           const std::function<double()>& barScale) {
    const std::vector<double> energies = GridPhotonEnergies(view.grid());
    // The check is skipped with no states, where the source may hold any count.
    if (table.StateCount > 0 && bands.StateCount() != static_cast<std::size_t>(table.StateCount))
        throw Error("The wavelength plot was given the bands of " +
                    std::to_string(bands.StateCount()) + " states for " +
                    std::to_string(table.StateCount) + " states loaded");
    const std::size_t n = energies.size();
    // energies.size() equals view.n, since GridPhotonEnergies has already required at least 2
    // points.
    std::vector<int> columns(n);
    for (int j = 0; j < view.n; ++j)
        columns[static_cast<std::size_t>(j)] =
            ToScreenX(plot, GridWavelength(view.nmMin, view.nmMax, j, view.n));

    // The whole image, so that no part of an earlier picture survives.
    canvas.setPenColour(kWhite);
    canvas.setBrushColour(kWhite);
    canvas.rectangle(0, 0, canvas.width(), canvas.height());

    // The maximum value maps to the top, so top and bottom come from yMax and yMin. Each edge is
    // pushed 2 pixels outward.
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
    ScreenRows rows(plot);
    const int zeroRow = rows.ZeroRow();
    // All curves are built at once from the shared columns and rows. Each one is moved out to the
    // canvas as its state is drawn.
    std::vector<std::vector<CanvasPoint>> curves = AllBandCurves(bands, columns, rows);
    for (int k = 1; k <= table.StateCount; ++k) {
        const auto state = static_cast<std::size_t>(k);
        const double wavelength = table.WavelengthNm[state];
        const double f = table.OscStrength[state];
        canvas.setPenColour(StateColour(k));
        // The comparison is strict: a state exactly at an edge or outside the range draws no bar.
        // barScale is called only for bars that are drawn.
        if (view.nmMin < wavelength && wavelength < view.nmMax) {
            const double scale = barScale();
            const int column = ToScreenX(plot, wavelength);
            canvas.moveTo(column, zeroRow);
            canvas.lineTo(
                column, ToScreenY(plot, static_cast<double>(static_cast<long double>(f) * scale)));
        }
        canvas.polyline(std::move(curves[state - 1]));
    }
}

void PaintWavelengthTotal(Canvas& canvas, const PlotState& plot,
                          const WavelengthSpectrum& spectrum) {
    canvas.setPenColour(kRed);
    const ScreenRows rows(plot);
    // A negative point count yields an empty curve instead of a negative size.
    std::vector<CanvasPoint> curve(static_cast<std::size_t>(std::max(spectrum.NmPointCount, 0)));
    for (int j = 0; j < spectrum.NmPointCount; ++j) {
        const int column = ToScreenX(
            plot, GridWavelength(spectrum.NmLow, spectrum.NmHigh, j, spectrum.NmPointCount));
        const int row = rows(spectrum.SpectrumNm[static_cast<std::size_t>(j)]);
        curve[static_cast<std::size_t>(j)] = {column, row};
    }
    canvas.polyline(std::move(curve));
}

}  // namespace quelvant
