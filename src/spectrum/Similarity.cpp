#include "spectrum/Similarity.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "common/Error.h"
#include "spectrum/EnergyTransform.h"
#include "spectrum/ShiftSimilarityBounds.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant {

namespace {

constexpr int kShiftSteps = 1000;  // per eV, each way: -1 .. +1 eV by 0.001 eV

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

const char* const kNoFit =
    "The computed or the experimental spectrum is zero or not finite where they overlap, so their "
    "similarity is not computable and no energy shift can be fitted";

// The shift search of both fits: every step from -1 to +1 eV, the lowest shift winning among equal
// values. perEv null weighs state j by its f; otherwise by its shifted energy times perEv[j], and
// the shift of the largest |S| wins.
ShiftFit fitShift(const ExcitationTable& table, const std::vector<double>* perEv, double scale,
                  double sigma, const BandShape& shape, double low, double high, int n,
                  const MeasuredSpectrum& measured) {
    const MeasuredOnGrid m = MeasuredOnEnergyGrid(measured, low, high, n);
    std::vector<double> grid;
    for (int k : m.index) grid.push_back(GridEnergy(low, high, k, n));
    const auto weightOf = [&](std::size_t j, double energy) {
        return perEv != nullptr ? energy * (*perEv)[j] : table.OscStrength[j];
    };
    const bool magnitude = perEv != nullptr;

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
    const auto key = [magnitude](double s) { return magnitude ? std::fabs(s) : s; };

    // A measured spectrum all zero or not finite has no similarity at any shift: said after one
    // step (which may refuse the Sigma first) rather than after sampling every step.
    long double mm = 0;
    for (const double v : m.value) mm += static_cast<long double>(v) * v;
    if (mm == 0 || !std::isfinite(mm)) {
        similarityAt(-kShiftSteps);
        throw Error(kNoFit);
    }

    // Where S lies at each step, proven without sampling every spectrum: only the steps that can
    // reach the best of the lower ends are sampled, a handful around the top.
    ShiftedStates states;
    std::vector<double> shifts;
    for (int step = -kShiftSteps; step <= kShiftSteps; ++step)
        shifts.push_back(static_cast<double>(step) / kShiftSteps);
    for (int j = 1; j <= table.StateCount; ++j) {
        const auto at = static_cast<std::size_t>(j);
        const double centre = TransformedEnergy(EnergyTransform{0, scale}, table.EnergyEv[at]);
        states.Centre.push_back(centre);
        states.Weight.push_back(weightOf(at, centre));
        states.WeightPerEv.push_back(perEv != nullptr ? (*perEv)[at] : 0.0);
    }
    const std::vector<SimilarityRange> ranges =
        SimilarityRangesOverShifts(states, sigma, shape, grid, m.value, shifts);
    const auto lowKey = [magnitude](const SimilarityRange& r) {
        if (!magnitude) return r.Low;
        return r.Low > 0 ? r.Low : r.High < 0 ? -r.High : 0.0;
    };
    const auto highKey = [magnitude](const SimilarityRange& r) {
        return magnitude ? std::max(std::fabs(r.Low), std::fabs(r.High)) : r.High;
    };
    double bar = -HUGE_VAL;
    for (const SimilarityRange& r : ranges) bar = std::max(bar, lowKey(r));

    // In rising order, so that of equal values the lowest shift stays.
    std::optional<std::pair<int, double>> best;
    const auto scan = [&](bool all) {
        best.reset();
        for (int step = -kShiftSteps; step <= kShiftSteps; ++step) {
            if (!all && !(highKey(ranges[static_cast<std::size_t>(step + kShiftSteps)]) >= bar))
                continue;
            const auto s = similarityAt(step);
            if (s && (!best || key(*s) > key(best->second))) best = std::pair{step, *s};
        }
    };
    scan(false);
    // Only a bound broken by some rounding not foreseen could leave the best below the bar;
    // then every step is sampled.
    if (best && key(best->second) < bar) scan(true);
    if (!best) throw Error(kNoFit);
    return ShiftFit{static_cast<double>(best->first) / kShiftSteps, best->second};
}

}  // namespace

ShiftFit FitEnergyShift(const ExcitationTable& table, double scale, double sigma,
                        const BandShape& shape, double low, double high, int n,
                        const MeasuredSpectrum& measured) {
    return fitShift(table, nullptr, scale, sigma, shape, low, high, n, measured);
}

ShiftFit FitSignedEnergyShift(const ExcitationTable& table, const std::vector<double>& perEv,
                              double scale, double sigma, const BandShape& shape, double low,
                              double high, int n, const MeasuredSpectrum& measured) {
    return fitShift(table, &perEv, scale, sigma, shape, low, high, n, measured);
}

std::string SignedSimilarityLine(double similarity, double shift) {
    return "ecd " + SimilarityLine(similarity, shift) +
           (similarity < 0 ? ": the mirror image matches" : ": the computed configuration matches");
}

std::string SimilarityLine(double similarity, double shift) {
    return "similarity " + fixed(similarity, 4) + " at shift " + fixed(shift, 3) + " eV";
}

}  // namespace quelvant
