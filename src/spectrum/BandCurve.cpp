#include "spectrum/BandCurve.h"

namespace quelvant {

namespace {

// The points of grid points [first, last) that lie on `row`: the two ends, each with the repeat
// beside it when its neighbour in the run shares its column. What lies between adds no pixel
// that the line between the ends does not paint.
void appendRun(const std::vector<int>& columns, std::size_t first, std::size_t last, int row,
               std::vector<CanvasPoint>& curve) {
    if (first >= last) return;
    const std::size_t keep[4] = {
        first, first + 1 < last && columns[first + 1] == columns[first] ? first + 1 : first,
        last - 1 > first && columns[last - 2] == columns[last - 1] ? last - 2 : last - 1, last - 1};
    bool any = false;
    std::size_t previous = 0;
    for (const std::size_t k : keep) {
        if (any && k <= previous) continue;
        curve.push_back({columns[k], row});
        previous = k;
        any = true;
    }
}

}  // namespace

void BandCurve(const BandSource& bands, std::size_t state, const std::vector<int>& columns,
               const ScreenRows& rows, std::vector<CanvasPoint>& curve) {
    curve.clear();
    const std::size_t n = columns.size();
    // Outside these points the band lies on the zero row; inside, it is evaluated to find
    // exactly where it leaves it.
    const auto [spanFirst, spanLast] = PointsBeyond(bands, state, rows.ZeroRowReach());
    std::vector<double> samples(spanLast - spanFirst);
    EvaluateBand(bands, state, spanFirst, spanLast, samples.data());
    const auto loud = [&](std::size_t i) { return !rows.OnZeroRow(samples[i]); };
    std::size_t from = 0;
    while (from < samples.size() && !loud(from)) ++from;
    if (from == samples.size()) {
        appendRun(columns, 0, n, rows.ZeroRow(), curve);
        return;
    }
    std::size_t to = samples.size();
    while (!loud(to - 1)) --to;
    const std::size_t first = spanFirst + from;
    const std::size_t last = spanFirst + to;
    curve.reserve(last - first + 8);
    appendRun(columns, 0, first, rows.ZeroRow(), curve);
    for (std::size_t k = first; k < last; ++k)
        curve.push_back({columns[k], rows(samples[k - spanFirst])});
    appendRun(columns, last, n, rows.ZeroRow(), curve);
}

}  // namespace quelvant
