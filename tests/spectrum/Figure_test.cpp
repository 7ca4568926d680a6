/*
 * Tests the description and painting of figures. DescribeEnergyFigure and DescribeWavelengthFigure
 * turn sampled spectra into a Figure of axes, ticks, bars, state curves, total, experiment line,
 * legend and notes, and PaintFigure draws that Figure through FigureCanvas. A recording canvas
 * measures text at a fixed width per glyph and keeps each text's box, together with the points
 * drawn inside and outside the clip. This lets the tests check, on pages of several sizes, that
 * texts stay on the page and never overlap. Further tests parse the figure options from their
 * texts and choose the output format from a file name.
 */
#include "spectrum/Figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/Error.h"
#include "spectrum/ExperimentOverlay.h"
#include "spectrum/MeasuredEnergy.h"
#include "spectrum/MolarAbsorptivity.h"
#include "support/SampleFigures.h"
#include "support/Texts.h"

namespace quelvant {
namespace {

// Joins the runs, marking superscript runs with a caret, so a title reads as "L mol^−1" in
// comparisons.
std::string plain(const FigureText& text) {
    std::string s;
    for (const TextRun& run : text) s += run.Superscript ? "^" + run.Utf8 : run.Utf8;
    return s;
}

// Records what is painted and where each text's box lies, measuring text like a sans-serif face
// (a little wider than Liberation Sans, so the layout is tested with room to spare).
class RecordingFigureCanvas : public FigureCanvas {
  public:
    // The box of one painted text in canvas coordinates, with left < right and top < bottom.
    struct TextBox {
        std::string text;
        double left, top, right, bottom;
    };
    RecordingFigureCanvas(double w, double h) : w_(w), h_(h) {}
    double width() const override { return w_; }
    double height() const override { return h_; }
    void setPen(Colour, double) override {}
    void setDashed(bool on) override { dashed = on; }
    // Points sent between clipTo and noClip count as data and may leave the page; the rest are
    // frame lines that must stay on it.
    void polyline(const std::vector<FigurePoint>& points) override {
        (clipped_ ? dataPoints : framePoints)
            .insert((clipped_ ? dataPoints : framePoints).end(), points.begin(), points.end());
    }
    void clipTo(double, double, double, double) override { clipped_ = true; }
    void noClip() override { clipped_ = false; }
    void setFontSize(double pt) override { size_ = pt; }
    double textWidth(const FigureText& text) const override {
        double w = 0;
        for (const TextRun& run : text) {
            std::size_t glyphs = 0;
            // Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so "×" or "ε" is
            // one glyph.
            for (unsigned char c : run.Utf8) glyphs += (c & 0xC0) != 0x80;
            // Each glyph is 0.6 of the font size, and 0.7 of that in a superscript; "calculated"
            // at 10 pt is 10 * 6 = 60 pt wide.
            w += glyphs * 0.6 * size_ * (run.Superscript ? 0.7 : 1);
        }
        return w;
    }
    double textHeight() const override { return 1.2 * size_; }
    void text(double cx, double cy, const FigureText& text, bool upright) override {
        const double along = textWidth(text) / 2;
        const double across = textHeight() / 2;
        // A text that is not upright runs along the vertical, so its half width and half height
        // swap.
        const double hw = upright ? along : across;
        const double hh = upright ? across : along;
        texts.push_back({plain(text), cx - hw, cy - hh, cx + hw, cy + hh});
    }

    std::vector<TextBox> texts;
    std::vector<FigurePoint> framePoints;  // axes, ticks
    std::vector<FigurePoint> dataPoints;   // painted under the clip
    bool dashed = false;

