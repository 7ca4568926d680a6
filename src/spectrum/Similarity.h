#pragma once

#include <string>
#include <vector>

#include "input/ExcitationTable.h"
#include "input/MeasuredSpectrum.h"
#include "spectrum/BandShape.h"

namespace quelvant {

// The measured spectrum at the points of an n-point energy grid from low to high that lie inside
// its energy range: the grid indices and the intensities there, interpolated linearly in energy.
struct MeasuredOnGrid {
    std::vector<int> index;
    std::vector<double> value;
};

// Needs the photon energies; a grid that misses the measured range entirely is an Error.
MeasuredOnGrid MeasuredOnEnergyGrid(const MeasuredSpectrum& measured, double low, double high,
                                    int n);

// S = sum c*m / sqrt(sum c^2 * sum m^2) over the grid points the measured spectrum covers, c being
// the computed samples (one per grid point) and m the measured values, both as given. A spectrum
// that is zero or not finite over those points has no similarity: an Error saying it is not
// computable.
double CosineSimilarity(const std::vector<double>& computed, const MeasuredOnGrid& measured);

// The same for samples over the n-point grid from low to high, n = computed.size().
double CosineSimilarity(const std::vector<double>& computed, double low, double high,
                        const MeasuredSpectrum& measured);

struct ShiftFit {
    double shift = 0;       // eV
    double similarity = 0;  // S at that shift
};

// The "Energy shift (eV)" from -1 to +1 eV in steps of 0.001 eV that makes the spectrum of the
// states (energies scale * E + shift, bands of width sigma, sampled on the n-point grid from low
// to high exactly as the plot samples them) most similar to the measured one. Of equal values the
// lowest shift wins. The answer is that of sampling every step; bounds on S at every step, read
// from one finely sampled spectrum, leave only the steps that can still win to be sampled.
ShiftFit FitEnergyShift(const ExcitationTable& table, double scale, double sigma,
                        const BandShape& shape, double low, double high, int n,
                        const MeasuredSpectrum& measured);

// The same search for a signed spectrum (ECD): state j weighs its shifted energy times perEv[j]
// (R / K), and the shift of the largest |S| wins; S keeps its sign, negative when the mirror image
// of the computed molecule matches.
ShiftFit FitSignedEnergyShift(const ExcitationTable& table, const std::vector<double>& perEv,
                              double scale, double sigma, const BandShape& shape, double low,
                              double high, int n, const MeasuredSpectrum& measured);

// "ecd similarity -0.8421 at shift 0.150 eV: the mirror image matches" (or "the computed
// configuration matches" for S of 0 or more).
std::string SignedSimilarityLine(double similarity, double shift);

// "similarity 0.9731 at shift 0.000 eV": S with 4 decimals, the shift with 3, a period always.
std::string SimilarityLine(double similarity, double shift);

}  // namespace quelvant
