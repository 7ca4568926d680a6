#include "ui/RoundPenStroke.h"

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "ui/StraightPixels.h"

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

// The segment's two sides, each joined to the other through an end.
RoundPenStroke::Outline RoundPenStroke::outlineOf(QPointF from, QPointF to) {
    const QLineF left = offsetSide(from, to);
    const QLineF back = offsetSide(to, from);
    return {{{left.x1(), left.y1()},
             {left.x2(), left.y2()},
             {to.x(), to.y()},
             {back.x1(), back.y1()},
             {back.x2(), back.y2()},
             {from.x(), from.y()}}};
}

// Each edge as Qt's scan converter takes it from an outline in 26.6 fixed point (rows whose
// centre lies below its upper end and not below its lower end; the position on a row in 16.16
// with half a pixel added, stepped by a truncated slope; a pixel is inside where the windings of
// the edges at or left of its column do not add up to 0), keeping the rows from `firstRow` to
// `lastRow`. False when an edge would reach `left` or `right` (16.16): for Qt, the image's first
// column or its width, where it first cuts the edge.
bool RoundPenStroke::addOutline(const Outline& corners, int firstRow, int lastRow, long long left,
                                long long right) {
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
        const int top = std::max(firstRow, static_cast<int>((ay + 32) >> 6));
        const int bottom = std::min(lastRow, static_cast<int>((by - 32) >> 6));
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
        if (std::min(edge.x, last) <= left || std::max(edge.x, last) >= right) return false;
        edges_.push_back(edge);
    }
    return true;
}

// Row by row: the crossings of the edges in column order, and `fill(row, from, to)` for the
// pixels between them where the windings so far do not cancel.
template <typename Fill>
void RoundPenStroke::fillOutline(const Edge* first, const Edge* last, Fill fill) {
    if (first == last) return;
    int top = first->top;
    int bottom = first->bottom;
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
                fill(y, crossings[k].first, crossings[k + 1].first);
        }
    }
}

// The rectangle of the segment from (0, 0) by (dx, dy), rows and columns unbounded.
//
// Moved by whole pixels a rectangle paints the same pixels moved: its corners' doubles are the
// integer ends plus an offset made from the step alone, with rounding errors below 2^-31 of a
// pixel once scaled to 26.6 for coordinates within kCoordinateLimit, and for a step with
// dx^2 + dy^2 <= 2^20 each offset component, a quadratic irrational or 0 or +-1, lies at least
// 1/(512 (dx^2 + dy^2)) >= 2^-29 from every half 26.6 unit, so the rounding to 26.6 never tips;
// the scan converter's rows and positions then move with the corners.
const RoundPenStroke::Stamp& RoundPenStroke::stampFor(int dx, int dy) {
    const int key = (dx + 2048) * 4096 + (dy + 2048);
    const auto found = stamps_.find(key);
    if (found != stamps_.end()) return found->second;
    const QPointF from(0, 0);
    const QPointF to(dx, dy);
    const Outline corners = outlineOf(from, to);
    const std::size_t first = edges_.size();
    constexpr long long kFar = 1LL << 40;
    addOutline(corners, -kCoordinateLimit, kCoordinateLimit, -kFar, kFar);
    Stamp stamp;
    stamp.leftmost = kFar;
    stamp.rightmost = -kFar;
    // Built at column 0, so its edges reach left of it: the reach is kept for each place.
    for (std::size_t i = first; i < edges_.size(); ++i) {
        const Edge& e = edges_[i];
        const long long last = e.x + e.step * (e.bottom - e.top);
        stamp.leftmost = std::min({stamp.leftmost, e.x, last});
        stamp.rightmost = std::max({stamp.rightmost, e.x, last});
    }
    fillOutline(edges_.data() + first, edges_.data() + edges_.size(), [&](int row, int a, int b) {
        stamp.spans.push_back({row, a, b});
    });
    edges_.resize(first);
    return stamps_.emplace(key, std::move(stamp)).first->second;
}

bool RoundPenStroke::paint(QImage& image, QRgb colour, const CanvasPoint* points,
                           std::size_t count) {
    if (!PaintsStraightInto(image)) return false;
    const int width = image.width();
    const int height = image.height();
    // The round ends reach a pixel beyond each point: all of them must stay clear of the left
    // and right edges.
    for (std::size_t i = 0; i < count; ++i)
        if (points[i].x < 2 || points[i].x > width - 3 || std::abs(points[i].y) > kCoordinateLimit)
            return false;

    edges_.clear();
    outlines_.clear();
    placed_.clear();
    const long long right = static_cast<long long>(width) * 65536;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const int dx = points[i + 1].x - points[i].x;
        const int dy = points[i + 1].y - points[i].y;
        if (static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy <= (1 << 20)) {
            const Stamp& stamp = stampFor(dx, dy);
            const long long column = static_cast<long long>(points[i].x) * 65536;
            if (column + stamp.leftmost <= 0 || column + stamp.rightmost >= right) return false;
            placed_.push_back({&stamp, points[i]});
            continue;
        }
        const QPointF from(points[i].x, points[i].y);
        const QPointF to(points[i + 1].x, points[i + 1].y);
        const Outline corners = outlineOf(from, to);
        outlines_.push_back(edges_.size());
        if (!addOutline(corners, 0, height - 1, 0, right)) return false;
    }
    outlines_.push_back(edges_.size());

    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    colour |= 0xff000000u;
    const auto fill = [&](int y, int from, int to) {
        fillSpan(bits, bytesPerLine, y, from, to, colour);
    };
    for (const Placed& p : placed_)
        for (const Span& span : p.stamp->spans) {
            const int y = p.at.y + span.row;
            if (y >= 0 && y < height) fill(y, p.at.x + span.from, p.at.x + span.to);
        }
    for (std::size_t r = 0; r + 1 < outlines_.size(); ++r)
        fillOutline(edges_.data() + outlines_[r], edges_.data() + outlines_[r + 1], fill);
    // The four pixels around every point, which its round join or end holds.
    for (std::size_t i = 0; i < count; ++i)
        for (int y = std::max(points[i].y - 1, 0); y <= std::min(points[i].y, height - 1); ++y)
            fillSpan(bits, bytesPerLine, y, points[i].x - 1, points[i].x + 1, colour);
    return true;
}

}  // namespace quelvant::ui
