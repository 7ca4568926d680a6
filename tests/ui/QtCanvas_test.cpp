#include "ui/QtCanvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <climits>
#include <random>
#include <string>
#include <vector>

namespace quelvant::ui {
namespace {

constexpr Colour kPen{128, 0, 0};
constexpr Colour kBrush{0, 0, 255};

// The image as rows of characters: '.' white, '#' pen, 'o' brush, '?' anything else (a blended
// pixel would show as '?').
std::vector<std::string> Art(QtCanvas& canvas, const QImage& image) {
    canvas.finish();
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == qRgb(255, 255, 255))
                row += '.';
            else if (p == qRgb(kPen.r, kPen.g, kPen.b))
                row += '#';
            else if (p == qRgb(kBrush.r, kBrush.g, kBrush.b))
                row += 'o';
            else
                row += '?';
        }
        rows.push_back(row);
    }
    return rows;
}

struct Fixture {
    Fixture(int w, int h) : image(w, h, QImage::Format_RGB32), canvas(image) {
        image.fill(Qt::white);
        canvas.setPenColour(kPen);
        canvas.setBrushColour(kBrush);
        canvas.setPenWidth(1);
    }
    QImage image;
    QtCanvas canvas;
};

struct Corners {
    int x1, y1, x2, y2;
};

void PrintTo(const Corners& c, std::ostream* os) {
    *os << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
}

class RectangleCorners : public ::testing::TestWithParam<Corners> {};

// Filled with the brush, outlined with the pen, the right and bottom edge left out, whichever two
// opposite corners are given.
TEST_P(RectangleCorners, FillsAndOutlinesTheHalfOpenArea) {
    Fixture f(9, 7);
    const Corners c = GetParam();
    f.canvas.rectangle(c.x1, c.y1, c.x2, c.y2);
    const std::vector<std::string> expected{
        ".........",  //
        "..#####..",  //
        "..#ooo#..",  //
        "..#ooo#..",  //
        "..#####..",  //
        ".........",  //
        ".........",
    };
    EXPECT_EQ(Art(f.canvas, f.image), expected);
}

INSTANTIATE_TEST_SUITE_P(AnyOrder, RectangleCorners,
                         ::testing::Values(Corners{2, 1, 7, 5}, Corners{7, 5, 2, 1},
                                           Corners{2, 5, 7, 1}, Corners{7, 1, 2, 5}));

TEST(QtCanvas, LineLeavesOutItsEndPixelAndBlendsNothing) {
    Fixture f(9, 7);
    f.canvas.moveTo(0, 0);
    f.canvas.lineTo(5, 0);  // the current point moves on: the next line starts on its end pixel
    f.canvas.lineTo(5, 4);
    f.canvas.moveTo(0, 2);
    f.canvas.lineTo(3, 5);
    const std::vector<std::string> expected{
        "######...",  //
        ".....#...",  //
        "#....#...",  //
        ".#...#...",  //
        "..#......",  //
        ".........",  //
        ".........",
    };
    EXPECT_EQ(Art(f.canvas, f.image), expected);
}

// The plot mapping clamps far-off values to the ends of the 32-bit range; such lines and the
// clearing rectangle must still paint exactly the pixels that lie on the picture.
TEST(QtCanvas, FarOffCoordinatesPaintOnlyWhatFallsOnThePicture) {
    Fixture f(8, 6);
    f.canvas.rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    f.canvas.moveTo(3, INT_MIN);
    f.canvas.lineTo(3, INT_MAX);
    f.canvas.moveTo(-1000000000, -1000000000);
    f.canvas.lineTo(1000000000, 1000000000);
    f.canvas.moveTo(INT_MAX, 4);
    f.canvas.lineTo(INT_MIN, 4);
    const std::vector<std::string> expected{
        "#oo#oooo",  //
        "o#o#oooo",  //
        "oo##oooo",  //
        "ooo#oooo",  //
        "########",  //
        "ooo#o#oo",
    };
    EXPECT_EQ(Art(f.canvas, f.image), expected);
}

TEST(QtCanvas, WiderPensPaintWiderLines) {
    Fixture f(9, 7);
    f.canvas.setPenWidth(3);
    f.canvas.moveTo(1, 3);
    f.canvas.lineTo(7, 3);
    const std::vector<std::string> art = Art(f.canvas, f.image);
    for (int row : {2, 3, 4}) EXPECT_EQ(art[static_cast<std::size_t>(row)].substr(2, 5), "#####");
    EXPECT_EQ(art[0], ".........");
    EXPECT_EQ(art[6], ".........");
}

struct PolylineCase {
    const char* name;
    int penWidth;
    std::vector<CanvasPoint> points;
};

void PrintTo(const PolylineCase& c, std::ostream* os) {
    *os << c.name;
}

class PolylineCurves : public ::testing::TestWithParam<PolylineCase> {};

// One call for a whole curve paints what its lines one by one paint, and leaves the current point
// at its end.
TEST_P(PolylineCurves, PaintTheSamePixelsAsTheirLines) {
    const PolylineCase& c = GetParam();
    Fixture one(40, 30);
    Fixture lines(40, 30);
    one.canvas.setPenWidth(c.penWidth);
    lines.canvas.setPenWidth(c.penWidth);
    one.canvas.polyline(c.points);
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        if (i == 0)
            lines.canvas.moveTo(c.points[i].x, c.points[i].y);
        else
            lines.canvas.lineTo(c.points[i].x, c.points[i].y);
    }
    one.canvas.lineTo(39, 0);
    lines.canvas.lineTo(39, 0);
    EXPECT_EQ(Art(one.canvas, one.image), Art(lines.canvas, lines.image));
}

