#include "spectrum/EnergyPlot.h"

#include "common/Error.h"
#include "spectrum/Colour.h"
#include "spectrum/PlotMapping.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant {

void SetEnergyAxes(PlotState& plot, int width, int height) {
    plot.AxisX0 = plot.EnergyLow;
    plot.AxisX1 = plot.EnergyHigh;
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

    // The whole image, so that no strip of an earlier picture survives whatever the vertical span.
    canvas.setPenColour(kWhite);
    canvas.setBrushColour(kWhite);
    canvas.rectangle(0, 0, canvas.width(), canvas.height());
    canvas.setPenWidth(1);

    const int zeroRow = ToScreenY(plot, 0);
    const int lowEnergyColumn = ToScreenXReversed(plot, plot.EnergyLow);
    for (int i = 1; i <= table.StateCount; ++i) {
        const double ec = table.EnergyEv[static_cast<std::size_t>(i)];
        const double f = table.OscStrength[static_cast<std::size_t>(i)];
        canvas.setPenColour(StateColour(i));

        const double scale = barScale();
        const int barColumn = ToScreenXReversed(plot, ec);
        canvas.moveTo(barColumn, zeroRow);
        canvas.lineTo(barColumn,
                      ToScreenY(plot, static_cast<double>(static_cast<long double>(scale) * f)));

        const auto band = [&](double e) {
            return ToScreenY(plot,
                             static_cast<double>(
                                 static_cast<long double>(GaussianProfile(plot.Sigma, e, ec)) * f));
        };
        canvas.moveTo(lowEnergyColumn, band(plot.EnergyLow));
        for (int k = 1; k < n; ++k) {
            const double e = GridEnergy(plot, k, n);
            canvas.lineTo(ToScreenXReversed(plot, e), band(e));
        }
    }

    canvas.setPenColour(kGreen);
    canvas.moveTo(lowEnergyColumn, zeroRow);
    canvas.lineTo(ToScreenXReversed(plot, plot.EnergyHigh), zeroRow);

    canvas.moveTo(lowEnergyColumn, ToScreenY(plot, plot.SpectrumEv[0]));
    for (int k = 1; k < n; ++k)
        canvas.lineTo(ToScreenXReversed(plot, GridEnergy(plot, k, n)),
                      ToScreenY(plot, plot.SpectrumEv[static_cast<std::size_t>(k)]));
}

}  // namespace quelvant