  private:
    double w_, h_;
    double size_ = 10;
    bool clipped_ = false;
};

// The first box whose flattened text matches exactly, or null when none does.
const RecordingFigureCanvas::TextBox* find(const RecordingFigureCanvas& c, const std::string& t) {
    for (const auto& box : c.texts)
        if (box.text == t) return &box;
    return nullptr;
}

using test::EnergyFigure;
using test::ThreeStates;
using test::WavelengthFigure;

// From 6.5 to 2.5 puts high energies at the left, as in the window.
TEST(DescribeFigure, EnergyAxisRunsLikeTheWindowAndEpsilonIsScaledToThousands) {
    const Figure f = EnergyFigure({});
    EXPECT_EQ(plain(f.X.Title), "Photon energy (eV)");
    EXPECT_EQ(f.X.From, 6.5);
    EXPECT_EQ(f.X.To, 2.5);
    // 3.5 f per eV is about 100 000 L mol-1 cm-1: shown in 10^3 units
    EXPECT_EQ(plain(f.Left.Title),
              "\xCE\xB5 (10^3 L mol^\xE2\x88\x92"
              "1 cm^\xE2\x88\x92"
              "1)");
    // The left axis top is the 3.5 f per eV window top converted to L mol-1 cm-1 and divided by
    // 1000 for the 10^3 units.
    EXPECT_NEAR(f.Left.To, 3.5 * kAbsorptivityPerFPerEv / 1000, 1e-9);
    EXPECT_EQ(plain(f.Right.Title), "Oscillator strength f");
    EXPECT_EQ(f.Right.Ticks.Major.front(), 0);
    EXPECT_GE(f.Right.To, 0.9 * 1.05);  // the tallest bar fits under the top
    EXPECT_EQ(f.StateBands.Curves.size(), 3u);
    ASSERT_EQ(f.Bars.size(), 3u);
    EXPECT_EQ(f.Bars[1].F, 0.9);
    EXPECT_EQ(f.Bars[1].BarColour, StateColour(2));
    EXPECT_EQ(f.StateBands.Curves[2].LineColour, StateColour(3));
    // The 300 total points start at the low end, 2.5 eV, although the axis runs from 6.5 down.
    EXPECT_EQ(f.Total.Points.size(), 300u);
    EXPECT_EQ(f.Total.Points.front().x, 2.5);  // the grid runs from low to high energy
}

// The measured spectrum is drawn as the windows draw it, standing as high as the total's peak on
// either axis and whatever its y is; dashed, in a colour of its own, named by the legend with the
// factor its values were scaled by.
TEST(DescribeFigure, ExperimentLineIsScaledLikeThePlotsAndNamedByTheLegend) {
    SpectrumSamples samples = test::ThreeStatesEnergySamples();
    // Without a measured spectrum there is neither an experiment line nor a legend.
    const Figure without = DescribeEnergyFigure(samples, {6.5, 2.5, 0, 3.5}, {});
    EXPECT_FALSE(without.Experiment.has_value());
    EXPECT_TRUE(without.Legend.empty());

    MeasuredSpectrum m;
    // At points of the grid, so that the figure meets the measured peak itself.
    m.x = {GridEnergy(2.5, 6.5, 50, 300), GridEnergy(2.5, 6.5, 142, 300),
           GridEnergy(2.5, 6.5, 250, 300)};
    m.y = {1000, 20000, 5000};
    m.intensity = m.y;
    SetPhotonEnergies(m, MeasuredXUnit::ElectronVolt);
    // The computed peak in f per eV, which the scaled measured line must reach.
    double peak = 0;
    for (double v : samples.Total) peak = std::max(peak, v);
    const auto highest = [](const Figure& f) {
        double top = 0;
        for (const FigurePoint& p : f.Experiment->Points)
            if (std::isfinite(p.y)) top = std::max(top, p.y);
        return top;
    };
    // In f per eV units the line reaches the same peak whether or not the measurement is flagged
    // as epsilon.
    for (const bool inEpsilon : {false, true}) {
        SCOPED_TRACE(inEpsilon);
        m.epsilon = inEpsilon;
        AddExperiment(samples, m);
        FigureOptions fPerEv;
        fPerEv.Units = FigureUnits::FPerEv;
        const Figure f = DescribeEnergyFigure(samples, {6.5, 2.5, 0, 3.5}, fPerEv);
        ASSERT_TRUE(f.Experiment.has_value());
        EXPECT_EQ(f.Experiment->LineColour, kExperimentLineColour);
        EXPECT_NE(f.Experiment->LineColour, f.Total.LineColour);
        EXPECT_TRUE(f.Experiment->Dashed);
        EXPECT_EQ(f.Experiment->Points.size(), 300u);
        // Grid points outside the measured energies, here everything below grid point 50, are NaN
        // and are not drawn.
        EXPECT_TRUE(std::isnan(f.Experiment->Points.front().y));  // 2.5 eV was not measured
        EXPECT_NEAR(highest(f), peak, 1e-12);
        // The same values as the CSV's experiment column, which holds samples.Experiment.
        for (std::size_t j = 0; j < samples.Experiment.size(); ++j) {
            if (std::isfinite(samples.Experiment[j])) {
                EXPECT_EQ(f.Experiment->Points[j].y, samples.Experiment[j]);
            }
        }
        ASSERT_EQ(f.Legend.size(), 2u);
        EXPECT_EQ(f.Legend[0].Text, "calculated");
        char scaled[64];
        // The factor is the computed peak over the largest measured value of 20000, printed with
        // %.3g.
        std::snprintf(scaled, sizeof scaled, "experiment (scaled \xC3\x97%.3g)", peak / 20000);
        EXPECT_EQ(f.Legend[1].Text, scaled);

        // In the default units, the experiment line peaks at the total converted to molar
        // absorptivity, in thousands.
        const Figure e = DescribeEnergyFigure(samples, {6.5, 2.5, 0, 3.5}, {});  // 10^3 units
        EXPECT_NEAR(highest(e), MolarAbsorptivity(peak) / 1000, 1e-9);
    }
}

// The highest point drawn keeps 5 % of the axis height above it; a window whose top is already
// higher is kept.
TEST(DescribeFigure, TheHighestPointKeepsHeadroomBelowTheFrame) {
    const SpectrumSamples samples = test::ThreeStatesEnergySamples();
    double peak = 0;
    for (double v : samples.Total) peak = std::max(peak, v);
    FigureOptions fPerEv;
    fPerEv.Units = FigureUnits::FPerEv;
    const struct {
        double top;
        double expected;
    } cases[] = {{peak, peak * 1.05}, {peak * 0.8, peak * 1.05}, {peak * 2, peak * 2}};
    for (const auto& c : cases) {
        // The fourth member of the window is its top. A top at or below the peak is raised to peak
        // * 1.05, while 2 * peak is kept as it is.
        const Figure f = DescribeEnergyFigure(samples, {6.5, 2.5, 0, c.top}, fPerEv);
        EXPECT_NEAR(f.Left.To, c.expected, 1e-12) << c.top;
        EXPECT_EQ(f.Left.From, 0);
    }
}

TEST(DescribeFigure, FPerEvUnitsWithoutBandsAndOnlyTheStatesInRangeGetBars) {
    FigureOptions options;
    options.Units = FigureUnits::FPerEv;
    options.Bands = false;
    const Figure f = WavelengthFigure(options);
    EXPECT_EQ(plain(f.X.Title), "Wavelength (nm)");
    EXPECT_EQ(plain(f.Left.Title), "f per eV");
    EXPECT_EQ(f.Left.To, 2.5);
    EXPECT_TRUE(f.StateBands.Curves.empty());
    // 5.6 eV is 221 nm, 4.4 eV 282 nm, 3.2 eV 387 nm: all inside 180..450; narrow the view
    const Figure narrow = DescribeWavelengthFigure(
        WavelengthSpectrumSamples(ThreeStates(), 0.3, {}, 250, 450, std::vector<double>(10, 0.0)),
        {250, 450, 0, 2.5}, options);
    // Only two of the three states fall inside 250..450 nm, so only two bars are described.
    ASSERT_EQ(narrow.Bars.size(), 2u);
    EXPECT_EQ(narrow.Bars[0].BarColour, StateColour(1));
}

// Low and high are both 2 eV and the top is 0, yet the description must still give axes of
// positive length, and painting must still place texts.
TEST(DescribeFigure, AFlatWindowStillGetsAxes) {
    const SpectrumSamples none =
        EnergySpectrumSamples(ExcitationTable{}, 0.3, {}, 2, 2, std::vector<double>(2, 0.0));
    const Figure f = DescribeEnergyFigure(none, {2, 2, 0, 0}, {});
    EXPECT_LT(f.X.From, f.X.To);
    EXPECT_LT(f.Left.From, f.Left.To);
    EXPECT_GT(f.Right.To, 0);
    RecordingFigureCanvas canvas(16 * kPointsPerCm, 10 * kPointsPerCm);
    PaintFigure(canvas, f);
    EXPECT_FALSE(canvas.texts.empty());
}

// One page to paint: an energy or a wavelength figure, its size in cm and its left-axis units.
struct PageCase {
    bool energy;
    double widthCm, heightCm;
    FigureUnits units;
};

class PaintedPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(PaintedPage, EveryTextLiesOnThePageAndNoTwoTextsOverlap) {
    const PageCase c = GetParam();
    FigureOptions options;
    options.Units = c.units;
    options.WidthCm = c.widthCm;
    options.HeightCm = c.heightCm;
    // Legend and notes are filled to their fullest, so the corner block takes the most room it
    // can.
    Figure f = c.energy ? EnergyFigure(options) : WavelengthFigure(options);
    // The corner block at its fullest: a legend and two notes.
    f.Legend = {{kTotalLineColour, kTotalLineWidthPt, false, "calculated"},
                {kExperimentLineColour, kExperimentLineWidthPt, true,
                 "experiment (scaled \xC3\x97"
                 "1.23e+04)"}};
    f.Notes = {"Gaussian bands, \xCF\x83 = 0.3 eV",
               "energies scaled by 0.95 and shifted by +0.300 eV"};
    RecordingFigureCanvas canvas(c.widthCm * kPointsPerCm, c.heightCm * kPointsPerCm);
    PaintFigure(canvas, f);

