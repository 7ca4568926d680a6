#pragma once

#include <cstddef>
#include <vector>

#include "spectrum/Canvas.h"
#include "spectrum/GaussianBands.h"
#include "spectrum/PlotMapping.h"

namespace quelvant {

// The screen points of the bands' curves over one plot's columns (one per grid point, in the
// grid's order). A band leaves the zero row over a part of the grid at most, and is evaluated only
// there; along the rest its points all lie on that row. Where it stays on one row, as along its
// tails, only the points of the run that add pixels are kept: its ends, and beside each end a
// repeat of it where the run had one (a repeated point paints its pixel, a line leaves out its end
// pixel). Elsewhere, a column of many points on one side of the band's centre, where the band only
// rises or only falls, keeps its two ends and the point beside the lower end when both share its
// row; the points between would only paint rows between those. The columns must run monotonically,
// as a grid's do; each curve then paints exactly the pixels of every point's line.
class BandCurves {
  public:
    BandCurves(const std::vector<int>& columns, const ScreenRows& rows);

    // Band `state`'s curve, replacing what `curve` held.
    void Make(const BandSource& bands, std::size_t state, std::vector<CanvasPoint>& curve);

  private:
    struct ColumnRun {
        std::size_t first = 0;
        std::size_t last = 0;
        bool whole = true;      // every point evaluated
        std::size_t value = 0;  // where its samples start among those evaluated
        int endRows[4] = {};    // the rows of the four points of a column evaluated at its ends
    };
    // Columns [first, last) of runs_: one column, or several on one side of the band's centre.
    struct Stretch {
        std::size_t first = 0;
        std::size_t last = 0;
        bool pending = false;  // may still turn out to lie on one row
        bool flat = false;     // lies on `row` throughout
        int row = 0;
    };

    const std::vector<int>& columns_;
    const ScreenRows& rows_;
    std::vector<std::size_t> columnStarts_;  // the first grid point of each column, then the end
    // Reused from band to band.
    std::vector<ColumnRun> runs_;
    std::vector<Stretch> stretches_;
    std::vector<Stretch> next_;
    std::vector<std::size_t> points_;
    std::vector<double> samples_;
    std::vector<std::size_t> more_;

    void findFlatStretches(const BandSource& bands, std::size_t state);
    void pushStretch(std::size_t first, std::size_t last, bool oneSide);
    static void addStretch(std::vector<Stretch>& to, std::size_t first, std::size_t last,
                           bool pending);
    bool oneRow(double a, double b, int& row) const;
    bool settled(ColumnRun& run) const;
    void appendRun(std::size_t first, std::size_t last, int row,
                   std::vector<CanvasPoint>& curve) const;
};

// Every band's curve, band j's at j, made on as many threads as the work is worth.
std::vector<std::vector<CanvasPoint>> AllBandCurves(const BandSource& bands,
                                                    const std::vector<int>& columns,
                                                    const ScreenRows& rows);

}  // namespace quelvant
