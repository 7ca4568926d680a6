#pragma once

#include <optional>
#include <string>
#include <vector>

#include "spectrum/AxisTicks.h"
#include "spectrum/Colour.h"
#include "spectrum/FigureCanvas.h"
#include "spectrum/SpectrumSamples.h"

namespace quelvant {

enum class FigureUnits { Epsilon, FPerEv };
enum class FigureFormat { Svg, Pdf, Png };

// What the user chooses for a figure; the window that saves figures keeps one for the session.
struct FigureOptions {
    FigureUnits Units = FigureUnits::Epsilon;
    bool Bands = true;
    double WidthCm = 16;
    double HeightCm = 10;
};

// The sizes a figure is laid out for without clipping anything.
inline constexpr double kFigureMinWidthCm = 8;
inline constexpr double kFigureMaxWidthCm = 30;
inline constexpr double kFigureMinHeightCm = 5;
inline constexpr double kFigureMaxHeightCm = 20;

// "16x10" (also "16X10", "16×10", decimals with a period) into WidthCm and HeightCm; anything
// else, or a size outside 8 x 5 to 30 x 20 cm, is an Error naming `what` (the option or field).
void ParseFigureSize(const std::string& text, const std::string& what, FigureOptions& options);

// "epsilon" or "f"; "on" or "off"; Errors name `what`.
FigureUnits ParseFigureUnits(const std::string& text, const std::string& what);
bool ParseOnOff(const std::string& text, const std::string& what);

// The format by the path's extension (.svg, .pdf, .png, any case); another is an Error naming
// the path.
FigureFormat FigureFormatOfPath(const std::string& path);

// The ranges of the window the figure copies: the x values at its left and right edges (the
// energy window has the high energy on the left) and its vertical range in f per eV.
struct FigureView {
    double XLeft = 0;
    double XRight = 0;
    double YLow = 0;
    double YHigh = 0;
};

struct FigureAxis {
    FigureText Title;
    double From = 0;  // value at the left (bottom) end
    double To = 0;    // value at the right (top) end
    AxisTicks Ticks;
};

// A polyline in axis values: x on the x axis, y on the left axis.
struct FigureLine {
    Colour LineColour;
    double WidthPt = 0;
    std::vector<FigurePoint> Points;
    bool Dashed = false;
};

// One line of the legend: a stroke of the line's look and what it is.
struct FigureLegendEntry {
    Colour LineColour;
    double WidthPt = 0;
    bool Dashed = false;
    std::string Text;
};

// A state's bar at x, of height F on the right axis.
struct FigureBar {
    Colour BarColour;
    double X = 0;
    double F = 0;
};

// Everything a figure holds, in axis values; painting lays it out on a page.
// Lines over one run of x values, each holding only its y values: a figure's bands, one per
// state, are the grid's size times the states, and two coordinates a point would double that.
struct FigureCurves {
    struct Curve {
        Colour LineColour;
        double WidthPt = 0;
        std::vector<double> Y;
    };
    std::vector<double> X;
    std::vector<Curve> Curves;
};

struct Figure {
    double WidthCm = 16;
    double HeightCm = 10;
    FigureAxis X;
    FigureAxis Left;
    FigureAxis Right;
    std::vector<FigureLine> Bands;  // lines under everything else, as the ECD's zero line
    FigureCurves StateBands;        // one per state, empty when bands are switched off
    std::vector<FigureBar> Bars;    // the states within the x range
    FigureLine Total;
    // The measured spectrum over the total, scaled as the windows draw it.
    std::optional<FigureLine> Experiment;
    // Top right inside the frame: the legend (only with a measured spectrum), then the notes
    // (the ensemble, the band shape and width, the energy shift), one line each.
    std::vector<FigureLegendEntry> Legend;
    // Signed values on the right axis (rotatory strengths): its ticks run below 0 as well.
    bool RightSigned = false;
    std::vector<std::string> Notes;
};

inline constexpr double kTotalLineWidthPt = 1.6;
inline constexpr double kBandLineWidthPt = 0.6;
inline constexpr double kBarWidthPt = 1.5;
inline constexpr Colour kTotalLineColour{20, 20, 20};
inline constexpr double kExperimentLineWidthPt = 1.0;
inline constexpr Colour kExperimentLineColour{200, 90, 0};

// The measured spectrum as a figure draws it over the computed one (dashed, in its own colour),
// and the legend that names both: "calculated" and "experiment (scaled ×k)", k the factor the
// measured values were drawn with.
FigureLine ExperimentLine(std::vector<FigurePoint> points);
std::vector<FigureLegendEntry> ExperimentLegend(double scale);

// Taken by value: the states' bands are let go of one by one as their lines are made, so that a
// caller that moves its samples in never holds both.
Figure DescribeEnergyFigure(SpectrumSamples samples, const FigureView& view,
                            const FigureOptions& options);
Figure DescribeWavelengthFigure(SpectrumSamples samples, const FigureView& view,
                                const FigureOptions& options);

// Lays the figure out on the whole canvas and paints it: frame, ticks, tick labels, titles, then
// inside the frame the bands, the bars, the total line, the measured spectrum, the legend and the
// notes.
void PaintFigure(FigureCanvas& canvas, const Figure& figure);

inline constexpr double kPointsPerCm = 72.0 / 2.54;

}  // namespace quelvant