    ASSERT_NE(find(canvas, "calculated"), nullptr);
    ASSERT_NE(find(canvas, f.Notes.back()), nullptr);
    ASSERT_NE(find(canvas, plain(f.X.Title)), nullptr);
    ASSERT_NE(find(canvas, plain(f.Left.Title)), nullptr);
    ASSERT_NE(find(canvas, plain(f.Right.Title)), nullptr);
    // Three axis titles plus at least two tick labels on each of the three axes.
    EXPECT_GE(canvas.texts.size(), 3u + 2 + 2 + 2);  // titles and at least two labels per axis
    for (std::size_t i = 0; i < canvas.texts.size(); ++i) {
        const auto& a = canvas.texts[i];
        EXPECT_GE(a.left, 0) << a.text;
        EXPECT_GE(a.top, 0) << a.text;
        EXPECT_LE(a.right, canvas.width()) << a.text;
        EXPECT_LE(a.bottom, canvas.height()) << a.text;
        for (std::size_t j = i + 1; j < canvas.texts.size(); ++j) {
            const auto& b = canvas.texts[j];
            // Boxes that only touch at an edge count as apart; any shared interior fails.
            const bool apart =
                a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
            EXPECT_TRUE(apart) << a.text << " overlaps " << b.text;
        }
    }
    for (const FigurePoint& p : canvas.framePoints) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, canvas.width());
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, canvas.height());
    }
    // The spectrum itself must have been drawn under the clip.
    EXPECT_FALSE(canvas.dataPoints.empty());
}

