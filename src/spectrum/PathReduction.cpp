#include "spectrum/PathReduction.h"

#include <cmath>

namespace quelvant {

namespace {

double cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

// The directions from an anchor in which a line still passes within the tolerance of every
// point skipped so far: the cone between two edge directions, clockwise edge first.
struct Cone {
    double rightX, rightY, leftX, leftY;

    bool holds(double x, double y) const {
        return cross(rightX, rightY, x, y) >= 0 && cross(x, y, leftX, leftY) >= 0;
    }
};

// The cone of the directions whose line from the anchor passes within `tolerance` of a point at
// offset (x, y), distance d > tolerance: the direction to it turned either way by asin(t / d).
Cone coneAround(double x, double y, double d, double tolerance) {
    const double s = tolerance / d;
    const double c = std::sqrt(1 - s * s);
    return {x * c + y * s, -x * s + y * c, x * c - y * s, x * s + y * c};
}

}  // namespace

std::vector<FigurePoint> ReducePath(const std::vector<FigurePoint>& points, double tolerance) {
    if (!(tolerance > 0) || points.size() < 3) return points;
    std::vector<FigurePoint> kept{points.front()};
    FigurePoint anchor = points.front();
    Cone cone{};
    bool open = false;     // a cone holds: some point beyond the tolerance was skipped
    double reached = 0;    // the farthest distance from the anchor so far
    std::size_t last = 0;  // the last point the line from the anchor may end at
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double x = points[i].x - anchor.x;
        const double y = points[i].y - anchor.y;
        const double d = std::hypot(x, y);
        const bool ahead = d >= reached;
        if (ahead && d <= tolerance) {
            last = i;
            continue;
        }
        if (ahead && (!open || cone.holds(x, y))) {
            const Cone around = coneAround(x, y, d, tolerance);
            if (!open) {
                cone = around;
                open = true;
            } else {
                // The narrower edge on each side.
                if (cross(cone.rightX, cone.rightY, around.rightX, around.rightY) > 0) {
                    cone.rightX = around.rightX;
                    cone.rightY = around.rightY;
                }
                if (cross(around.leftX, around.leftY, cone.leftX, cone.leftY) > 0) {
                    cone.leftX = around.leftX;
                    cone.leftY = around.leftY;
                }
            }
            reached = d;
            last = i;
            continue;
        }
        // The line cannot reach this point: it ends at the last one it could, which anchors the
        // next, and this point is taken again from there.
        kept.push_back(points[last]);
        anchor = points[last];
        open = false;
        reached = 0;
        --i;
    }
    // Every anchor lies before the last point, which ends the path.
    kept.push_back(points.back());
    return kept;
}

}  // namespace quelvant
