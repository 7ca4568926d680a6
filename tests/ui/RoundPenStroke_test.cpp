#include "ui/RoundPenStroke.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace quelvant::ui {
namespace {

const QColor kPen(200, 10, 30);

void QtPolyline(QImage& image, const std::vector<CanvasPoint>& points) {
    std::vector<QPoint> corners;
    for (const CanvasPoint& p : points) corners.emplace_back(p.x, p.y);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kPen, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(corners.data(), static_cast<int>(corners.size()));
}

std::string Shown(const std::vector<CanvasPoint>& points) {
    std::string text;
    for (const CanvasPoint& p : points)
        text += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    return text;
}

// How the next point follows from the last: the kinds of curves the plots hand over, and worse.
struct Walk {
    const char* name;
    std::function<CanvasPoint(std::mt19937&, CanvasPoint)> next;
};

void PrintTo(const Walk& w, std::ostream* os) {
    *os << w.name;
}

int Between(std::mt19937& random, int low, int high) {
    return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
}

class RoundPenCurves : public ::testing::TestWithParam<Walk> {};

// Every curve the shortcut paints has Qt's pixels exactly, in a picture of 120 x 90 whose
// curves run beyond its top and bottom; curves near its left or right edge are left to Qt.
TEST_P(RoundPenCurves, PaintQtsPixels) {
    std::mt19937 random(7);
    RoundPenStroke stroke;
    QImage byQt(120, 90, QImage::Format_RGB32);
    QImage ours(byQt.size(), QImage::Format_RGB32);
    int painted = 0;
    constexpr int kTrials = 3000;
    for (int trial = 0; trial < kTrials; ++trial) {
        std::vector<CanvasPoint> points;
        CanvasPoint p{Between(random, 2, 117), Between(random, -20, 110)};
        const int count = Between(random, 2, 16);
        while (static_cast<int>(points.size()) < count) {
            if (points.empty() || points.back().x != p.x || points.back().y != p.y)
                points.push_back(p);
            p = GetParam().next(random, p);
        }
        byQt.fill(Qt::white);
        ours.fill(Qt::white);
        QtPolyline(byQt, points);
        if (!stroke.paint(ours, kPen.rgb(), points.data(), points.size())) {
            ASSERT_EQ(ours.pixel(0, 0), qRgb(255, 255, 255)) << "painted before giving up";
            continue;
        }
        ++painted;
        ASSERT_TRUE(ours == byQt) << "trial " << trial << ", points" << Shown(points);
    }
    EXPECT_GT(painted, kTrials / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, RoundPenCurves,
    ::testing::Values(
        Walk{"anywhere",
             [](std::mt19937& r, CanvasPoint) {
                 return CanvasPoint{Between(r, 0, 119), Between(r, -30, 119)};
             }},
        Walk{"small_steps",
             [](std::mt19937& r, CanvasPoint p) {
                 return CanvasPoint{std::clamp(p.x + Between(r, -3, 3), 2, 117),
                                    p.y + Between(r, -3, 3)};
             }},
        // Along one row or column, turning back on itself now and then.
        Walk{"across_and_down",
             [](std::mt19937& r, CanvasPoint p) {
                 if (r() % 2 == 0)
                     return CanvasPoint{std::clamp(p.x + Between(r, -2, 2), 2, 117), p.y};
                 return CanvasPoint{p.x, p.y + Between(r, -2, 2)};
             }},
        // A band's flanks: a column or two on, steep.
        Walk{"steep_columns",
             [](std::mt19937& r, CanvasPoint p) {
                 return CanvasPoint{std::min(p.x + Between(r, 0, 2), 117),
                                    p.y + Between(r, -200, 200)};
             }}),
    [](const auto& info) { return std::string(info.param.name); });

// Segments longer than a plot's usual steps (over 1024 pixels) are painted on their own, also
// with Qt's pixels, among short ones.
TEST(RoundPenStroke, LongSegmentsPaintQtsPixels) {
    RoundPenStroke stroke;
    const std::vector<std::vector<CanvasPoint>> curves{
        {{5, -300}, {9, 1900}},
        {{30, 1700}, {31, 1699}, {33, 10}, {40, 12}, {47, 1800}},
        {{3, 100}, {56, 1400}, {20, 1420}, {21, -5}},
    };
    for (const auto& points : curves) {
        QImage byQt(60, 2000, QImage::Format_RGB32);
        byQt.fill(Qt::white);
        QImage ours = byQt.copy();
        QtPolyline(byQt, points);
        ASSERT_TRUE(stroke.paint(ours, kPen.rgb(), points.data(), points.size())) << Shown(points);
        EXPECT_TRUE(ours == byQt) << Shown(points);
    }
}

// Where the shortcut does not apply it paints nothing and says so.
TEST(RoundPenStroke, LeavesToQtWhatItCannotPaintAsQtDoes) {
    RoundPenStroke stroke;
    const std::vector<CanvasPoint> nearLeft{{1, 5}, {20, 8}};
    const std::vector<CanvasPoint> nearRight{{5, 5}, {38, 8}};
    const std::vector<CanvasPoint> farOff{{5, 5}, {20, 40000}};
    const std::vector<CanvasPoint> inside{{5, 5}, {20, 8}};
    for (const auto* points : {&nearLeft, &nearRight, &farOff}) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QImage before = image;
        EXPECT_FALSE(stroke.paint(image, kPen.rgb(), points->data(), points->size()))
            << Shown(*points);
        EXPECT_TRUE(image == before);
    }
    QImage paletted(40, 30, QImage::Format_Indexed8);
    EXPECT_FALSE(stroke.paint(paletted, kPen.rgb(), inside.data(), inside.size()));
    QImage layer(40, 30, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    ASSERT_TRUE(stroke.paint(layer, kPen.rgb(), inside.data(), inside.size()));
    EXPECT_EQ(layer.pixel(5, 5), kPen.rgb());
}

}  // namespace
}  // namespace quelvant::ui
