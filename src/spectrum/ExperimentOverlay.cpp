/*
 * Relates a measured spectrum to the computed one. It finds the measured peak in a range and the
 * factor that matches it to the computed peak. It draws the measured spectrum as a line on the
 * energy or wavelength picture and interpolates it onto a sample grid. Every entry point first
 * requires one photon energy per intensity. Drawing and interpolation both go through orderBy, so
 * the points are used in ascending order whatever the file's order. AddExperiment combines
 * interpolation with OverlayScale to fill a SpectrumSamples.
 */
#include "spectrum/ExperimentOverlay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "common/Error.h"
#include "spectrum/Colour.h"
#include "spectrum/MeasuredEnergy.h"
#include "spectrum/PlotMapping.h"

namespace quelvant {

namespace {

// Every later loop indexes energyEv and intensity with the same index, so the two must match in
// length.
void requireEnergies(const MeasuredSpectrum& measured) {
    if (measured.energyEv.size() != measured.intensity.size())
        throw Error("The experimental spectrum has no photon energies to draw");
}

// Point indices ordered by the horizontal value, so that the line never runs back over itself
// whatever order the file lists its points in.
std::vector<std::size_t> orderBy(const std::vector<double>& key) {
    std::vector<std::size_t> order(key.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // stable_sort keeps points of equal energy in the file's order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return key[a] < key[b]; });
    return order;
}

// Joins the points whose horizontal value lies within [low, high] with a black line.
template <typename Column>
void paintLine(Canvas& canvas, const PlotState& plot, const std::vector<double>& horizontal,
               const std::vector<double>& intensity, double low, double high, double scale,
               Column column) {
    // The points come in ascending order, so those inside the range form one run and skipping the
    // rest never bridges a gap in the middle; with no point inside, only the pen is set.
    if (low > high) std::swap(low, high);
    canvas.setPenColour(kBlack);
    canvas.setPenWidth(1);
    bool started = false;
    for (std::size_t i : orderBy(horizontal)) {
        const double h = horizontal[i];
        if (h < low || h > high) continue;
        const int x = column(h);
        const int y =
            ToScreenY(plot, static_cast<double>(static_cast<long double>(scale) * intensity[i]));
        if (started) {
            canvas.lineTo(x, y);
        } else {
            canvas.moveTo(x, y);
            started = true;
        }
    }
}

}  // namespace

std::optional<double> MeasuredMaxInRange(const MeasuredSpectrum& measured, double energyA,
                                         double energyB) {
    requireEnergies(measured);
    const double low = std::min(energyA, energyB);
    const double high = std::max(energyA, energyB);
    std::optional<double> largest;
    for (std::size_t i = 0; i < measured.energyEv.size(); ++i) {
        const double e = measured.energyEv[i];
        if (e < low || e > high) continue;
        if (!largest || measured.intensity[i] > *largest) largest = measured.intensity[i];
    }
    return largest;
}

std::optional<double> LargestSample(const std::vector<double>& samples) {
    if (samples.empty()) return std::nullopt;
    return *std::max_element(samples.begin(), samples.end());
}

double OverlayScale(const MeasuredSpectrum& measured, double energyA, double energyB,
                    double computedMax, bool epsilonAxis) {
    if (epsilonAxis && measured.epsilon) return 1;
    const auto largest = MeasuredMaxInRange(measured, energyA, energyB);
    // A NaN or non-positive peak leaves nothing to divide by. Example: a computedMax of 2.0 over a
    // measured peak of 4000 gives 0.0005.
    if (!largest || !(*largest > 0)) return 1;
    return computedMax / *largest;
}

void PaintEnergyOverlay(Canvas& canvas, const PlotState& plot, const MeasuredSpectrum& measured,
                        double scale) {
    requireEnergies(measured);
    paintLine(canvas, plot, measured.energyEv, measured.intensity, plot.EnergyLow, plot.EnergyHigh,
              scale, [&](double e) { return ToScreenXReversed(plot, e); });
}

void PaintWavelengthOverlay(Canvas& canvas, const PlotState& plot, const WavelengthView& view,
                            const MeasuredSpectrum& measured, double scale) {
    requireEnergies(measured);
    if (!measured.unit) throw Error("The experimental spectrum has no x unit to draw it with");
    std::vector<double> nm;
    nm.reserve(measured.x.size());
    // The wavelengths come from the file's own x values and unit, not from energyEv, and they are
    // mapped with ToScreenX rather than the reversed energy mapping.
    for (double x : measured.x) nm.push_back(WavelengthNm(*measured.unit, x));
    paintLine(canvas, plot, nm, measured.intensity, view.nmMin, view.nmMax, scale,
              [&](double w) { return ToScreenX(plot, w); });
}

std::vector<double> MeasuredAtEnergies(const MeasuredSpectrum& measured,
                                       const std::vector<double>& energies) {
    requireEnergies(measured);
    const std::vector<std::size_t> order = orderBy(measured.energyEv);
    std::vector<double> values;
    values.reserve(energies.size());
    for (const double e : energies) {
        double value = std::numeric_limits<double>::quiet_NaN();
        // Energies outside the measured span stay NaN, so nothing is extrapolated.
        if (!order.empty() && e >= measured.energyEv[order.front()] &&
            e <= measured.energyEv[order.back()]) {
            const auto above =
                std::lower_bound(order.begin(), order.end(), e,
                                 [&](std::size_t i, double v) { return measured.energyEv[i] < v; });
            value = measured.intensity[*above];
            // lower_bound finds the first measured point at or above e. An exact hit, or the
            // lowest point, is used as it is. Otherwise the value is interpolated linearly from
            // the point below: 10 at 2.0 eV and 20 at 2.5 eV give 12 at 2.1 eV (t = 0.2).
            if (measured.energyEv[*above] != e && above != order.begin()) {
                const std::size_t b = *std::prev(above);
                const std::size_t a = *above;
                const long double t =
                    (static_cast<long double>(e) - measured.energyEv[b]) /
                    (static_cast<long double>(measured.energyEv[a]) - measured.energyEv[b]);
                value = static_cast<double>(measured.intensity[b] +
                                            t * (measured.intensity[a] - measured.intensity[b]));
            }
        }
        values.push_back(value);
    }
    return values;
}

void AddExperiment(SpectrumSamples& samples, const MeasuredSpectrum& measured) {
    const std::vector<double> raw = MeasuredAtEnergies(measured, samples.EnergyEv);
    double low = 0, high = 0;
    // The scaling range is the grid's own span; an empty grid leaves 0..0 and a computed maximum
    // of 0.
    if (!samples.EnergyEv.empty()) {
        const auto [a, b] = std::minmax_element(samples.EnergyEv.begin(), samples.EnergyEv.end());
        low = *a;
        high = *b;
    }
    // epsilonAxis is left false, so the measured peak is matched to the largest value of Total
    // whenever one exists. The unscaled values go to ExperimentEpsilon only for a spectrum
    // measured in epsilon.
    const double scale =
        OverlayScale(measured, low, high, LargestSample(samples.Total).value_or(0));
    samples.ExperimentScale = scale;
    samples.Experiment.clear();
    for (const double v : raw)
        samples.Experiment.push_back(static_cast<double>(static_cast<long double>(scale) * v));
    samples.ExperimentEpsilon = measured.epsilon ? raw : std::vector<double>{};
}

}  // namespace quelvant
