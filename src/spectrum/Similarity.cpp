#include "spectrum/Similarity.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "common/Error.h"
#include "spectrum/EnergyTransform.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant {

namespace {

constexpr int kShiftSteps = 1000;  // per eV, each way: -1 .. +1 eV by 0.001 eV
constexpr int kCoarseStride = 10;  // the first search's steps: 0.01 eV

std::string fixed(double value, int decimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // A value that rounds to zero is shown without a sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string energyText(double value) {
    return fixed(value, 3);
}

// Sum c*m / sqrt(sum c^2 * sum m^2), or nothing when either side is all zero or a sum is not
// finite (a value of infinity or NaN on either side): no similarity can be said then.
std::optional<double> cosine(const std::vector<double>& c, const std::vector<double>& m) {
    long double cm = 0, cc = 0, mm = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        cm += static_cast<long double>(c[i]) * m[i];
        cc += static_cast<long double>(c[i]) * c[i];
        mm += static_cast<long double>(m[i]) * m[i];
    }
    if (cc == 0 || mm == 0) return std::nullopt;
    const auto s = static_cast<double>(cm / std::sqrt(cc * mm));
    if (!std::isfinite(s)) return std::nullopt;
    return s;
}

}  // namespace

MeasuredOnGrid MeasuredOnEnergyGrid(const MeasuredSpectrum& measured, double low, double high,
                                    int n) {
    if (measured.energyEv.size() != measured.intensity.size() || measured.energyEv.empty())
        throw Error("The experimental spectrum has no photon energies to compare with");
    std::vector<std::pair<double, double>> points;
    for (std::size_t i = 0; i < measured.energyEv.size(); ++i)
        points.emplace_back(measured.energyEv[i], measured.intensity[i]);
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const double first = points.front().first;
    const double last = points.back().first;

    MeasuredOnGrid out;
    for (int k = 0; k < n; ++k) {
        const double e = GridEnergy(low, high, k, n);
        if (e < first || e > last) continue;
        // The first point at or above e and the one before it.
        auto above = std::lower_bound(points.begin(), points.end(), e,
                                      [](const auto& p, double v) { return p.first < v; });
        double value = above->second;
        if (above->first != e && above != points.begin()) {
            const auto below = std::prev(above);
            const long double t = (static_cast<long double>(e) - below->first) /
                                  (static_cast<long double>(above->first) - below->first);
            value = static_cast<double>(below->second + t * (above->second - below->second));
        }
        out.index.push_back(k);
        out.value.push_back(value);
    }
    if (out.index.empty())
        throw Error("The experimental spectrum (" + energyText(first) + " to " + energyText(last) +
                    " eV) lies outside the energy range of the plot (" +
                    energyText(std::min(low, high)) + " to " + energyText(std::max(low, high)) +
                    " eV)");
    return out;
}

double CosineSimilarity(const std::vector<double>& computed, const MeasuredOnGrid& measured) {
    std::vector<double> c;
    c.reserve(measured.index.size());
    for (int k : measured.index) c.push_back(computed.at(static_cast<std::size_t>(k)));
    const auto s = cosine(c, measured.value);
    if (!s)
        throw Error(
            "The computed or the experimental spectrum is zero or not finite where they overlap, "
            "so their similarity is not computable");
    return *s;
}

double CosineSimilarity(const std::vector<double>& computed, double low, double high,
                        const MeasuredSpectrum& measured) {
    return CosineSimilarity(
        computed, MeasuredOnEnergyGrid(measured, low, high, static_cast<int>(computed.size())));
}

namespace {

// The shift search of both fits. weightOf(j, energy) is state j's weight at its shifted energy;
// with `magnitude` the shift of the largest |S| wins.
template <class WeightOf>
ShiftFit fitShift(const ExcitationTable& table, const WeightOf& weightOf, bool magnitude,
                  double scale, double sigma, const BandShape& shape, double low, double high,
                  int n, const MeasuredSpectrum& measured) {
    const MeasuredOnGrid m = MeasuredOnEnergyGrid(measured, low, high, n);
    std::vector<double> grid;
    for (int k : m.index) grid.push_back(GridEnergy(low, high, k, n));

    // The states as the plot would draw them at each shift, summed by the same band sum on the
    // grid points that are compared (each point's sum depends on that point alone).
    ExcitationTable moved = table;
    std::vector<double> weights(static_cast<std::size_t>(std::max(table.StateCount, 0)) + 1);
    GaussianBands sums;
    const auto similarityAt = [&](int step) -> std::optional<double> {
        const EnergyTransform transform{static_cast<double>(step) / kShiftSteps, scale};
        for (int j = 1; j <= table.StateCount; ++j) {
            const auto at = static_cast<std::size_t>(j);
            moved.EnergyEv[at] = TransformedEnergy(transform, table.EnergyEv[at]);
            weights[at] = weightOf(at, moved.EnergyEv[at]);
        }
        WeightedBandSums(moved, weights.data(), sigma, shape, grid, false, sums);
        return cosine(sums.Total, m.value);
    };
    const auto better = [magnitude](double s, double than) {
        return magnitude ? std::fabs(s) > std::fabs(than) : s > than;
    };
    const auto equal = [magnitude](double s, double as) {
        return magnitude ? std::fabs(s) == std::fabs(as) : s == as;
    };
    // Every step from `from` to `to` by `stride`, in rising order so that of equal values the
    // lowest shift stays.
    std::optional<std::pair<int, double>> best;
    const auto scan = [&](int from, int to, int stride) {
        for (int step = from; step <= to; step += stride) {
            const auto s = similarityAt(step);
            if (s && (!best || better(*s, best->second) ||
                      (equal(*s, best->second) && step < best->first)))
                best = std::pair{step, *s};
        }
    };
    // A band moves by a hundredth of an eV without changing its shape much, so the best
    // hundredth lies next to the best thousandth; the fine steps then search only around it.
    // This costs some 240 spectra instead of 2001.
    scan(-kShiftSteps, kShiftSteps, kCoarseStride);
    if (best) {
        const int around = best->first;
        scan(std::max(-kShiftSteps, around - kCoarseStride),
             std::min(kShiftSteps, around + kCoarseStride), 1);
    }
    if (!best)
        throw Error(
            "The computed or the experimental spectrum is zero or not finite where they overlap, "
            "so their similarity is not computable and no energy shift can be fitted");
    return ShiftFit{static_cast<double>(best->first) / kShiftSteps, best->second};
}

}  // namespace

ShiftFit FitEnergyShift(const ExcitationTable& table, double scale, double sigma,
                        const BandShape& shape, double low, double high, int n,
                        const MeasuredSpectrum& measured) {
    return fitShift(
        table, [&table](std::size_t j, double) { return table.OscStrength[j]; }, false, scale,
        sigma, shape, low, high, n, measured);
}

ShiftFit FitSignedEnergyShift(const ExcitationTable& table, const std::vector<double>& perEv,
                              double scale, double sigma, const BandShape& shape, double low,
                              double high, int n, const MeasuredSpectrum& measured) {
    return fitShift(
        table, [&perEv](std::size_t j, double energy) { return energy * perEv[j]; }, true, scale,
        sigma, shape, low, high, n, measured);
}

std::string SignedSimilarityLine(double similarity, double shift) {
    return "ecd " + SimilarityLine(similarity, shift) +
           (similarity < 0 ? ": the mirror image matches" : ": the computed configuration matches");
}

std::string SimilarityLine(double similarity, double shift) {
    return "similarity " + fixed(similarity, 4) + " at shift " + fixed(shift, 3) + " eV";
}

}  // namespace quelvant
