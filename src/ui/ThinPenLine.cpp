#include "ui/ThinPenLine.h"

#include <QImage>
#include <cstdlib>
#include <utility>

#include "ui/StraightPixels.h"

namespace quelvant::ui {

namespace {

// Cuts a line to min <= a <= max along one axis (a), moving the other coordinate (b) with it, in
// the floating-point steps of Qt's line stroker. False when nothing is left.
bool cutAxis(double& a1, double& b1, double& a2, double& b2, double min, double max) {
    if (a1 < min) {
        if (a2 <= min) return false;
        b1 += (b2 - b1) / (a2 - a1) * (min - a1);
        a1 = min;
    } else if (a1 > max) {
        if (a2 >= max) return false;
        b1 += (b2 - b1) / (a2 - a1) * (max - a1);
        a1 = max;
    }
    if (a2 < min) {
        b2 += (b2 - b1) / (a2 - a1) * (min - a2);
        a2 = min;
    } else if (a2 > max) {
        b2 += (b2 - b1) / (a2 - a1) * (max - a2);
        a2 = max;
    }
    return true;
}

// The part of a line Qt keeps: cut first across and then down to the image widened by one pixel
// to the top and left and two to the bottom and right. False when nothing is left.
bool cut(double& x1, double& y1, double& x2, double& y2, int width, int height) {
    return cutAxis(x1, y1, x2, y2, -1, width + 1) && cutAxis(y1, x1, y2, x2, -1, height + 1);
}

// Steps from (major1, minor1) towards (major2, minor2), in 26.6 fixed point, along the major
// axis; `put(major, minor)` paints one pixel.
template <typename Put>
void step(int major1, int minor1, int major2, int minor2, Put put) {
    if (major1 > major2) {
        std::swap(major1, major2);
        std::swap(minor1, minor2);
    }
    // The slope in 16.16, truncated towards zero.
    const long long slope =
        static_cast<long long>(minor2 - minor1) * 65536 / static_cast<long long>(major2 - major1);
    long long minor = static_cast<long long>(minor1) * 1024;
    const int first = (major1 + 32) >> 6;
    const int last = (major2 + 32) >> 6;
    if (first == last) return;
    // From the line's position at the first pixel centre, rounded half a step on where the
    // slope is positive.
    minor += (static_cast<long long>(first * 64 + (slope > 0 ? 32 : 0) - major1) * slope) >> 6;
    for (int major = first; major < last; ++major, minor += slope)
        put(major, static_cast<int>(minor >> 16));
}

}  // namespace

bool PaintThinLine(QImage& image, QRgb colour, QLine line) {
    if (!PaintsStraightInto(image)) return false;
    const int width = image.width();
    const int height = image.height();
    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    colour |= 0xff000000u;
    const auto put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            reinterpret_cast<QRgb*>(bits + bytesPerLine * y)[x] = colour;
    };
    if (line.p1() == line.p2()) {
        put(line.x1(), line.y1());
        return true;
    }
    double rx1 = line.x1();
    double ry1 = line.y1();
    double rx2 = line.x2();
    double ry2 = line.y2();
    if (!cut(rx1, ry1, rx2, ry2, width, height)) return true;
    // 26.6 fixed point, truncated.
    const int x1 = static_cast<int>(rx1 * 64.);
    const int y1 = static_cast<int>(ry1 * 64.);
    const int x2 = static_cast<int>(rx2 * 64.);
    const int y2 = static_cast<int>(ry2 * 64.);
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    if (dx < dy)
        step(y1, x1, y2, x2, [&](int y, int x) { put(x, y); });
    else if (dx > 0)
        step(x1, y1, x2, y2, put);
    return true;
}

}  // namespace quelvant::ui