const std::vector<CanvasPoint> kZigzag{{1, 28}, {3, 2},   {4, 2},   {6, 27},  {9, 27}, {9, 5},
                                       {20, 6}, {21, 25}, {21, 25}, {35, 12}, {38, 29}};

// Repeated points, straight runs across and down (some turning back on themselves), a curve that
// ends on a repeat.
const std::vector<CanvasPoint> kRuns{{2, 2},   {2, 2},   {5, 2},   {9, 2},   {7, 2},   {12, 2},
                                     {12, 9},  {12, 15}, {12, 11}, {12, 20}, {13, 21}, {14, 21},
                                     {20, 21}, {20, 21}, {25, 4},  {30, 4},  {30, 4}};

INSTANTIATE_TEST_SUITE_P(
    Pens, PolylineCurves,
    ::testing::Values(PolylineCase{"thin", 1, kZigzag}, PolylineCase{"two_pixels", 2, kZigzag},
                      PolylineCase{"one_point", 2, {{5, 5}}},
                      PolylineCase{"one_point_repeated", 2, {{5, 5}, {5, 5}, {5, 5}}},
                      PolylineCase{"thin_runs", 1, kRuns}, PolylineCase{"two_pixel_runs", 2, kRuns},
                      PolylineCase{"beyond_the_rasteriser", 1, {{2, 2}, {30, INT_MAX}, {35, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Dense curves as the plots make them: several points per column, some columns climbing and
// falling back, flat stretches, runs beyond the picture's edges, in either direction.
// Thin lines handed to the rasteriser in one call differ at some steep tips from the same lines
// drawn one by one, which this finds within a few trials.
TEST(QtCanvas, DenseCurvesPaintTheSamePixelsAsTheirLines) {
    std::mt19937 random(12);
    for (int trial = 0; trial < 120; ++trial) {
        const int width = 1 + trial % 2;
        // Every third curve mostly stays on one row, as a band does once it has died away.
        const bool calm = trial % 3 == 0;
        const int count = 20 + static_cast<int>(random() % 400);
        const int columns = 1 + static_cast<int>(random() % 50);
        const bool falling = random() % 2 == 0;
        std::vector<CanvasPoint> points;
        int y = static_cast<int>(random() % 40) - 5;
        for (int k = 0; k < count; ++k) {
            const int column = -3 + k * columns / count;
            const unsigned step = random() % (calm ? 80 : 10);
            if (step < 3)
                y += static_cast<int>(random() % 9) - 4;
            else if (step < 4)
                y = static_cast<int>(random() % 44) - 7;
            points.push_back({falling ? 50 - column : column, y});
        }
        Fixture one(48, 30);
        Fixture lines(48, 30);
        one.canvas.setPenWidth(width);
        lines.canvas.setPenWidth(width);
        one.canvas.polyline(points);
        lines.canvas.moveTo(points.front().x, points.front().y);
        for (std::size_t i = 1; i < points.size(); ++i)
            lines.canvas.lineTo(points[i].x, points[i].y);
        std::string shown;
        for (const CanvasPoint& p : points)
            shown += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        ASSERT_EQ(Art(one.canvas, one.image), Art(lines.canvas, lines.image))
            << "trial " << trial << ", pen " << width << ", points" << shown;
    }
}

// A drawing of many curves and lines in many colours, one over the other, is shared out among
// layers painted at once: the picture is the one painted stroke by stroke, pixel for pixel.
TEST(QtCanvas, ManyStrokesPaintedInLayersGiveThePictureOfOneAfterAnother) {
    std::mt19937 random(5);
    QImage shared(211, 157, QImage::Format_RGB32);
    QImage inTurn(shared.size(), QImage::Format_RGB32);
    shared.fill(Qt::white);
    inTurn.fill(Qt::white);
    QtCanvas sharedCanvas(shared);
    QtCanvas inTurnCanvas(inTurn);
    for (int stroke = 0; stroke < 600; ++stroke) {
        const Colour colour{static_cast<unsigned char>(random() % 256),
                            static_cast<unsigned char>(random() % 256),
                            static_cast<unsigned char>(random() % 256)};
        const int width = 1 + static_cast<int>(random() % 3);
        std::vector<CanvasPoint> points;
        int y = static_cast<int>(random() % 170) - 6;
        const int from = static_cast<int>(random() % 230) - 10;
        for (int k = 0; k < 400; ++k) {
            if (random() % 5 == 0) y += static_cast<int>(random() % 11) - 5;
            points.push_back({from + k / 4, y});
        }
        for (QtCanvas* canvas : {&sharedCanvas, &inTurnCanvas}) {
            canvas->setPenColour(colour);
            canvas->setPenWidth(width);
            canvas->moveTo(from, 0);
            canvas->lineTo(from + 3, y);
            canvas->polyline(points);
        }
        inTurnCanvas.finish();
    }
    sharedCanvas.finish();
    ASSERT_TRUE(shared == inTurn);
}

}  // namespace
}  // namespace quelvant::ui
