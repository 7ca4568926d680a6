/*
 * These tests check ReducePath, which thins a polyline to an ordered subset of its points that
 * stays within a tolerance of the original. distanceToSegment measures how far a point lies from a
 * segment. worstMiss finds each kept point in the original and measures every original point
 * between two kept points against the segment joining them. A table of shapes bounds how many
 * points each reduction may keep.
 */
#include "spectrum/PathReduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace quelvant {
namespace {

// Coordinate units: the 0.5 zigzag lies above this tolerance and the 0.01 sine below it.
constexpr double kTolerance = 0.03;

double distanceToSegment(FigurePoint p, FigurePoint a, FigurePoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // t is the projection onto the segment, clamped to 0..1 so the nearest point is never on its
    // extension; a zero-length segment measures from a. Example: p=(1,1), a=(0,0), b=(2,0) gives
    // t=0.5 and distance 1.
    const double t =
        length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// How far the reduced path passes from point i of the original: from the segment that replaced
// the stretch of the original the point lies in.
double worstMiss(const std::vector<FigurePoint>& all, const std::vector<FigurePoint>& reduced) {
    double worst = 0;
    std::size_t at = 0;  // index in `all` of reduced[r]
    for (std::size_t r = 0; r + 1 < reduced.size(); ++r) {
        std::size_t next = at + 1;
        while (all[next].x != reduced[r + 1].x || all[next].y != reduced[r + 1].y) ++next;
        // Both ends of each stretch are measured as well.
        for (std::size_t i = at; i <= next; ++i)
            worst = std::max(worst, distanceToSegment(all[i], reduced[r], reduced[r + 1]));
        at = next;
    }
    return worst;
}

std::vector<FigurePoint> sampled(int n, double (*y)(double)) {
    std::vector<FigurePoint> points;
    for (int i = 0; i < n; ++i) {
        // x runs evenly from 0 to 400 inclusive.
        const double x = 400.0 * i / (n - 1);
        points.push_back({x, y(x)});
    }
    return points;
}

struct Shape {
    const char* name;
    std::vector<FigurePoint> points;
    std::size_t mostKept;   // the reduction keeps at most this many points
    std::size_t leastKept;  // and at least this many
};

TEST(ReducePath, KeepsEveryPointWithinTheToleranceAndDropsWhatAddsNothing) {
    const std::vector<Shape> shapes = {
        {"flat run", sampled(10000, [](double) { return 200.0; }), 2, 2},
        {"steps below the tolerance",
         sampled(10000, [](double x) { return 200 + 0.01 * std::sin(x * 37); }), 2, 2},
        {"band over a flat baseline",
         sampled(10000, [](double x) { return 200 - 150 * std::exp(-std::pow((x - 120) / 8, 2)); }),
         200, 10},
        {"zigzag above the tolerance",
         {{0, 0}, {1, 0.5}, {2, 0}, {3, 0.5}, {4, 0}, {5, 0.5}},
         6,
         6},
        {"turning back on itself", {{0, 0}, {10, 0}, {20, 0}, {5, 0}, {0, 0}}, 3, 3},
        {"repeated points", {{1, 1}, {1, 1}, {1, 1}}, 2, 2},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const std::vector<FigurePoint> reduced = ReducePath(shape.points, kTolerance);
        ASSERT_GE(reduced.size(), 2u);
        EXPECT_LE(reduced.size(), shape.mostKept);
        EXPECT_GE(reduced.size(), shape.leastKept);
        EXPECT_EQ(reduced.front().x, shape.points.front().x);
        EXPECT_EQ(reduced.back().x, shape.points.back().x);
        EXPECT_EQ(reduced.back().y, shape.points.back().y);
        // The 1e-9 relative slack absorbs rounding in the distance computation.
        EXPECT_LE(worstMiss(shape.points, reduced), kTolerance * (1 + 1e-9));
    }
}

TEST(ReducePath, KeepsEveryPointWithoutATolerance) {
    const std::vector<FigurePoint> flat = sampled(50, [](double) { return 1.0; });
    // With tolerance 0 even collinear points are kept, while an empty path gives an empty result
    // rather than two points.
    EXPECT_EQ(ReducePath(flat, 0).size(), flat.size());
    EXPECT_EQ(ReducePath({{0, 0}, {1, 0}}, kTolerance).size(), 2u);
    EXPECT_TRUE(ReducePath({}, kTolerance).empty());
}

}  // namespace
}  // namespace quelvant