// Where the labels are too close for every tick to get one, they are counted from 0, so that the
// zero line is always labelled, whichever tick the axis starts at.
TEST(PaintFigure, TheLeftAxisLabelsZeroWheneverItIsInRange) {
    // Ranges starting below zero, at zero and far below zero, so the first tick differs while zero
    // stays inside.
    for (const auto& [from, to] :
         std::vector<std::pair<double, double>>{{-1, 6}, {-0.3, 2.5}, {0, 3}, {-15, 40}}) {
        SCOPED_TRACE(from);
        Figure f = EnergyFigure({});
        f.Left.From = from;
        f.Left.To = to;
        f.Left.Ticks = NiceTicks(from, to);
        // A short page: not every tick has room for a label.
        RecordingFigureCanvas canvas(16 * kPointsPerCm, 3 * kPointsPerCm);
        PaintFigure(canvas, f);
        // The zero label must appear in the left half of the page, which keeps the right axis's
        // own zero from satisfying the check.
        bool zero = false;
        for (const auto& box : canvas.texts)
            zero = zero || (box.text == TickLabel(0, f.Left.Ticks.Decimals) &&
                            box.right < canvas.width() / 2);
        EXPECT_TRUE(zero);
    }
}

TEST_P(PaintedPage, AxisLabelsFollowTheAxisDirection) {
    const PageCase c = GetParam();
    FigureOptions options;
    options.Units = c.units;
    const Figure f = c.energy ? EnergyFigure(options) : WavelengthFigure(options);
    RecordingFigureCanvas canvas(c.widthCm * kPointsPerCm, c.heightCm * kPointsPerCm);
    PaintFigure(canvas, f);
    // The first and last major ticks, labelled with the axis's decimals, must both be painted.
    const auto& major = f.X.Ticks.Major;
    const auto* first = find(canvas, TickLabel(major.front(), f.X.Ticks.Decimals));
    const auto* last = find(canvas, TickLabel(major.back(), f.X.Ticks.Decimals));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    // The energy window has its high energies on the left, the wavelength window its short ones.
    if (c.energy)
        EXPECT_GT(first->left, last->left);
    else
        EXPECT_LT(first->left, last->left);
}

