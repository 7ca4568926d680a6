/*
 * Tests WriteFigure and FigureBytes on the written SVG, PDF and PNG files. Each figure size is
 * tried on an energy and a wavelength figure from the sample data. The files are checked by
 * opening them again: the SVG in Qt's renderer, the PDF through the pdfinfo, pdftotext and
 * pdffonts commands, and the PNG as a QImage. A canvas that checks each text's box against the
 * page and a comparison of PNGs with and without a measured spectrum cover layout and overlay.
 */
#include "ui/FigureWriter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>

#include "common/Error.h"
#include "spectrum/ExperimentOverlay.h"
#include "spectrum/MeasuredEnergy.h"
#include "support/FileBytes.h"
#include "support/SampleFigures.h"
#include "support/TempFolder.h"
#include "support/Texts.h"
#include "ui/QtFigureCanvas.h"

namespace quelvant::ui {
namespace {

// What a command prints on its standard output.
std::string Output(const std::string& command) {
    std::string out;
    // The unique_ptr closes the pipe with pclose; if popen fails the result is an empty string, so
    // a missing tool makes the later regex searches fail rather than crash.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
    return out;
}

struct SizeCase {
    double widthCm, heightCm;
    bool energy;
};

// Each parameter gives one figure size and whether the energy or the wavelength figure is drawn;
// dir is a fresh temporary folder for each test.
class WrittenFigure : public ::testing::TestWithParam<SizeCase> {
  protected:
    Figure figure() const {
        FigureOptions o;
        o.WidthCm = GetParam().widthCm;
        o.HeightCm = GetParam().heightCm;
        return GetParam().energy ? test::EnergyFigure(o) : test::WavelengthFigure(o);
    }
    std::string xTitle() const {
        return GetParam().energy ? "Photon energy (eV)" : "Wavelength (nm)";
    }
    test::TempFolder dir;
};

TEST_P(WrittenFigure, SvgOpensInQtsRendererAtItsSizeWithTextsAsText) {
    const std::string path = dir / "figure.svg";
    WriteFigure(figure(), path);
    QSvgRenderer renderer(QString::fromStdString(path));
    ASSERT_TRUE(renderer.isValid());
    const QRectF box = renderer.viewBoxF();
    // Only the ratio of the view box is checked, since its units need not be centimetres; the
    // width attribute below carries the absolute size in millimetres.
    EXPECT_NEAR(box.width() / box.height(), GetParam().widthCm / GetParam().heightCm, 1e-3);
    const std::string svg = test::ReadBytes(path);
    const std::regex width("width=\"([0-9.]+)mm\"");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(svg, m, width));
    EXPECT_NEAR(std::stod(m[1]), GetParam().widthCm * 10, 1e-9);
    EXPECT_TRUE(test::Contains(svg, ">" + xTitle() + "<")) << "the x title is not a text element";
    EXPECT_TRUE(test::Contains(svg, ">Oscillator strength f<"));
    EXPECT_TRUE(test::Contains(svg, "Liberation Sans"));
}

TEST_P(WrittenFigure, PdfHasThePageSizeAndItsTextsCanBeExtracted) {
    const std::string path = dir / "figure.pdf";
    WriteFigure(figure(), path);
    const std::string info = Output("pdfinfo '" + path + "' 2>&1");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(info, m, std::regex("Page size: +([0-9.]+) x ([0-9.]+) pts")))
        << info;
    // pdfinfo reports the page in points; half a point of tolerance covers its rounding of the
    // printed size.
    EXPECT_NEAR(std::stod(m[1]), GetParam().widthCm * kPointsPerCm, 0.5);
    EXPECT_NEAR(std::stod(m[2]), GetParam().heightCm * kPointsPerCm, 0.5);
    EXPECT_TRUE(test::Contains(info, "Pages:           1")) << info;
    const std::string text = Output("pdftotext '" + path + "' - 2>&1");
    EXPECT_TRUE(test::Contains(text, xTitle())) << text;
    EXPECT_TRUE(test::Contains(text, "Oscillator strength f")) << text;
    const std::string fonts = Output("pdffonts '" + path + "' 2>&1");
    EXPECT_TRUE(test::Contains(fonts, "LiberationSans")) << fonts;
}

TEST_P(WrittenFigure, PngIs300DpiAtTheFigureSizeWithABlankEdge) {
    const std::string path = dir / "figure.png";
    WriteFigure(figure(), path);
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(path)));
    // 300 dpi over the width in inches, rounded: 8 cm gives 8 / 2.54 * 300 = 944.88, so 945
    // pixels.
    EXPECT_EQ(image.width(), std::lround(GetParam().widthCm / 2.54 * 300));
    EXPECT_EQ(image.height(), std::lround(GetParam().heightCm / 2.54 * 300));
    // Qt stores resolution per metre; multiplying by 0.0254 turns it back into dots per inch.
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 300, 0.01);
    EXPECT_NEAR(image.dotsPerMeterY() * 0.0254, 300, 0.01);
    // Nothing reaches the outermost pixels (everything keeps inside its margin), but the figure
    // is not blank.
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool white = image.pixel(x, y) == qRgb(255, 255, 255);
            // A three-pixel frame around the image must stay pure white.
            if (x < 3 || y < 3 || x >= image.width() - 3 || y >= image.height() - 3) {
                ASSERT_TRUE(white) << x << "," << y;
            }
            inked += !white;
        }
    EXPECT_GT(inked, 1000);
}

