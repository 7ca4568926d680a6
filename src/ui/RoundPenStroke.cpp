#include "ui/RoundPenStroke.h"

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace quelvant::ui {

namespace {

// Beyond this Qt cuts an outline before filling it; such lines are left to Qt.
constexpr int kCoordinateLimit = 32000;

// One side of a segment of a 2-pixel line: the segment moved by a pixel to its left (in the
// image's coordinates), made with the QLineF operations Qt's stroker makes it with, so that the
// doubles come out the same.
QLineF offsetSide(QPointF from, QPointF to) {
    QLineF line(from, to);
    QLineF normal = line.normalVector();
    normal.setLength(1.0);
    line.translate(normal.dx(), normal.dy());
    return line;
}

// A position in the 26.6 fixed point of Qt's filled outlines.
long long toOutline(double v) {
    return qRound(v * 64);
}

void fillSpan(uchar* bits, qsizetype bytesPerLine, int y, int from, int to, QRgb colour) {
    auto* row = reinterpret_cast<QRgb*>(bits + bytesPerLine * y);
    std::fill(row + from, row + to, colour);
}

}  // namespace

// Each edge as Qt's scan converter takes it from an outline in 26.6 fixed point (rows whose
// centre lies below its upper end and not below its lower end; the position on a row in 16.16
// with half a pixel added, stepped by a truncated slope; a pixel is inside where the windings of
// the edges at or left of its column do not add up to 0). False when an edge would reach the
// image's left or right edge, where Qt first cuts it.
bool RoundPenStroke::addOutline(const double (&corners)[kCorners][2], int height, long long right) {
    long long x[kCorners];
    long long y[kCorners];
    for (int i = 0; i < kCorners; ++i) {
        x[i] = toOutline(corners[i][0]);
        y[i] = toOutline(corners[i][1]);
    }
    for (int i = 0; i < kCorners; ++i) {
        const int j = i + 1 == kCorners ? 0 : i + 1;
        // Rows whose centre lies below the upper end and not below the lower one.
        const bool down = y[i] <= y[j];
        const long long ax = down ? x[i] : x[j];
        const long long ay = down ? y[i] : y[j];
        const long long bx = down ? x[j] : x[i];
        const long long by = down ? y[j] : y[i];
        const int top = std::max(0, static_cast<int>((ay + 32) >> 6));
        const int bottom = std::min(height - 1, static_cast<int>((by - 32) >> 6));
        if (top > bottom) continue;
        const long long start = 32768 + ax * 1024;
        Edge edge{top, bottom, start, 0, down ? 1 : -1};
        if (bx != ax) {
            const double slope = static_cast<double>(bx - ax) / static_cast<double>(by - ay);
            edge.step = static_cast<long long>(slope * 65536.);
            edge.x =
                start +
                ((edge.step * (static_cast<long long>(top) * 65536 + 32768 - ay * 1024)) >> 16);
        }
        const long long last = edge.x + edge.step * (bottom - top);
        if (std::min(edge.x, last) <= 0 || std::max(edge.x, last) >= right) return false;
        edges_.push_back(edge);
    }
    return true;
}

bool RoundPenStroke::paint(QImage& image, QRgb colour, const CanvasPoint* points,
                           std::size_t count) {
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    const int width = image.width();
    const int height = image.height();
    // The round ends reach a pixel beyond each point: all of them must stay clear of the left
    // and right edges.
    for (std::size_t i = 0; i < count; ++i)
        if (points[i].x < 2 || points[i].x > width - 3 || std::abs(points[i].y) > kCoordinateLimit)
            return false;

    edges_.clear();
    outlines_.clear();
    const long long right = static_cast<long long>(width) * 65536;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const QPointF from(points[i].x, points[i].y);
        const QPointF to(points[i + 1].x, points[i + 1].y);
        const QLineF left = offsetSide(from, to);
        const QLineF back = offsetSide(to, from);
        const double corners[kCorners][2] = {{left.x1(), left.y1()}, {left.x2(), left.y2()},
                                             {to.x(), to.y()},       {back.x1(), back.y1()},
                                             {back.x2(), back.y2()}, {from.x(), from.y()}};
        outlines_.push_back(edges_.size());
        if (!addOutline(corners, height, right)) return false;
    }
    outlines_.push_back(edges_.size());

    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    colour |= 0xff000000u;
    // Each rectangle row by row: the crossings of its edges in column order, the pixels between
    // them where the windings so far do not cancel.
    for (std::size_t r = 0; r + 1 < outlines_.size(); ++r) {
        const Edge* first = edges_.data() + outlines_[r];
        const Edge* last = edges_.data() + outlines_[r + 1];
        if (first == last) continue;
        int top = height;
        int bottom = -1;
        for (const Edge* e = first; e != last; ++e) {
            top = std::min(top, e->top);
            bottom = std::max(bottom, e->bottom);
        }
        for (int y = top; y <= bottom; ++y) {
            std::array<std::pair<int, int>, kCorners> crossings;
            std::size_t n = 0;
            for (const Edge* e = first; e != last; ++e)
                if (e->top <= y && y <= e->bottom)
                    crossings[n++] = {static_cast<int>((e->x + e->step * (y - e->top)) >> 16),
                                      e->winding};
            // At most one per edge: sorted in place.
            for (std::size_t k = 1; k < n; ++k)
                for (std::size_t j = k; j > 0 && crossings[j] < crossings[j - 1]; --j)
                    std::swap(crossings[j], crossings[j - 1]);
            int winding = 0;
            for (std::size_t k = 0; k + 1 < n; ++k) {
                winding += crossings[k].second;
                if (winding != 0 && crossings[k].first < crossings[k + 1].first)
                    fillSpan(bits, bytesPerLine, y, crossings[k].first, crossings[k + 1].first,
                             colour);
            }
        }
    }
    // The four pixels around every point, which its round join or end holds.
    for (std::size_t i = 0; i < count; ++i)
        for (int y = std::max(points[i].y - 1, 0); y <= std::min(points[i].y, height - 1); ++y)
            fillSpan(bits, bytesPerLine, y, points[i].x - 1, points[i].x + 1, colour);
    return true;
}

}  // namespace quelvant::ui
