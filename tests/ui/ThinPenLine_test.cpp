#include "ui/ThinPenLine.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <functional>
#include <random>
#include <string>

namespace quelvant::ui {
namespace {

const QColor kPen(20, 140, 230);

void QtLine(QImage& image, QLine line) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kPen, 1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawLine(line);
}

int Between(std::mt19937& random, int low, int high) {
    return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
}

// Where a line's second end lies from its first: the kinds of lines the plots' thin curves are
// made of, and any line at all. Each first end lies within a few pixels of the image, or anywhere
// near it for lines `across` it.
struct Kind {
    const char* name;
    std::function<QPoint(std::mt19937&, QPoint)> end;
    bool across = false;
};

void PrintTo(const Kind& k, std::ostream* os) {
    *os << k.name;
}

class ThinPenLines : public ::testing::TestWithParam<Kind> {};

// Each line has Qt's pixels exactly, on the image and on a transparent layer, also where it runs
// off the image.
TEST_P(ThinPenLines, PaintQtsPixels) {
    std::mt19937 random(11);
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage byQt(120, 90, format);
        QImage ours(byQt.size(), format);
        constexpr int kTrials = 4000;
        for (int trial = 0; trial < kTrials; ++trial) {
            const int reach = GetParam().across ? 5000 : 3;
            const QPoint from(Between(random, -reach, 119 + reach),
                              Between(random, -reach, 89 + reach));
            const QLine line(from, GetParam().end(random, from));
            byQt.fill(Qt::transparent);
            ours.fill(Qt::transparent);
            QtLine(byQt, line);
            ASSERT_TRUE(PaintThinLine(ours, kPen.rgb(), line));
            ASSERT_TRUE(ours == byQt) << "format " << format << ", line " << line.x1() << ","
                                      << line.y1() << " to " << line.x2() << "," << line.y2();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ThinPenLines,
    ::testing::Values(
        Kind{"anywhere", [](std::mt19937& r,
                            QPoint) { return QPoint(Between(r, -3, 122), Between(r, -3, 92)); }},
        Kind{"short", [](std::mt19937& r,
                         QPoint p) { return p + QPoint(Between(r, -3, 3), Between(r, -3, 3)); }},
        Kind{"steep", [](std::mt19937& r,
                         QPoint p) { return p + QPoint(Between(r, -2, 2), Between(r, -60, 60)); }},
        // Far off the image, as a tall band's peak or a wide plot's ends are.
        Kind{"far_off",
             [](std::mt19937& r, QPoint p) {
                 return p + QPoint(Between(r, -3000, 3000), Between(r, -9000, 9000));
             }},
        Kind{"across",
             [](std::mt19937& r, QPoint) {
                 return QPoint(Between(r, -5000, 5000), Between(r, -5000, 5000));
             },
             true},
        Kind{"diagonal",
             [](std::mt19937& r, QPoint p) {
                 const int d = Between(r, -40, 40);
                 return p + QPoint(d, r() % 2 == 0 ? d : -d);
             }}),
    [](const auto& info) { return std::string(info.param.name); });

// Where it does not apply it paints nothing and says so.
TEST(ThinPenLine, LeavesToQtWhatItCannotPaint) {
    QImage paletted(40, 30, QImage::Format_Indexed8);
    paletted.fill(0);
    const QImage before = paletted;
    EXPECT_FALSE(PaintThinLine(paletted, kPen.rgb(), QLine(5, 5, 20, 8)));
    EXPECT_TRUE(paletted == before);
}

}  // namespace
}  // namespace quelvant::ui
