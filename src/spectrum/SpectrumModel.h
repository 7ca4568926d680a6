#pragma once

#include <vector>

#include "input/ExcitationTable.h"
#include "spectrum/GaussianBands.h"
#include "spectrum/PlotState.h"
#include "spectrum/WavelengthSpectrum.h"

namespace quelvant {

// Normalised Gaussian band of width Sigma at energy E for a state at Ec (both eV).
double GaussianProfile(double sigma, double e, double ec);

// Energy of point k of an n-point grid from low to high.
double GridEnergy(double low, double high, int k, int n);
inline double GridEnergy(const PlotState& plot, int k, int n) {
    return GridEnergy(plot.EnergyLow, plot.EnergyHigh, k, n);
}

// The n energies of the grid from plot.EnergyLow to plot.EnergyHigh.
std::vector<double> EnergyGrid(const PlotState& plot, int n);

// The sum of all states' bands at each of the energies (eV): f times the band of the shape and
// width Sigma at the state's energy, summed over states 1..StateCount in their order. Both spectra
// are this sum on their grids. keepBands keeps each state's band for its curve. The result
// replaces what `sums` held, in its memory. With states loaded, a Sigma of 0 is an Error.
void BandSums(const ExcitationTable& table, double sigma, const BandShape& shape,
              const std::vector<double>& energies, bool keepBands, GaussianBands& sums);

// The same band sum with other weights than f: weights[i] for state i (1 to StateCount, as the
// table's arrays). The ECD spectrum is this sum with E * R / K. `negligible` as SumBands takes it.
void WeightedBandSums(const ExcitationTable& table, const double* weights, double sigma,
                      const BandShape& shape, const std::vector<double>& energies, bool keepBands,
                      GaussianBands& sums, double negligible = 0);

// What each state's band of BandSums over the energies is evaluated from (EvaluateBand gives the
// values BandSums keeps, bit for bit), so that bands are made one at a time instead of all kept
// at once. With states loaded, a Sigma of 0 is an Error.
BandSource BandSourceOf(const ExcitationTable& table, double sigma, const BandShape& shape,
                        const std::vector<double>& energies);

// Fills plot.SpectrumEv with n samples of the band sum (plot.Shape, plot.Sigma) over the energy
// grid and, when bands is given, leaves there what each state's band for its curve is evaluated
// from. With states loaded, a Sigma of 0 or n of 1 is an Error.
void SampleSpectrum(PlotState& plot, const ExcitationTable& table, int n,
                    BandSource* bands = nullptr);

// Point j of the n-point wavelength grid from low to high (nm), in plain double arithmetic: the
// product first, then the quotient, then the sum. The saved wavelength spectrum uses this grid.
double GridWavelength(double low, double high, int j, int n);

// Photon energy (eV) of a wavelength in nm. A wavelength of 0 is an Error.
double PhotonEnergyOfWavelength(double nm);

// A wavelength grid: PointCount points evenly from NmLow to NmHigh (nm).
struct WavelengthGrid {
    double NmLow = 0;
    double NmHigh = 0;
    int PointCount = 0;
};

// The photon energies of the grid's points. Needs at least 2 points and no wavelength of 0.
std::vector<double> GridPhotonEnergies(const WavelengthGrid& grid);

// The band sum (Sigma in eV) at the photon energies of the grid, with the grid; when bands is
// given, what each state's band for its curve is evaluated from is left there.
// Needs at least 2 points, grid wavelengths other than 0, and a non-zero Sigma when states are
// loaded.
WavelengthSpectrum ComputeWavelengthSpectrum(const ExcitationTable& table, double sigma,
                                             const BandShape& shape, const WavelengthGrid& grid,
                                             BandSource* bands = nullptr);

// SpectrumMin and SpectrumMax from the samples (the sentinels 1e10 and -1e10 when there are none).
void FindSpectrumRange(PlotState& plot);

}  // namespace quelvant
