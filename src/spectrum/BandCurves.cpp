#include "spectrum/BandCurves.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/SplitWork.h"

namespace quelvant {

namespace {

// Far beyond how much rounding moves a computed band sample from the band's exact value: a few
// units in the last place of each operation, and of the exponential's argument (at most 745)
// times that. Values this small lie on the zero row of any plot one can draw.
constexpr double kRelativeSlack = 1e-11;
constexpr double kAbsoluteSlack = 1e-300;

// Below this many grid points a stretch of columns is not worth halving (or halving further).
constexpr std::size_t kFewestHalvedPoints = 64;

}  // namespace

BandCurves::BandCurves(const std::vector<int>& columns, const ScreenRows& rows)
    : columns_(columns), rows_(rows) {
    for (std::size_t k = 0; k < columns.size(); ++k)
        if (k == 0 || columns[k] != columns[k - 1]) columnStarts_.push_back(k);
    columnStarts_.push_back(columns.size());
}

// The points of grid points [first, last), all on `row`: the two ends, each with the repeat beside
// it when its neighbour in the run shares its column. What lies between adds no pixel that the
// line between the ends does not paint.
void BandCurves::appendRun(std::size_t first, std::size_t last, int row,
                           std::vector<CanvasPoint>& curve) const {
    if (first >= last) return;
    const std::size_t keep[4] = {
        first, first + 1 < last && columns_[first + 1] == columns_[first] ? first + 1 : first,
        last - 1 > first && columns_[last - 2] == columns_[last - 1] ? last - 2 : last - 1,
        last - 1};
    bool any = false;
    std::size_t previous = 0;
    for (const std::size_t k : keep) {
        if (any && k <= previous) continue;
        curve.push_back({columns_[k], row});
        previous = k;
        any = true;
    }
}

namespace {

double slack(double x) {
    return std::fabs(x) * kRelativeSlack + kAbsoluteSlack;
}

}  // namespace

void BandCurves::addStretch(std::vector<Stretch>& to, std::size_t first, std::size_t last,
                            bool pending) {
    Stretch& s = to.emplace_back();
    s.first = first;
    s.last = last;
    s.pending = pending;
}

// Columns [first, last) of runs_ as a stretch into next_: one that may lie on one row is looked at
// whole if it holds enough points to be worth halving, else column by column, each evaluated once.
void BandCurves::pushStretch(std::size_t first, std::size_t last, bool oneSide) {
    if (!oneSide || runs_[last - 1].last - runs_[first].first >= kFewestHalvedPoints) {
        addStretch(next_, first, last, oneSide);
        return;
    }
    for (std::size_t c = first; c < last; ++c) addStretch(next_, c, c + 1, false);
}

// Whether every value from a - slack to b + slack (either order) lies on one row, and which.
bool BandCurves::oneRow(double a, double b, int& row) const {
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    row = rows_(lo);
    return rows_(lo - slack(lo)) == row && rows_(hi) == row && rows_(hi + slack(hi)) == row;
}

// Whether the rows of a column evaluated at its ends are beyond what rounding could stir: the
// ends' rows run one way, and the points between, which lie between the second and the last but
// one up to rounding, cannot reach a row beyond theirs.
bool BandCurves::settled(ColumnRun& run) const {
    const double* v = samples_.data() + run.value;
    if (!std::all_of(v, v + 4, [](double x) { return std::isfinite(x); })) return false;
    int* r = run.endRows;
    for (int i = 0; i < 4; ++i) r[i] = rows_(v[i]);
    if (!std::is_sorted(r, r + 4) && !std::is_sorted(r, r + 4, std::greater<>())) return false;
    const double lo = std::min(v[1], v[2]);
    const double hi = std::max(v[1], v[2]);
    return rows_(lo - slack(lo)) == rows_(lo) && rows_(hi + slack(hi)) == rows_(hi);
}

// The band rises or falls monotonically through every column that lies on one side of its centre,
// so a stretch of such columns whose two end points share a row, with room to spare for rounding,
// lies on that row throughout. Stretches that do not are halved until they do or are one column
// wide; the halving goes round by round, each round's end points evaluated together. A band's long
// tails thus cost a few evaluations per row they cross rather than several per column.
void BandCurves::findFlatStretches(const BandSource& bands, std::size_t state) {
    while (std::any_of(stretches_.begin(), stretches_.end(),
                       [](const Stretch& s) { return s.pending; })) {
        points_.clear();
        for (const Stretch& s : stretches_)
            if (s.pending)
                points_.insert(points_.end(), {runs_[s.first].first, runs_[s.last - 1].last - 1});
        samples_.resize(points_.size());
        EvaluateBandAt(bands, state, points_.data(), points_.size(), samples_.data());
        next_.clear();
        std::size_t value = 0;
        for (Stretch s : stretches_) {
            if (!s.pending) {
                next_.push_back(s);
                continue;
            }
            const double a = samples_[value++];
            const double b = samples_[value++];
            s.pending = false;
            if (oneRow(a, b, s.row)) {
                s.flat = true;
                next_.push_back(s);
            } else if (s.last - s.first == 1) {
                next_.push_back(s);
            } else {
                const std::size_t middle = s.first + (s.last - s.first) / 2;
                pushStretch(s.first, middle, true);
                pushStretch(middle, s.last, true);
            }
        }
        stretches_.swap(next_);
    }
}

void BandCurves::Make(const BandSource& bands, std::size_t state, std::vector<CanvasPoint>& curve) {
    curve.clear();
    const std::size_t n = columns_.size();
    // Outside these points the band lies on the zero row; inside, it is evaluated to find
    // exactly where it leaves it.
    const auto [spanFirst, spanLast] = PointsBeyond(bands, state, rows_.ZeroRowReach());
    if (spanFirst >= spanLast) {
        appendRun(0, n, rows_.ZeroRow(), curve);
        return;
    }

    // The columns within the span, and the stretches of them on one side of the centre.
    const bool unimodal = BandIsUnimodal(bands, state);
    const double centre = bands.Centre[state];
    const std::vector<double>& grid = bands.Grid;
    runs_.clear();
    stretches_.clear();
    int side = 0;
    auto start = std::upper_bound(columnStarts_.begin(), columnStarts_.end(), spanFirst) - 1;
    for (; *start < spanLast; ++start) {
        // Filled in place: a run built aside and copied in costs a stall per column.
        ColumnRun& run = runs_.emplace_back();
        run.first = std::max(*start, spanFirst);
        run.last = std::min(*(start + 1), spanLast);
        const double lowSide = grid[run.first] - centre;
        const double highSide = grid[run.last - 1] - centre;
        const int runSide = !unimodal                     ? 0
                            : lowSide < 0 && highSide < 0 ? -1
                            : lowSide > 0 && highSide > 0 ? 1
                                                          : 0;
        if (runSide != 0 && runSide == side)
            ++stretches_.back().last;
        else
            addStretch(stretches_, runs_.size() - 1, runs_.size(), runSide != 0);
        side = runSide;
    }
    // A stretch of few points costs fewer evaluations column by column than halved in rounds.
    next_.clear();
    for (const Stretch& s : stretches_) pushStretch(s.first, s.last, s.pending);
    stretches_.swap(next_);
    findFlatStretches(bands, state);

    // The columns of no one row: evaluated at their ends where the band runs one way through
    // them, else in full.
    points_.clear();
    for (const Stretch& s : stretches_) {
        if (s.flat) continue;
        ColumnRun& run = runs_[s.first];
        const double lowSide = grid[run.first] - centre;
        const double highSide = grid[run.last - 1] - centre;
        run.whole = !unimodal || run.last - run.first <= 4 ||
                    !((lowSide < 0 && highSide < 0) || (lowSide > 0 && highSide > 0));
        run.value = points_.size();
        if (run.whole)
            for (std::size_t k = run.first; k < run.last; ++k) points_.push_back(k);
        else
            points_.insert(points_.end(), {run.first, run.first + 1, run.last - 2, run.last - 1});
    }
    samples_.resize(points_.size());
    EvaluateBandAt(bands, state, points_.data(), points_.size(), samples_.data());

    // A column whose rows rounding could still stir is evaluated in full.
    more_.clear();
    for (const Stretch& s : stretches_) {
        if (s.flat) continue;
        ColumnRun& run = runs_[s.first];
        if (!run.whole && !settled(run)) {
            run.whole = true;
            run.value = points_.size() + more_.size();
            for (std::size_t k = run.first; k < run.last; ++k) more_.push_back(k);
        }
    }
    if (!more_.empty()) {
        samples_.resize(points_.size() + more_.size());
        EvaluateBandAt(bands, state, more_.data(), more_.size(), samples_.data() + points_.size());
    }

    appendRun(0, spanFirst, rows_.ZeroRow(), curve);
    for (const Stretch& s : stretches_) {
        if (s.flat) {
            appendRun(runs_[s.first].first, runs_[s.last - 1].last, s.row, curve);
            continue;
        }
        const ColumnRun& run = runs_[s.first];
        if (run.whole) {
            for (std::size_t k = run.first; k < run.last; ++k)
                curve.push_back({columns_[k], rows_(samples_[run.value + (k - run.first)])});
            continue;
        }
        const CanvasPoint ends[4] = {{columns_[run.first], run.endRows[0]},
                                     {columns_[run.first + 1], run.endRows[1]},
                                     {columns_[run.last - 2], run.endRows[2]},
                                     {columns_[run.last - 1], run.endRows[3]}};
        curve.push_back(ends[0]);
        // The column's lowest row is painted only by two points next to each other on it.
        if (ends[0].y > ends[3].y) {
            if (ends[0].y == ends[1].y) curve.push_back(ends[1]);
        } else if (ends[2].y == ends[3].y) {
            curve.push_back(ends[2]);
        }
        curve.push_back(ends[3]);
    }
    appendRun(spanLast, n, rows_.ZeroRow(), curve);
}

std::vector<std::vector<CanvasPoint>> AllBandCurves(const BandSource& bands,
                                                    const std::vector<int>& columns,
                                                    const ScreenRows& rows) {
    std::vector<std::vector<CanvasPoint>> curves(bands.StateCount());
    const double work = static_cast<double>(curves.size()) * static_cast<double>(columns.size());
    SplitWork(curves.size(), PiecesFor(work), [&](std::size_t first, std::size_t last) {
        BandCurves maker(columns, rows);
        for (std::size_t j = first; j < last; ++j) maker.Make(bands, j, curves[j]);
    });
    return curves;
}

}  // namespace quelvant