// The layout measured with the real font: every text's box is on the page.
TEST_P(WrittenFigure, WithTheRealFontEveryTextFitsOnThePage) {
    // Replaces drawing of texts with a check that the text's box, centred on (cx, cy), lies on the
    // page; for a text that is not upright, its width runs vertically and its height horizontally,
    // so the half extents swap.
    struct Boxes : QtFigureCanvas {
        using QtFigureCanvas::QtFigureCanvas;
        void text(double cx, double cy, const FigureText& t, bool upright) override {
            const double along = textWidth(t) / 2;
            const double across = textHeight() / 2;
            const double hw = upright ? along : across;
            const double hh = upright ? across : along;
            ok = ok && cx - hw >= 0 && cx + hw <= width() && cy - hh >= 0 && cy + hh <= height();
            ++count;
        }
        bool ok = true;
        int count = 0;
    };
    const Figure f = figure();
    QImage image(10, 10, QImage::Format_ARGB32);
    // 11811 dots per metre is 300 dpi, so the painter measures the font at the resolution of the
    // PNG.
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    QPainter painter(&image);
    Boxes canvas(painter, f.WidthCm * kPointsPerCm, f.HeightCm * kPointsPerCm, 300);
    PaintFigure(canvas, f);
    EXPECT_TRUE(canvas.ok);
    // More than nine texts must have been measured, so the check does not pass on a figure that
    // drew hardly any.
    EXPECT_GT(canvas.count, 9);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WrittenFigure,
                         ::testing::Values(SizeCase{8, 5, true}, SizeCase{16, 10, false},
                                           SizeCase{30, 20, true}, SizeCase{8, 20, false}));

TEST(WriteFigure, UnknownExtensionsAndUnwritableFilesAreErrorsNamingTheFile) {
    test::TempFolder dir;
    const Figure f = test::EnergyFigure({});
    // One name has an extension that is not a figure format and one lies in a folder that does not
    // exist; both must throw an Error whose message contains the full path.
    for (const std::string& path :
         {(dir / "figure.jpg").string(), (dir / "missing" / "figure.svg").string()}) {
        try {
            WriteFigure(f, path);
            ADD_FAILURE() << path;
        } catch (const Error& e) {
            EXPECT_TRUE(test::Contains(e.what(), path)) << e.what();
        }
    }
}

// A measured spectrum given to the figure is painted over it dashed, in its own colour, and a
// legend names it in the top right corner: between 3 and 6 eV the PNG gains pixels of that
// colour, and outside that span of columns nothing changes but the legend.
TEST(WriteFigure, ExperimentIsADashedLineOfItsOwnColourWithALegend) {
    SpectrumSamples samples = test::ThreeStatesEnergySamples();
    const FigureView view{6.5, 2.5, 0, 3.5};
    QImage without;
    ASSERT_TRUE(without.loadFromData(
        FigureBytes(DescribeEnergyFigure(samples, view, {}), FigureFormat::Png)));

    MeasuredSpectrum m;
    for (double e = 3.0; e <= 6.0; e += 0.05) {
        m.x.push_back(e);
        m.y.push_back(std::exp(-(e - 4.7) * (e - 4.7) / 0.3));
    }
    m.intensity = m.y;
    SetPhotonEnergies(m, MeasuredXUnit::ElectronVolt);
    AddExperiment(samples, m);
    QImage with;
    ASSERT_TRUE(
        with.loadFromData(FigureBytes(DescribeEnergyFigure(samples, view, {}), FigureFormat::Png)));
    ASSERT_EQ(with.size(), without.size());

    const QRgb own =
        qRgb(kExperimentLineColour.r, kExperimentLineColour.g, kExperimentLineColour.b);
    const int legendBottom = with.height() / 6;
    // The column bounds start inverted, so with no change outside the legend they stay at the
    // width and at -1; the ownColour count then fails the test.
    int ownColour = 0, legendChanges = 0, changedColumnsLow = with.width(), changedColumnsHigh = -1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y)) continue;
            // Changes in the top sixth of the right half count as the legend and are kept out of
            // the column span.
            if (y < legendBottom && x > with.width() / 2) {
                ++legendChanges;
                continue;
            }
            changedColumnsLow = std::min(changedColumnsLow, x);
            changedColumnsHigh = std::max(changedColumnsHigh, x);
            ownColour += with.pixel(x, y) == own;
        }
    EXPECT_GT(ownColour, 300);
    EXPECT_GT(legendChanges, 300);
    // The x axis runs from 6.5 eV on the left to 2.5 eV; 6 and 3 eV lie 1/8 and 7/8 along it, so
    // the changes keep well inside the middle of the page.
    EXPECT_GT(changedColumnsLow, with.width() / 10);
    EXPECT_LT(changedColumnsHigh, with.width() * 9 / 10);
}

}  // namespace
}  // namespace quelvant::ui
