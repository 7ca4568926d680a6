#include "ui/ThinPenLine.h"

#include <QImage>
#include <cstdlib>
#include <utility>

namespace quelvant::ui {

namespace {

bool inside(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height();
}

// Steps from (major1, minor1) towards (major2, minor2) along the major axis, ends in whole
// pixels; `put(major, minor)` paints one pixel.
template <typename Put>
void step(int major1, int minor1, int major2, int minor2, Put put) {
    if (major1 > major2) {
        std::swap(major1, major2);
        std::swap(minor1, minor2);
    }
    // The slope as Qt divides it: 26.6 differences into 16.16, truncated towards zero.
    const long long slope = static_cast<long long>(minor2 - minor1) * 64 * 65536 /
                            (static_cast<long long>(major2 - major1) * 64);
    long long minor = static_cast<long long>(minor1) * 65536;
    if (slope > 0) minor += (32 * slope) >> 6;
    for (int major = major1; major < major2; ++major, minor += slope)
        put(major, static_cast<int>(minor >> 16));
}

}  // namespace

bool PaintThinLine(QImage& image, QRgb colour, QLine line) {
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (!inside(image, line.x1(), line.y1()) || !inside(image, line.x2(), line.y2())) return false;
    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    colour |= 0xff000000u;
    const auto put = [&](int x, int y) {
        reinterpret_cast<QRgb*>(bits + bytesPerLine * y)[x] = colour;
    };
    const int dx = std::abs(line.x2() - line.x1());
    const int dy = std::abs(line.y2() - line.y1());
    if (dx == 0 && dy == 0)
        put(line.x1(), line.y1());
    else if (dx < dy)
        step(line.y1(), line.x1(), line.y2(), line.x2(), [&](int y, int x) { put(x, y); });
    else
        step(line.x1(), line.y1(), line.x2(), line.y2(), put);
    return true;
}

}  // namespace quelvant::ui
