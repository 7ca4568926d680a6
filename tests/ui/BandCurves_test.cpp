#include "spectrum/BandCurves.h"

#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <string>
#include <vector>

#include "spectrum/PlotMapping.h"
#include "ui/QtCanvas.h"

namespace quelvant {
namespace {

// Bands as the plots draw them, of every shape and of random width, weight (either sign) and
// place, over dense grids running either way (many points per column, ends beyond the picture),
// with the zero row on, near or off the picture, a column holding a few points or dozens: the curve
// of the kept points paints exactly the pixels of the lines through every point of the bands kept
// in full, for both pens.
TEST(BandCurves, PaintsThePixelsOfTheLinesThroughEveryPoint) {
    std::mt19937 random(21);
    const auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 2 + static_cast<int>(random() % 3000);
        std::vector<double> grid(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) grid[static_cast<std::size_t>(k)] = 1.0 + 5.0 * k / (n - 1);
        const int states = 1 + static_cast<int>(random() % 4);
        std::vector<double> centres, weights;
        for (int s = 0; s < states; ++s) {
            centres.push_back(uniform(0, 7));
            weights.push_back(uniform(-0.3, 1));
        }
        const double sigma = uniform(0.005, 0.6);
        const BandShape shape{static_cast<BandProfile>(trial % 3), uniform(0, 1)};
        const GaussianBands bands = SumBands(grid, centres.data(), weights.data(),
                                             static_cast<std::size_t>(states), sigma, shape, true);
        const BandSource source = SourceOfBands(grid, centres.data(), weights.data(),
                                                static_cast<std::size_t>(states), sigma, shape);

        PlotState plot;
        plot.PlotWidth = trial % 4 < 2 ? 60 : 240;
        plot.PlotHeight = 40;
        plot.AxisX0 = trial % 2 == 0 ? 0.8 : 6.3;  // the grid runs right or left
        plot.AxisX1 = trial % 2 == 0 ? 6.3 : 0.8;
        plot.AxisYLow = uniform(-1.5, 0.5);
        plot.AxisYHigh = plot.AxisYLow + uniform(0.05, 3);
        std::vector<int> columns;
        for (double e : grid) columns.push_back(ToScreenX(plot, e));

        const int pen = 1 + trial % 2;
        QImage kept(plot.PlotWidth, plot.PlotHeight, QImage::Format_RGB32);
        QImage every(plot.PlotWidth, plot.PlotHeight, QImage::Format_RGB32);
        kept.fill(Qt::white);
        every.fill(Qt::white);
        ui::QtCanvas keptCanvas(kept);
        ui::QtCanvas everyCanvas(every);
        keptCanvas.setPenWidth(pen);
        everyCanvas.setPenWidth(pen);
        const ScreenRows rows(plot);
        std::vector<CanvasPoint> curve;
        BandCurves curves(columns, rows);
        for (std::size_t s = 0; s < static_cast<std::size_t>(states); ++s) {
            const Colour colour{static_cast<unsigned char>(40 * s), 0, 0};
            keptCanvas.setPenColour(colour);
            everyCanvas.setPenColour(colour);
            curves.Make(source, s, curve);
            keptCanvas.polyline(curve);
            for (std::size_t k = 0; k < grid.size(); ++k) {
                const int row = ToScreenY(plot, bands.Sample(s, k));
                if (k == 0)
                    everyCanvas.moveTo(columns[k], row);
                else
                    everyCanvas.lineTo(columns[k], row);
            }
        }
        keptCanvas.finish();
        everyCanvas.finish();
        ASSERT_TRUE(kept == every) << "trial " << trial << ": " << n << " points, " << states
                                   << " states, Sigma " << sigma << ", pen " << pen;
        ASSERT_LE(curve.size(), grid.size());
    }
}

}  // namespace
}  // namespace quelvant
