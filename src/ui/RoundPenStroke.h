#pragma once

#include <QPointF>
#include <QRgb>
#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "spectrum/Canvas.h"

class QImage;

namespace quelvant::ui {

// The pixels Qt's raster engine paints for a polyline drawn without antialiasing by a 2-pixel pen
// with round caps and round joins, painted without Qt's stroker.
//
// Qt strokes such a line into one outline (each segment offset by a pixel to either side, a
// round arc at every joint and end) and fills it by the nonzero rule. Every arc lies within a
// pixel of its point, which is an integer position, so the only pixel centres it may hold are
// the four around that point, and those lie within the segments or the arc in any case. So the
// outline paints the pixels of its segments' offset rectangles, each filled on its own, and the
// four pixels around every point. The rectangles are made with Qt's own line arithmetic and
// filled by the fixed-point rules of Qt's scan converter, so that their edges fall on the same
// pixels; stroking the arcs (most of the cost of such a curve) is left out.
//
// The points must hold no point equal to the one before and at least two. Paints with `colour`
// (made opaque) onto `image` if it is of a 32-bit RGB format; the painter open on it must have no
// clip or transform. Returns false, painting nothing, where this does not
// apply exactly: a rectangle that reaches the image's left or right edge (Qt cuts those edges
// there by rules of their own), or a point too far off the image for Qt's fixed-point outline.
// The caller then lets Qt draw the line.
class RoundPenStroke {
  public:
    bool paint(QImage& image, QRgb colour, const CanvasPoint* points, std::size_t count);

  private:
    // A segment's outline: its two offset sides, each joined to the other through the segment's
    // end point.
    static constexpr int kCorners = 6;
    using Outline = std::array<std::array<double, 2>, kCorners>;

    // An edge of a filled outline as Qt's scan converter keeps it: the pixel rows it crosses, its
    // position (16.16 fixed point, half a pixel added) on its first row and its step per row.
    struct Edge {
        int top = 0;
        int bottom = 0;
        long long x = 0;
        long long step = 0;
        int winding = 0;
    };

    // The pixels a segment's rectangle paints, as runs along rows, taken from its first point,
    // and how far its edges reach to either side (16.16, from that point's column).
    struct Span {
        int row = 0;
        int from = 0;
        int to = 0;
    };
    struct Stamp {
        std::vector<Span> spans;
        long long leftmost = 0;
        long long rightmost = 0;
    };
    struct Placed {
        const Stamp* stamp = nullptr;
        CanvasPoint at;
    };

    static Outline outlineOf(QPointF from, QPointF to);
    bool addOutline(const Outline& corners, int firstRow, int lastRow, long long left,
                    long long right);
    template <typename Fill>
    static void fillOutline(const Edge* first, const Edge* last, Fill fill);
    const Stamp& stampFor(int dx, int dy);

    // The edges of the rectangles painted one by one, and where each rectangle's begin; kept
    // between calls so that the many curves of a plot reuse their memory.
    std::vector<Edge> edges_;
    std::vector<std::size_t> outlines_;
    // The rectangles of short segments by their step: a plot's curves repeat a few hundred steps
    // thousands of times.
    std::unordered_map<int, Stamp> stamps_;
    std::vector<Placed> placed_;
};

}  // namespace quelvant::ui
