/*
 * Builds the Figure for one ECD view. The x axis spans the given range, and the left delta-epsilon
 * axis is symmetric about zero and sized to the largest visible computed or measured value. State
 * R values appear as signed bars on a right axis that is also symmetric. Both vertical axes come
 * from symmetricAxis, so each puts zero at mid-height and the two zeros line up. Lines are pushed
 * in drawing order: the zero line, then the total, then the measured curve with its legend when
 * there is one.
 */
#include "spectrum/EcdFigure.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "spectrum/Colour.h"

namespace quelvant {

namespace {

constexpr const char* kMinusOne =
    "\xE2\x88\x92"
    "1";  // minus sign, 1

// Room above the largest value, so that a peak does not touch the frame.
constexpr double kHeadroom = 1.08;

// Largest absolute finite value among points whose x lies in the closed range between xFrom and
// xTo, in either order; an empty xs counts every value, and with none the result is 0. When xs is
// not empty it must be at least as long as values.
double largestMagnitude(const std::vector<double>& values, double xFrom, double xTo,
                        const std::vector<double>& xs) {
    double largest = 0;
    for (std::size_t j = 0; j < values.size(); ++j) {
        const bool inside =
            xs.empty() || (std::min(xFrom, xTo) <= xs[j] && xs[j] <= std::max(xFrom, xTo));
        if (inside && std::isfinite(values[j])) largest = std::max(largest, std::fabs(values[j]));
    }
    return largest;
}

// A symmetric axis reaching a little beyond `largest`, at a tick.
FigureAxis symmetricAxis(double largest, FigureText title) {
    FigureAxis axis;
    axis.Title = std::move(title);
    // With nothing nonzero the reach is 1, so the axis never collapses to zero height.
    const double reach = largest > 0 ? largest * kHeadroom : 1.0;
    axis.Ticks = NiceTicks(-reach, reach);
    // Rounds the reach up to a whole number of steps; the 1e-9 keeps an exact multiple from
    // gaining an extra step. With a step of 5, a reach of 10.044 gives ceil(2.0088) = 3 and a top
    // of 15. The ticks are then recomputed because the wider range can change the step.
    const double top = std::ceil(reach / axis.Ticks.Step - 1e-9) * axis.Ticks.Step;
    axis.From = -top;
    axis.To = top;
    axis.Ticks = NiceTicks(-top, top);
    return axis;
}

}  // namespace

Figure DescribeEcdFigure(const EcdSamples& samples, EcdAxis axis, double xLeft, double xRight,
                         const FigureOptions& options) {
    const bool energy = axis == EcdAxis::Energy;
    const std::vector<double>& xs = energy ? samples.EnergyEv : samples.WavelengthNm;
    const std::vector<double>& stateXs = energy ? samples.StateEnergyEv : samples.StateWavelengthNm;

    Figure figure;
    figure.WidthCm = options.WidthCm;
    figure.HeightCm = options.HeightCm;
    figure.X.Title = {{energy ? "Photon energy (eV)" : "Wavelength (nm)", false}};
    figure.X.Ticks = NiceTicks(xLeft, xRight);
    figure.X.From = xLeft;
    figure.X.To = xRight;
    // A zero-width range would give a flat axis, so the ticks' own low and high are used instead.
    if (xLeft == xRight) {
        figure.X.From = figure.X.Ticks.Low;
        figure.X.To = figure.X.Ticks.High;
    }

    // The measured curve counts toward the scale so that it is not cut off at the frame.
    double largest = largestMagnitude(samples.DeltaEpsilon, xLeft, xRight, xs);
    largest = std::max(largest, largestMagnitude(samples.Experiment, xLeft, xRight, xs));
    figure.Left = symmetricAxis(largest, {{"\xCE\x94\xCE\xB5 (L mol", false},
                                          {kMinusOne, true},
                                          {" cm", false},
                                          {kMinusOne, true},
                                          {")", false}});

    std::vector<double> shownR;
    for (std::size_t s = 0; s < stateXs.size(); ++s) {
        // The test is strict, so a state exactly on an edge gets no bar; shownR gathers only the
        // drawn bars, so the right axis fits what is visible.
        if (!(std::min(figure.X.From, figure.X.To) < stateXs[s] &&
              stateXs[s] < std::max(figure.X.From, figure.X.To)))
            continue;
        figure.Bars.push_back({StateColour(samples.State[s]), stateXs[s], samples.StateR[s]});
        shownR.push_back(samples.StateR[s]);
    }
    const std::string gauge(GaugeName(samples.Used));
    figure.Right =
        symmetricAxis(largestMagnitude(shownR, 0, 0, {}), {{"R, " + gauge + " gauge (10", false},
                                                           {"\xE2\x88\x92"
                                                            "40",
                                                            true},
                                                           {" cgs)", false}});
    figure.RightSigned = true;

    // The zero line goes first, under everything else.
    figure.Bands.push_back(
        {kZeroLineColour, kZeroLineWidthPt, {{figure.X.From, 0}, {figure.X.To, 0}}});
    // Every sample goes into the total, not only those inside the x range.
    figure.Total = {kTotalLineColour, kTotalLineWidthPt, {}};
    for (std::size_t j = 0; j < xs.size(); ++j)
        figure.Total.Points.push_back({xs[j], samples.DeltaEpsilon[j]});
    // The measured values must be as many as the grid points, because they are paired with xs by
    // index.
    if (!samples.Experiment.empty()) {
        std::vector<FigurePoint> points;
        for (std::size_t j = 0; j < xs.size(); ++j)
            points.push_back({xs[j], samples.Experiment[j]});
        figure.Experiment = ExperimentLine(std::move(points));
        figure.Legend = ExperimentLegend(samples.ExperimentScale);
    }
    return figure;
}

}  // namespace quelvant
