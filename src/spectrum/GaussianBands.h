#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "spectrum/BandShape.h"

namespace quelvant {

// Leaves new elements of a vector of numbers uninitialised: the kept bands are tens of megabytes
// that the kernel overwrites at once.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Where one state's band is sampled: Count grid points from First on, stored from Offset on in
// GaussianBands::Samples. At every other grid point the band lies below the smallest double.
struct BandSpan {
    std::size_t First = 0;
    std::size_t Count = 0;
    std::size_t Offset = 0;
};

// The states' normalised bands (Gaussian unless the shape says otherwise), each weighted by its f,
// over one grid of photon energies, and their sum. Each band is computed once and serves both the
// sum and its own curve.
struct GaussianBands {
    std::vector<double> Total;    // one sample per grid point
    std::vector<BandSpan> Spans;  // one per state, in the states' order; empty unless kept
    // the kept bands' samples, one after the other; each is written once, so none is zeroed first
    std::vector<double, UninitialisedAllocator<double>> Samples;

    // Band `state` (0-based) at grid point k: 0 where it was not sampled.
    double Sample(std::size_t state, std::size_t k) const {
        const BandSpan& s = Spans[state];
        return k >= s.First && k - s.First < s.Count ? Samples[s.Offset + (k - s.First)] : 0.0;
    }
};

// The bands of stateCount states (centres in eV, oscillator strengths f) of width Sigma (eV,
// not 0) over a grid that runs monotonically in either direction; the sum at each grid point
// adds the states in their order. keepBands false keeps only the sum. The result replaces what
// `bands` held but reuses its memory: a redraw writes its tens of megabytes of bands again into
// pages it already has.
// A sum for a picture may leave out of each band the samples within `negligible` of 0 (unless it
// keeps the bands): each point of the total then lies within stateCount * negligible of the full
// sum, and a narrow band is computed over a few Sigma rather than the whole grid. 0 leaves nothing
// out.
void SumGaussianBands(const std::vector<double>& gridEv, const double* centreEv, const double* f,
                      std::size_t stateCount, double sigma, bool keepBands, GaussianBands& bands,
                      double negligible = 0);

inline GaussianBands SumGaussianBands(const std::vector<double>& gridEv, const double* centreEv,
                                      const double* f, std::size_t stateCount, double sigma,
                                      bool keepBands) {
    GaussianBands bands;
    SumGaussianBands(gridEv, centreEv, f, stateCount, sigma, keepBands, bands);
    return bands;
}

// The same for any band shape of width Sigma: the Gaussian as above; the Lorentzian and the
// pseudo-Voigt, whose Lorentzian never underflows, over the whole grid with the same kind of
// vector routine. Both spectra's band sums come through here. `negligible` as above, for the
// Gaussian only: the Lorentzian's tails reach across any grid at a threshold that small.
void SumBands(const std::vector<double>& gridEv, const double* centreEv, const double* weight,
              std::size_t stateCount, double sigma, const BandShape& shape, bool keepBands,
              GaussianBands& bands, double negligible = 0);

inline GaussianBands SumBands(const std::vector<double>& gridEv, const double* centreEv,
                              const double* weight, std::size_t stateCount, double sigma,
                              const BandShape& shape, bool keepBands) {
    GaussianBands bands;
    SumBands(gridEv, centreEv, weight, stateCount, sigma, shape, keepBands, bands);
    return bands;
}

// What the bands were summed from: enough to evaluate any band again, sample for sample as the
// sum added it, without keeping them all. A plot needs each band only where it leaves its zero
// row, a small part of the grid.
struct BandSource {
    std::vector<double> Grid;  // photon energies (eV)
    std::vector<double> Centre;
    std::vector<double> Weight;
    double Sigma = 1;
    BandShape Shape;
    bool FiniteGrid = true;  // no point of the grid is infinite or NaN

    std::size_t StateCount() const { return Centre.size(); }
};

BandSource SourceOfBands(const std::vector<double>& gridEv, const double* centreEv,
                         const double* weight, std::size_t stateCount, double sigma,
                         const BandShape& shape);

// Band `state` (0-based) at grid points [first, last), written to out[0 .. last - first): the
// values SumBands adds and keeps, bit for bit.
void EvaluateBand(const BandSource& source, std::size_t state, std::size_t first, std::size_t last,
                  double* out);

// Band `state` at the given grid points (ascending), written to out[0 .. count): the same values
// as EvaluateBand, bit for bit, for a few points spread over the grid.
void EvaluateBandAt(const BandSource& source, std::size_t state, const std::size_t* points,
                    std::size_t count, double* out);

// Whether band `state`, as a function of photon energy, only rises up to its centre and only falls
// beyond it (or the other way for a negative weight): then its samples between two points on one
// side of the centre lie between theirs, up to rounding.
bool BandIsUnimodal(const BandSource& source, std::size_t state);

// Grid points [first, last) outside which every sample of band `state` lies within `threshold`
// of 0 (the whole grid where that cannot be told, none when the band never leaves it).
std::pair<std::size_t, std::size_t> PointsBeyond(const BandSource& source, std::size_t state,
                                                 double threshold);

}  // namespace quelvant
