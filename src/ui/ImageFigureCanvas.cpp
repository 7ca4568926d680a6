#include "ui/ImageFigureCanvas.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quelvant::ui {

namespace {

// The rasteriser takes outlines in 1/64 pixel, rounded half up.
constexpr long kSub = 64;

long fixed(double v) {
    return static_cast<long>(std::floor(v * kSub + 0.5));
}

long floorDiv(long v, long d) {
    return v >= 0 ? v / d : -((-v + d - 1) / d);
}

// How much of [from, to) lies in pixel p, in 1/64 pixel.
long overlap(long from, long to, long p) {
    return std::max(0L, std::min(to, (p + 1) * kSub) - std::max(from, p * kSub));
}

// x * a / 255 for each byte of x, rounded as the raster engine's blending rounds.
std::uint32_t byteMul(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

// The solid colour over a pixel with the coverage (0 to 255) of its part of the bar.
void blend(std::uint32_t& pixel, std::uint32_t colour, std::uint32_t coverage) {
    if (coverage == 255) {
        pixel = colour;
        return;
    }
    const std::uint32_t part = byteMul(colour, coverage);
    pixel = part + byteMul(pixel, 255 - (part >> 24));
}

// The device pixels a rectangular clip of fractional edges keeps: those the raster engine keeps,
// its edges rounded to whole pixels.
QRect clipPixels(const QPainter& painter, const QImage& image) {
    const QRect all = image.rect();
    if (!painter.hasClipping()) return all;
    const QRectF r = painter.clipBoundingRect();
    if (r.isEmpty()) return QRect();
    const int left = static_cast<int>(std::floor(r.left() + 0.5));
    const int top = static_cast<int>(std::floor(r.top() + 0.5));
    const int right = static_cast<int>(std::floor(r.right() + 0.5));
    const int bottom = static_cast<int>(std::floor(r.bottom() + 0.5));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(all);
}

// The rectangle [left, right) x [top, bottom) (1/64 pixel) within the clip, each pixel covered in
// proportion to its area inside, as the rasteriser's coverage rounds it.
void paintRectangle(QImage& image, const QRect& clip, std::uint32_t colour, long left, long right,
                    long top, long bottom) {
    const long x0 = std::max<long>(floorDiv(left, kSub), clip.left());
    const long x1 = std::min<long>(floorDiv(right - 1, kSub), clip.right());
    const long y0 = std::max<long>(floorDiv(top, kSub), clip.top());
    const long y1 = std::min<long>(floorDiv(bottom - 1, kSub), clip.bottom());
    for (long y = y0; y <= y1; ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(static_cast<int>(y)));
        const long cy = overlap(top, bottom, y);
        for (long x = x0; x <= x1; ++x) {
            const long area = overlap(left, right, x) * cy;
            const auto coverage = static_cast<std::uint32_t>(
                area >= kSub * kSub ? 255 : (area * 256 + kSub * kSub - 1) / (kSub * kSub));
            if (coverage > 0) blend(line[x], colour, coverage);
        }
    }
}

}  // namespace

ImageFigureCanvas::ImageFigureCanvas(QPainter& painter, QImage& image, double widthPt,
                                     double heightPt, double dotsPerInch, double pathTolerancePt)
    : QtFigureCanvas(painter, widthPt, heightPt, dotsPerInch, pathTolerancePt), image_(image) {}

void ImageFigureCanvas::bars(const std::vector<CanvasBar>& bars, double widthPt) {
    // On opaque pixels these three formats hold the same numbers, and the raster engine blends
    // them alike.
    const QImage::Format format = image_.format();
    if (format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied &&
        format != QImage::Format_RGB32) {
        QtFigureCanvas::bars(bars, widthPt);
        return;
    }
    const QRect clip = clipPixels(painter(), image_);
    const double half = widthPt * devicePerPt() / 2;
    for (const CanvasBar& bar : bars) {
        const double x = bar.x * devicePerPt();
        const double from = bar.from * devicePerPt();
        const double to = bar.to * devicePerPt();
        if (!std::isfinite(x) || !std::isfinite(from) || !std::isfinite(to)) continue;
        const std::uint32_t colour = 0xff000000u | (std::uint32_t{bar.BarColour.r} << 16) |
                                     (std::uint32_t{bar.BarColour.g} << 8) | bar.BarColour.b;
        paintRectangle(image_, clip, colour, fixed(x - half), fixed(x + half),
                       fixed(std::min(from, to)), fixed(std::max(from, to)));
    }
    // What follows is drawn with the pen the bars leave, as after painting them one by one.
    if (!bars.empty()) setPen(bars.back().BarColour, widthPt);
}

}  // namespace quelvant::ui
