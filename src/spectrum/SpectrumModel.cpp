/*
 * Computes the pieces every spectrum is built from: normalised band profiles, evenly spaced energy
 * and wavelength grids, and the sum of all states' bands over a grid. Band sums go through
 * WeightedBandSums to SumBands, passing the table's arrays from index 1 because states are
 * numbered 1..StateCount. BandSourceOf gives the same bands one state at a time. SampleSpectrum
 * and ComputeWavelengthSpectrum build their grid, sum the bands and can also leave a BandSource
 * for per-state curves. FindSpectrumRange then reads plot.SpectrumEv.
 */
#include "spectrum/SpectrumModel.h"

#include <cmath>

#include "common/Error.h"
#include "common/PhysicalConstants.h"

namespace quelvant {

namespace {
// 2π in long double, so the profile's normalising factor keeps extended precision until the final
// rounding.
constexpr long double kTwoPi = 6.283185307179586477L;

void requireSigma(double sigma) {
    // Only exact zero is rejected; a negative Sigma passes.
    if (sigma == 0) throw Error("The band width Sigma is 0; it must not be zero");
}
void requireGrid(int n) {
    // Only n of 1 is rejected, because GridEnergy divides by n - 1.
    if (n == 1) throw Error("The number of points is 1; a grid needs at least 2 points");
}
void requireWavelengthGrid(int n) {
    if (n < 2)
        throw Error("A wavelength grid needs at least 2 points, but has " + std::to_string(n));
}
}  // namespace

double GaussianProfile(double sigma, double e, double ec) {
    requireSigma(sigma);
    // Worked example: with Sigma 0.1 and e equal to ec, t is 0 and the result is 1 / (sqrt(2π) *
    // 0.1), about 3.989.
    const long double d = static_cast<long double>(e) - ec;
    const double t = static_cast<double>(((d * d) / 2) / sigma / sigma);
    const long double a = (1 / std::sqrt(kTwoPi)) / sigma;
    return static_cast<double>(a * std::exp(static_cast<long double>(-t)));
}

double GridEnergy(double low, double high, int k, int n) {
    requireGrid(n);
    // The arithmetic is done in long double. Example: with low 1, high 5, n 5 and k 2, the result
    // is 1 + 2 * 4 / 4 = 3.
    return static_cast<double>(
        low + (static_cast<long double>(k) * (static_cast<long double>(high) - low)) / (n - 1));
}

BandSource BandSourceOf(const ExcitationTable& table, double sigma, const BandShape& shape,
                        const std::vector<double>& energies) {
    // With no states there is nothing to evaluate, so Sigma is not checked.
    if (table.StateCount == 0) return SourceOfBands(energies, nullptr, nullptr, 0, sigma, shape);
    requireSigma(sigma);
    return SourceOfBands(energies, &table.EnergyEv[1], &table.OscStrength[1],
                         static_cast<std::size_t>(table.StateCount), sigma, shape);
}

void BandSums(const ExcitationTable& table, double sigma, const BandShape& shape,
              const std::vector<double>& energies, bool keepBands, GaussianBands& sums) {
    // The weights are the oscillator strengths; the array's slot 0 is skipped, as WeightedBandSums
    // reads from index 1.
    WeightedBandSums(table, table.OscStrength.data(), sigma, shape, energies, keepBands, sums);
}

void WeightedBandSums(const ExcitationTable& table, const double* weights, double sigma,
                      const BandShape& shape, const std::vector<double>& energies, bool keepBands,
                      GaussianBands& sums, double negligible) {
    // No states gives a total of zeros, one per energy, and no kept bands. Sigma is not checked
    // here.
    if (table.StateCount == 0) {
        sums.Total.assign(energies.size(), 0.0);
        sums.Spans.clear();
        sums.Samples.clear();
        return;
    }
    requireSigma(sigma);
    // weights must be indexed like the table's arrays: weights[1] belongs to state 1.
    SumBands(energies, &table.EnergyEv[1], &weights[1], static_cast<std::size_t>(table.StateCount),
             sigma, shape, keepBands, sums, negligible);
}

double GridWavelength(double low, double high, int j, int n) {
    requireWavelengthGrid(n);
    // The order product, quotient, sum is the one the saved spectrum's grid uses. Example: low
    // 200, high 400, n 5, j 1 gives 200 / 4 = 50, so 250.
    const double product = static_cast<double>(j) * (high - low);
    const double step = product / static_cast<double>(n - 1);
    return low + step;
}

double PhotonEnergyOfWavelength(double nm) {
    if (nm == 0) throw Error("A wavelength of 0 nm has no photon energy (division by zero)");
    // kPlanckTimesLightNm over the wavelength, divided by kElementaryCharge: the photon energy
    // hc/λ expressed in eV.
    return static_cast<double>((kPlanckTimesLightNm / nm) / kElementaryCharge);
}

std::vector<double> GridPhotonEnergies(const WavelengthGrid& grid) {
    requireWavelengthGrid(grid.PointCount);
    std::vector<double> energies(static_cast<std::size_t>(grid.PointCount));
    // Points follow the wavelength order, so the energies fall as the wavelengths rise.
    for (int j = 0; j < grid.PointCount; ++j)
        energies[static_cast<std::size_t>(j)] =
            PhotonEnergyOfWavelength(GridWavelength(grid.NmLow, grid.NmHigh, j, grid.PointCount));
    return energies;
}

WavelengthSpectrum ComputeWavelengthSpectrum(const ExcitationTable& table, double sigma,
                                             const BandShape& shape, const WavelengthGrid& grid,
                                             BandSource* bands) {
    GaussianBands sums;
    const std::vector<double> energies = GridPhotonEnergies(grid);
    // keepBands is false, so the per-state bands are not held here. When they are wanted,
    // BandSourceOf below recreates them from the same energies.
    BandSums(table, sigma, shape, energies, false, sums);
    if (bands != nullptr) *bands = BandSourceOf(table, sigma, shape, energies);
    WavelengthSpectrum spectrum;
    spectrum.NmLow = grid.NmLow;
    spectrum.NmHigh = grid.NmHigh;
    spectrum.NmPointCount = grid.PointCount;
    spectrum.SpectrumNm = std::move(sums.Total);
    return spectrum;
}

std::vector<double> EnergyGrid(const PlotState& plot, int n) {
    // A negative n gives an empty grid instead of a negative size.
    std::vector<double> grid(static_cast<std::size_t>(n < 0 ? 0 : n));
    for (int k = 0; k < n; ++k) grid[static_cast<std::size_t>(k)] = GridEnergy(plot, k, n);
    return grid;
}

void SampleSpectrum(PlotState& plot, const ExcitationTable& table, int n, BandSource* bands) {
    GaussianBands sums;
    if (table.StateCount == 0) {
        // No grid is needed for no states, so a grid of 1 point is no error here.
        const std::vector<double> none(static_cast<std::size_t>(n < 0 ? 0 : n));
        BandSums(table, plot.Sigma, plot.Shape, none, false, sums);
        if (bands != nullptr) *bands = BandSourceOf(table, plot.Sigma, plot.Shape, none);
        plot.SpectrumEv = std::move(sums.Total);
        return;
    }
    // Sigma is checked before the grid is built, so a zero Sigma is reported ahead of an n of 1.
    requireSigma(plot.Sigma);
    const std::vector<double> grid = EnergyGrid(plot, n);
    BandSums(table, plot.Sigma, plot.Shape, grid, false, sums);
    if (bands != nullptr) *bands = BandSourceOf(table, plot.Sigma, plot.Shape, grid);
    plot.SpectrumEv = std::move(sums.Total);
}

void FindSpectrumRange(PlotState& plot) {
    // These sentinels survive when there are no samples, which leaves SpectrumMin above
    // SpectrumMax.
    plot.SpectrumMin = 1e10;
    plot.SpectrumMax = -1e10;
    for (double s : plot.SpectrumEv) {
        if (s < plot.SpectrumMin) plot.SpectrumMin = s;
        if (s > plot.SpectrumMax) plot.SpectrumMax = s;
    }
}

}  // namespace quelvant