// Pages from 8 x 5 cm to 30 x 20 cm, including tall narrow and wide short ones, for both windows
// and both units.
INSTANTIATE_TEST_SUITE_P(Sizes, PaintedPage,
                         ::testing::Values(PageCase{true, 8, 5, FigureUnits::Epsilon},
                                           PageCase{true, 16, 10, FigureUnits::Epsilon},
                                           PageCase{true, 30, 20, FigureUnits::FPerEv},
                                           PageCase{false, 8, 5, FigureUnits::FPerEv},
                                           PageCase{false, 8, 20, FigureUnits::Epsilon},
                                           PageCase{false, 30, 5, FigureUnits::Epsilon}));

TEST(FigureOptionsText, SizeUnitsSwitchesAndFormatsAreParsedOrNamedInTheError) {
    FigureOptions o;
    // "x", "×" and "X" all separate width from height, and a decimal width is kept.
    ParseFigureSize("12.5x7", "--figure-size", o);
    EXPECT_EQ(o.WidthCm, 12.5);
    EXPECT_EQ(o.HeightCm, 7);
    ParseFigureSize(
        "30\xC3\x97"
        "20",
        "--figure-size", o);
    EXPECT_EQ(o.WidthCm, 30);
    ParseFigureSize("8X5", "--figure-size", o);
    EXPECT_EQ(o.HeightCm, 5);
    // Rejected sizes are a missing part, a trailing unit, letters, and the sizes 7x5 and 16x21;
    // each error must quote both the option and the text.
    for (const char* bad : {"16", "16x", "x10", "16x10cm", "7x5", "16x21", "a x b"}) {
        try {
            ParseFigureSize(bad, "--figure-size", o);
            ADD_FAILURE() << bad;
        } catch (const Error& e) {
            EXPECT_TRUE(test::Contains(e.what(), "--figure-size")) << e.what();
            EXPECT_TRUE(test::Contains(e.what(), bad)) << e.what();
        }
    }
    EXPECT_EQ(ParseFigureUnits("epsilon", "--figure-units"), FigureUnits::Epsilon);
    // "F" selects f per eV and "OFF" reads as off, while "eps" and "yes" are rejected.
    EXPECT_EQ(ParseFigureUnits("F", "--figure-units"), FigureUnits::FPerEv);
    EXPECT_THROW(ParseFigureUnits("eps", "--figure-units"), Error);
    EXPECT_TRUE(ParseOnOff("on", "--figure-bands"));
    EXPECT_FALSE(ParseOnOff("OFF", "--figure-bands"));
    EXPECT_THROW(ParseOnOff("yes", "--figure-bands"), Error);

    // The extension comes from the last path part and its case does not matter, so "x.y/fig.png"
    // is PNG while "dir.svg/fig" is rejected.
    EXPECT_EQ(FigureFormatOfPath("out/a.svg"), FigureFormat::Svg);
    EXPECT_EQ(FigureFormatOfPath("A.PDF"), FigureFormat::Pdf);
    EXPECT_EQ(FigureFormatOfPath("x.y/fig.png"), FigureFormat::Png);
    for (const char* bad : {"fig.jpg", "fig", "dir.svg/fig"})
        EXPECT_THROW(FigureFormatOfPath(bad), Error) << bad;
}

}  // namespace
}  // namespace quelvant
