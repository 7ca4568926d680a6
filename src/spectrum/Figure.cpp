/*
 * Turns user text into figure options, and a SpectrumSamples with the window's view into a Figure
 * in axis values, ready for painting. The parsers lower-case ASCII and throw an Error naming the
 * field. describe does the layout arithmetic shared by both figure kinds. It picks the left axis's
 * units and power of ten and raises the top for the highest peak. It takes the state bands out of
 * the samples, adds the measured line and legend, keeps the bars inside the x range and lines up
 * the right axis's zero with the left's.
 */
#include "spectrum/Figure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/Error.h"
#include "spectrum/MolarAbsorptivity.h"

namespace quelvant {

namespace {

std::string lower(std::string text) {
    // Only ASCII letters are lowered; other bytes pass through unchanged.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool parseNumber(std::string_view text, double& value) {
    if (text.empty()) return false;
    // from_chars takes no leading space or plus sign, and the whole text must be used, so "16 " or
    // "+16" is refused; infinities and NaN are refused too.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size() &&
           std::isfinite(value);
}

// Axis values of the range shown: the window's ends in its own order, or the ticks' widened
// range when the window shows a single value.
FigureAxis axisOver(double from, double to, FigureText title) {
    FigureAxis axis;
    axis.Title = std::move(title);
    axis.Ticks = NiceTicks(from, to);
    axis.From = from;
    axis.To = to;
    // A window of one value would give an axis of zero length, so the ticks' range stands in.
    if (from == to) {
        axis.From = axis.Ticks.Low;
        axis.To = axis.Ticks.High;
    }
    return axis;
}

// The power of ten (a multiple of 3) that makes epsilon values readable, and the title naming it.
FigureText epsilonTitle(int power) {
    FigureText title{{"\xCE\xB5 (", false}};  // epsilon
    if (power != 0) {
        title.push_back({"10", false});
        title.push_back({std::to_string(power), true});
        title.push_back({" ", false});
    }
    title.push_back({"L mol", false});
    title.push_back(
        {"\xE2\x88\x92"
         "1",
         true});  // minus sign
    title.push_back({" cm", false});
    title.push_back(
        {"\xE2\x88\x92"
         "1",
         true});
    title.push_back({")", false});
    return title;
}

int readablePower(double low, double high) {
    const double largest = std::max(std::abs(low), std::abs(high));
    // The exponent of the largest |value| is rounded down to a multiple of 3: 45000 gives log10
    // 4.65, and 4.65 / 3 floored is 1, so 3; 0.002 gives -3. Zero or non-finite gives 0.
    if (largest == 0 || !std::isfinite(largest)) return 0;
    return 3 * static_cast<int>(std::floor(std::log10(largest) / 3));
}

bool within(double x, double a, double b) {
    // Strict at both ends and in either order, so a bar exactly on the frame's edge is left out.
    return std::min(a, b) < x && x < std::max(a, b);
}

Figure describe(SpectrumSamples& samples, const std::vector<double>& xs,
                const std::vector<double>& stateXs, const FigureView& view,
                const FigureOptions& options, FigureText xTitle) {
    Figure figure;
    figure.WidthCm = options.WidthCm;
    figure.HeightCm = options.HeightCm;
    figure.X = axisOver(view.XLeft, view.XRight, std::move(xTitle));

    double factor = 1;         // from f per eV to the left axis's units
    double epsilonFactor = 1;  // from epsilon to the left axis's units
    FigureText leftTitle{{"f per eV", false}};
    // In epsilon units f per eV is converted with kAbsorptivityPerFPerEv and divided by the chosen
    // power of ten, while epsilon values are only divided by the power.
    if (options.Units == FigureUnits::Epsilon) {
        const int power =
            readablePower(MolarAbsorptivity(view.YLow), MolarAbsorptivity(view.YHigh));
        factor = kAbsorptivityPerFPerEv / std::pow(10.0, power);
        epsilonFactor = 1 / std::pow(10.0, power);
        leftTitle = epsilonTitle(power);
    }
    figure.Left = axisOver(view.YLow * factor, view.YHigh * factor, leftTitle);
    // The highest point drawn keeps 5 % of the height above it, so that no peak touches the frame.
    double highest = -INFINITY;
    for (const std::vector<double>* line : {&samples.Total, &samples.Experiment})
        for (double v : *line)
            if (std::isfinite(v)) highest = std::max(highest, v * factor);
    if (std::isfinite(highest) && highest > figure.Left.From) {
        // With the left axis from 0, a highest point of 100 gives a top of 105; the axis is only
        // widened, never shrunk.
        const double top = highest + 0.05 * (highest - figure.Left.From);
        if (top > figure.Left.To) figure.Left = axisOver(figure.Left.From, top, leftTitle);
    }

    if (options.Bands) {
        // A thousand dense bands are tens of megabytes: each is taken over, not copied.
        figure.StateBands.X = xs;
        for (std::size_t s = 0; s < samples.StateBands.size(); ++s) {
            // Each band is moved out of the samples, cut or padded to the grid's length and scaled
            // into the left axis's units.
            std::vector<double> y = std::move(samples.StateBands[s]);
            y.resize(xs.size());
            for (double& v : y) v *= factor;
            figure.StateBands.Curves.push_back(
                {StateColour(static_cast<int>(s) + 1), kBandLineWidthPt, std::move(y)});
        }
    }
    figure.Total = {kTotalLineColour, kTotalLineWidthPt, {}};
    figure.Total.Points.reserve(xs.size());
    for (std::size_t j = 0; j < xs.size(); ++j)
        figure.Total.Points.push_back({xs[j], samples.Total[j] * factor});
    // The measured spectrum as the windows draw it, its peak as high as the computed one, in a
    // look of its own that the legend names with its factor.
    if (!samples.Experiment.empty()) {
        std::vector<FigurePoint> points;
        for (std::size_t j = 0; j < xs.size(); ++j)
            points.push_back({xs[j], samples.Experiment[j] * factor});
        figure.Experiment = ExperimentLine(std::move(points));
        // Dividing by epsilonFactor leaves only the f-to-epsilon conversion in the legend's
        // factor, so k does not change with the power of ten; in f units it is ExperimentScale
        // itself.
        figure.Legend = ExperimentLegend(samples.ExperimentScale * factor / epsilonFactor);
    }

    double largestF = 0;
    for (std::size_t s = 0; s < stateXs.size(); ++s)
        if (within(stateXs[s], figure.X.From, figure.X.To)) {
            figure.Bars.push_back(
                {StateColour(static_cast<int>(s) + 1), stateXs[s], samples.StateF[s]});
            largestF = std::max(largestF, samples.StateF[s]);
        }

    // The right axis starts from 0 on the left axis's zero line (or the bottom when that line is
    // not shown) and reaches a little above the largest bar, at a tick.
    const AxisTicks guide = NiceTicks(0, largestF > 0 ? largestF * 1.05 : 1.0);
    // The top is rounded up to a whole step; the 1e-9 keeps a High already on a step from moving
    // one step further.
    const double top = std::ceil(guide.High / guide.Step - 1e-9) * guide.Step;
    const double leftSpan = figure.Left.To - figure.Left.From;
    // This is the share of the left axis below zero, capped at 0.75 so that 1 - zeroShare stays at
    // least 0.25. Example: a left axis of -10..30 gives 0.25, and with a top of 0.6 the right axis
    // starts at -0.2, so both zeros sit a quarter of the way up.
    const double zeroShare = std::clamp((0 - figure.Left.From) / leftSpan, 0.0, 0.75);
    figure.Right.Title = {{"Oscillator strength f", false}};
    figure.Right.To = top;
    figure.Right.From = -top * zeroShare / (1 - zeroShare);
    figure.Right.Ticks = NiceTicks(0, top);
    return figure;
}

}  // namespace

void ParseFigureSize(const std::string& text, const std::string& what, FigureOptions& options) {
    static const std::string kTimes = "\xC3\x97";  // multiplication sign
    // An ASCII x or X is looked for first; only without one is the two-byte UTF-8 multiplication
    // sign tried, and `after` skips its whole width.
    std::size_t cut = text.find_first_of("xX");
    std::size_t after = cut + 1;
    if (cut == std::string::npos) {
        cut = text.find(kTimes);
        after = cut + kTimes.size();
    }
    double width = 0;
    double height = 0;
    const std::string bad = what + " is \"" + text + "\", ";
    if (cut == std::string::npos || !parseNumber(std::string_view(text).substr(0, cut), width) ||
        !parseNumber(std::string_view(text).substr(after), height))
        throw Error(bad + "but must be a width and height in cm such as 16x10");
    // The limits are inclusive, so 8x5 and 30x20 are accepted.
    if (width < kFigureMinWidthCm || width > kFigureMaxWidthCm || height < kFigureMinHeightCm ||
        height > kFigureMaxHeightCm)
        throw Error(bad + "but a figure must be 8 to 30 cm wide and 5 to 20 cm high");
    options.WidthCm = width;
    options.HeightCm = height;
}

FigureUnits ParseFigureUnits(const std::string& text, const std::string& what) {
    const std::string word = lower(text);
    if (word == "epsilon") return FigureUnits::Epsilon;
    if (word == "f") return FigureUnits::FPerEv;
    throw Error(what + " is \"" + text + "\", but must be epsilon or f");
}

bool ParseOnOff(const std::string& text, const std::string& what) {
    const std::string word = lower(text);
    if (word == "on") return true;
    if (word == "off") return false;
    throw Error(what + " is \"" + text + "\", but must be on or off");
}

FigureFormat FigureFormatOfPath(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    const std::string extension =
        dot == std::string::npos || (slash != std::string::npos && dot < slash)
            ? std::string()
            : lower(path.substr(dot + 1));
    if (extension == "svg") return FigureFormat::Svg;
    if (extension == "pdf") return FigureFormat::Pdf;
    if (extension == "png") return FigureFormat::Png;
    throw Error("The figure file " + path +
                " has no known extension; it must end in .svg, .pdf or .png");
}

FigureLine ExperimentLine(std::vector<FigurePoint> points) {
    return {kExperimentLineColour, kExperimentLineWidthPt, std::move(points), true};
}

std::vector<FigureLegendEntry> ExperimentLegend(double scale) {
    char scaled[64];
    // %.3g keeps three significant digits: 0.000512 shows as ×0.000512 and 1234.5 as ×1.23e+03.
    std::snprintf(scaled, sizeof scaled, "experiment (scaled \xC3\x97%.3g)", scale);
    return {{kTotalLineColour, kTotalLineWidthPt, false, "calculated"},
            {kExperimentLineColour, kExperimentLineWidthPt, true, scaled}};
}

Figure DescribeEnergyFigure(SpectrumSamples samples, const FigureView& view,
                            const FigureOptions& options) {
    // The x values and the bar positions are the samples' energies, read from the same copy that
    // describe empties of its bands; only StateBands is moved out.
    return describe(samples, samples.EnergyEv, samples.StateEnergyEv, view, options,
                    {{"Photon energy (eV)", false}});
}

Figure DescribeWavelengthFigure(SpectrumSamples samples, const FigureView& view,
                                const FigureOptions& options) {
    return describe(samples, samples.WavelengthNm, samples.StateWavelengthNm, view, options,
                    {{"Wavelength (nm)", false}});
}

}  // namespace quelvant
