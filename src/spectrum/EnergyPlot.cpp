/*
 * Sets up and paints the energy picture of the spectrum on a Canvas. SetEnergyAxes fixes the
 * mapping that painting then reads. The first PaintEnergyPlot computes the states' bands when the
 * caller has none and hands them to the second. The second draws, in this order, the white
 * background, each state's bar and band, the green zero line and the green total, so each later
 * stroke lies over the earlier ones.
 */
#include "spectrum/EnergyPlot.h"

#include <utility>
#include <vector>

#include "common/Error.h"
#include "spectrum/BandCurves.h"
#include "spectrum/Colour.h"
#include "spectrum/PlotMapping.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant {

void SetEnergyAxes(PlotState& plot, int width, int height) {
    plot.AxisX0 = plot.EnergyLow;
    plot.AxisX1 = plot.EnergyHigh;
    // The 5 % margin is worked out in long double before rounding back; with SpectrumMin 0 and
    // SpectrumMax 2 it is 0.1, so the axis runs from -0.1 to 2.1. Equal extremes give no margin.
    const double margin = static_cast<double>(
        (static_cast<long double>(plot.SpectrumMax) - plot.SpectrumMin) * 0.05L);
    plot.AxisYLow = static_cast<double>(static_cast<long double>(plot.SpectrumMin) - margin);
    plot.AxisYHigh = static_cast<double>(static_cast<long double>(plot.SpectrumMax) + margin);
    plot.PlotHeight = height;
    plot.PlotWidth = width;
}

void PaintEnergyPlot(Canvas& canvas, const PlotState& plot, const ExcitationTable& table,
                     const std::function<double()>& barScale) {
    const int n = static_cast<int>(plot.SpectrumEv.size());
    if (n < 2) throw Error("The energy spectrum has fewer than 2 points, so it cannot be drawn");
    // SampleSpectrum works on a copy, so the caller's const plot is left alone; only the bands it
    // fills are used, sampled at the same n points as SpectrumEv.
    PlotState sampled = plot;
    BandSource bands;
    SampleSpectrum(sampled, table, n, &bands);
    PaintEnergyPlot(canvas, plot, table, bands, barScale);
}

void PaintEnergyPlot(Canvas& canvas, const PlotState& plot, const ExcitationTable& table,
                     const BandSource& bands, const std::function<double()>& barScale) {
    const int n = static_cast<int>(plot.SpectrumEv.size());
    if (n < 2) throw Error("The energy spectrum has fewer than 2 points, so it cannot be drawn");
    // With no states loaded the band count is not compared; otherwise each state needs exactly one
    // band, because the loop below takes curve i-1 for state i.
    if (table.StateCount > 0 && bands.StateCount() != static_cast<std::size_t>(table.StateCount))
        throw Error("The energy plot was given the bands of " + std::to_string(bands.StateCount()) +
                    " states for " + std::to_string(table.StateCount) + " states loaded");
    // Every curve shares the grid's columns.
    std::vector<int> columns(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        columns[static_cast<std::size_t>(k)] = ToScreenXReversed(plot, GridEnergy(plot, k, n));

    // The whole image, so that no strip of an earlier picture survives whatever the vertical span.
    canvas.setPenColour(kWhite);
    canvas.setBrushColour(kWhite);
    canvas.rectangle(0, 0, canvas.width(), canvas.height());
    canvas.setPenWidth(1);

    ScreenRows rows(plot);
    const int zeroRow = rows.ZeroRow();
    std::vector<std::vector<CanvasPoint>> curves = AllBandCurves(bands, columns, rows);
    const int lowEnergyColumn = ToScreenXReversed(plot, plot.EnergyLow);
    // State arrays are read from index 1 to StateCount while the curves start at 0; each curve is
    // moved into polyline, so it is drawn once and not used again.
    for (int i = 1; i <= table.StateCount; ++i) {
        const double ec = table.EnergyEv[static_cast<std::size_t>(i)];
        const double f = table.OscStrength[static_cast<std::size_t>(i)];
        canvas.setPenColour(StateColour(i));

        const double scale = barScale();
        const int barColumn = ToScreenXReversed(plot, ec);
        canvas.moveTo(barColumn, zeroRow);
        canvas.lineTo(barColumn,
                      ToScreenY(plot, static_cast<double>(static_cast<long double>(scale) * f)));

        canvas.polyline(std::move(curves[static_cast<std::size_t>(i - 1)]));
    }

    canvas.setPenColour(kGreen);
    canvas.moveTo(lowEnergyColumn, zeroRow);
    canvas.lineTo(ToScreenXReversed(plot, plot.EnergyHigh), zeroRow);

    std::vector<CanvasPoint> curve(columns.size());
    for (std::size_t k = 0; k < columns.size(); ++k)
        curve[k] = {columns[k], rows(plot.SpectrumEv[k])};
    canvas.polyline(std::move(curve));
}

}  // namespace quelvant
