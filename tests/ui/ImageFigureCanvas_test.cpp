// The window's figure canvas writes its bars into the picture itself: the pixels must be those the
// raster engine paints for the same bars drawn one by one as lines.

#include "ui/ImageFigureCanvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <string>
#include <vector>

#include "spectrum/Colour.h"
#include "ui/QtFigureCanvas.h"

namespace quelvant::test {
namespace {

using ui::ImageFigureCanvas;
using ui::QtFigureCanvas;

constexpr int kDpi = 96;
constexpr double kWidthPt = 120;
constexpr double kHeightPt = 150;

struct BarsCase {
    std::string name;
    std::vector<CanvasBar> bars;
    double widthPt = 1.5;
    bool clip = false;  // to a rectangle of fractional edges that cuts some bars
};

// The bars painted over a grey backdrop (so that blending shows) by the canvas that `batched`
// chooses.
QImage Painted(const BarsCase& c, bool batched) {
    QImage image(kWidthPt * kDpi / 72, kHeightPt * kDpi / 72, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(200, 190, 180));
    QPainter painter(&image);
    auto paint = [&](QtFigureCanvas& canvas) {
        if (c.clip) canvas.clipTo(10.3, 20.6, 70.45, 90.2);
        canvas.bars(c.bars, c.widthPt);
        // A line after the bars takes the last bar's pen, as before.
        canvas.polyline({{5, 140}, {110, 141}});
        canvas.noClip();
    };
    if (batched) {
        ImageFigureCanvas canvas(painter, image, kWidthPt, kHeightPt, kDpi);
        paint(canvas);
    } else {
        QtFigureCanvas canvas(painter, kWidthPt, kHeightPt, kDpi);
        paint(canvas);
    }
    painter.end();
    return image;
}

std::vector<CanvasBar> Comb(int count, double x0, double step, double top, double bottom) {
    std::vector<CanvasBar> bars;
    for (int i = 0; i < count; ++i)
        bars.push_back({StateColour(i), x0 + i * step, i % 2 ? top : bottom, (top + bottom) / 2});
    return bars;
}

// Bars strewn over the page at positions that fall on every fraction of a pixel.
std::vector<CanvasBar> Strewn(int count) {
    std::vector<CanvasBar> bars;
    for (int i = 0; i < count; ++i)
        bars.push_back({StateColour(i), std::fmod(i * 7.3137, kWidthPt),
                        std::fmod(i * 13.719, kHeightPt), std::fmod(i * 5.0311 + 40, kHeightPt)});
    return bars;
}

class BatchedBars : public ::testing::TestWithParam<BarsCase> {};

TEST_P(BatchedBars, PaintTheSamePixelsAsLinesOneByOne) {
    const QImage lines = Painted(GetParam(), false);
    const QImage batched = Painted(GetParam(), true);
    int differing = 0;
    std::string first;
    for (int y = 0; y < lines.height(); ++y)
        for (int x = 0; x < lines.width(); ++x)
            if (lines.pixel(x, y) != batched.pixel(x, y)) {
                if (differing++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y) + ": " +
                            QColor(lines.pixel(x, y)).name().toStdString() + " vs " +
                            QColor(batched.pixel(x, y)).name().toStdString();
            }
    EXPECT_EQ(differing, 0) << "first at " << first;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchedBars,
    ::testing::Values(
        BarsCase{"WholePoints", {{{255, 0, 0}, 20, 10, 100}, {{0, 0, 128}, 40, 100, 30}}},
        BarsCase{"FractionalEdges",
                 {{{0, 128, 0}, 20.13, 10.37, 100.71}, {{128, 0, 128}, 33.333, 77.7, 12.01}}},
        // Taller than the rows the raster engine fills on one thread.
        BarsCase{"TallOverlappingCrowd", Comb(60, 6.1, 1.73, 3.2, 146.9)},
        BarsCase{"ShortAndEmpty",
                 {{{0, 0, 255}, 50.2, 70.1, 70.4},
                  {{255, 0, 255}, 60.7, 80, 80},
                  {{0, 255, 255}, 70.5, 90.02, 90.05}}},
        BarsCase{"Clipped", Comb(40, 2.7, 2.9, 5.5, 144.3), 1.5, true},
        BarsCase{"WideBars", Comb(12, 8.4, 9.1, 20.25, 130.6), 4.3},
        BarsCase{"Strewn", Strewn(400)}, BarsCase{"StrewnClipped", Strewn(400), 1.5, true}),
    [](const ::testing::TestParamInfo<BarsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quelvant::test
