#pragma once

#include <functional>

#include "input/ExcitationTable.h"
#include "spectrum/Canvas.h"
#include "spectrum/GaussianBands.h"
#include "spectrum/PlotState.h"
#include "spectrum/WavelengthSpectrum.h"

namespace quelvant {

// Point j of the n-point wavelength grid from low to high (nm), in plain double arithmetic: the
// product first, then the quotient, then the sum. The saved wavelength spectrum uses this grid.
double GridWavelength(double low, double high, int j, int n);

// Photon energy (eV) of a wavelength in nm. A wavelength of 0 is an Error.
double PhotonEnergyOfWavelength(double nm);

// The wavelength range and vertical range one wavelength picture shows.
struct WavelengthView {
    double nmMin = 0;
    double nmMax = 0;
    double yMin = 0;
    double yMax = 0;
    int n = 0;
};

// Points the mapping at the wavelength picture: the wavelength range with 1 % of its span beyond
// each end, the vertical range with 2 % above and below, wavelength growing to the right.
void SetWavelengthAxes(PlotState& plot, const WavelengthView& view, int width, int height);

// The sum of all states' bands (Sigma in eV) at the photon energies of the view's grid; when
// bands is given, each state's band is kept there for its curve.
// Needs n >= 2, grid wavelengths other than 0, and a non-zero Sigma when states are loaded.
WavelengthSpectrum ComputeWavelengthSpectrum(const ExcitationTable& table, double sigma,
                                             const WavelengthView& view,
                                             GaussianBands* bands = nullptr);

// Everything of the picture below the total curve, with the mapping already set: the whole image
// white, the black frame two pixels outside the plotted range, then per state its bar (only for a
// wavelength strictly inside the range; the bar scale is asked once per bar drawn) and its band.
// The bands are those ComputeWavelengthSpectrum kept for this view, or computed here without.
void PaintWavelengthStates(Canvas& canvas, const PlotState& plot, const ExcitationTable& table,
                           const WavelengthView& view, const std::function<double()>& barScale);
void PaintWavelengthStates(Canvas& canvas, const PlotState& plot, const ExcitationTable& table,
                           const WavelengthView& view, const GaussianBands& bands,
                           const std::function<double()>& barScale);

// The red total curve over the spectrum's grid.
void PaintWavelengthTotal(Canvas& canvas, const PlotState& plot,
                          const WavelengthSpectrum& spectrum);

}  // namespace quelvant
