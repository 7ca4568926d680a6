#pragma once

#include <functional>

#include "input/ExcitationTable.h"
#include "spectrum/Canvas.h"
#include "spectrum/GaussianBands.h"
#include "spectrum/PlotState.h"
#include "spectrum/SpectrumModel.h"
#include "spectrum/WavelengthSpectrum.h"

namespace quelvant {

// The wavelength range and vertical range one wavelength picture shows.
struct WavelengthView {
    double nmMin = 0;
    double nmMax = 0;
    double yMin = 0;
    double yMax = 0;
    int n = 0;

    WavelengthGrid grid() const { return {nmMin, nmMax, n}; }
};

// Points the mapping at the wavelength picture: the wavelength range with 1 % of its span beyond
// each end, the vertical range with 2 % above and below, wavelength growing to the right.
void SetWavelengthAxes(PlotState& plot, const WavelengthView& view, int width, int height);

// Everything of the picture below the total curve, with the mapping already set (n >= 2): the whole
// image white, the black frame two pixels outside the plotted range, then per state its bar (only
// for a wavelength strictly inside the range; the bar scale is asked once per bar drawn) and its
// band. The bands are those ComputeWavelengthSpectrum kept for the view's grid, or computed here
// without.
void PaintWavelengthStates(Canvas& canvas, const PlotState& plot, const ExcitationTable& table,
                           const WavelengthView& view, const std::function<double()>& barScale);
void PaintWavelengthStates(Canvas& canvas, const PlotState& plot, const ExcitationTable& table,
                           const WavelengthView& view, const BandSource& bands,
                           const std::function<double()>& barScale);

// The red total curve over the spectrum's grid.
void PaintWavelengthTotal(Canvas& canvas, const PlotState& plot,
                          const WavelengthSpectrum& spectrum);

}  // namespace quelvant
