#pragma once

#include <vector>

#include "spectrum/BandShape.h"

namespace quelvant {

// The states of a shift fit: band j is centred on Centre[j] + s at shift s (eV) and weighs
// Weight[j] + s * WeightPerEv[j] there (WeightPerEv is 0 for f, R / K for the ECD's E * R / K).
struct ShiftedStates {
    std::vector<double> Centre;
    std::vector<double> Weight;
    std::vector<double> WeightPerEv;
};

// An interval that holds the cosine similarity at one shift.
struct SimilarityRange {
    double Low;
    double High;
};

// For each shift, where the similarity of the states' band sum (width sigma, the shape's profile)
// at the grid energies to the measured values there can lie, as the fit computes it: the band sum
// in floating point, state by state, then the cosine. Each interval is proven, not estimated: the
// states' spectrum is sampled once on a lattice much finer than a band, read at the shifted grid
// energies by cubic interpolation, and the interpolation's error is bounded by the profile's
// fourth derivative, with a wide margin for the rounding of both sums. The intervals are a few
// hundred-millionths wide for an ordinary spectrum; where no bound can be told (a Sigma that is
// not a normal number, a weight or energy that is not finite, a spectrum as small as its error)
// the interval is [-inf, +inf].
std::vector<SimilarityRange> SimilarityRangesOverShifts(const ShiftedStates& states, double sigma,
                                                        const BandShape& shape,
                                                        const std::vector<double>& gridEv,
                                                        const std::vector<double>& measured,
                                                        const std::vector<double>& shifts);

}  // namespace quelvant
