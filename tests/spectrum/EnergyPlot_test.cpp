#include "spectrum/EnergyPlot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Error.h"
#include "support/RecordingCanvas.h"

namespace quelvant {
namespace {

using test::RecordingCanvas;

// A 100 x 50 picture of 1 to 3 eV, three samples, one state at 2 eV with f = 0.5 and Sigma 0.5:
// small enough to work every pixel out by hand.
struct SmallPlot {
    SmallPlot() {
        plot.Sigma = 0.5;
        plot.EnergyLow = 1;
        plot.EnergyHigh = 3;
        plot.SpectrumEv = {0, 1, 0};
        plot.SpectrumMin = 0;
        plot.SpectrumMax = 1;
        table.StateCount = 1;
        ResizeExcitationTable(table, 1);
        table.EnergyEv[1] = 2;
        table.OscStrength[1] = 0.5;
        SetEnergyAxes(plot, canvas.width(), canvas.height());
    }
    PlotState plot;
    ExcitationTable table;
    RecordingCanvas canvas{100, 50};
};

TEST(EnergyPlot, AxesSpanTheEnergiesAndTheVerticalRangeWithFivePerCentMargins) {
    SmallPlot s;
    EXPECT_EQ(s.plot.AxisX0, 1);
    EXPECT_EQ(s.plot.AxisX1, 3);
    EXPECT_DOUBLE_EQ(s.plot.AxisYLow, -0.05);
    EXPECT_DOUBLE_EQ(s.plot.AxisYHigh, 1.05);
    EXPECT_EQ(s.plot.PlotWidth, 100);
    EXPECT_EQ(s.plot.PlotHeight, 50);
}

TEST(EnergyPlot, PaintsClearingBarBandZeroLineAndTotalInThatOrder) {
    SmallPlot s;
    PaintEnergyPlot(s.canvas, s.plot, s.table, [] { return 2.0; });
    // Rows: 0 -> 48, 1 -> 2; the band's peak 0.3989 -> 30, its value 1 Sigma away 0.0540 -> 45.
    // Columns: 3 eV -> 0, 2 eV -> 50, 1 eV -> 100.
    const std::vector<std::string> expected = {
        "pen 255,255,255", "brush 255,255,255", "rect 0,0,100,50", "width 1",
        "pen 128,0,0",     "move 50,48",        "line 50,2",  // bar: 0.5 * 2
        "move 100,45",     "line 50,30",        "line 0,45",  // band
        "pen 0,128,0",     "move 100,48",       "line 0,48",  // zero line
        "move 100,48",     "line 50,2",         "line 0,48",  // total
    };
    EXPECT_EQ(s.canvas.calls, expected);
}

TEST(EnergyPlot, AsksTheBarScaleOncePerStateAndStopsWhenItCannotBeRead) {
    SmallPlot s;
    s.table.StateCount = 3;
    ResizeExcitationTable(s.table, 3);
    int asked = 0;
    PaintEnergyPlot(s.canvas, s.plot, s.table, [&] {
        ++asked;
        return 1.0;
    });
    EXPECT_EQ(asked, 3);

    s.canvas.calls.clear();
    EXPECT_THROW(
        PaintEnergyPlot(s.canvas, s.plot, s.table, []() -> double { throw Error("no scale"); }),
        Error);
    EXPECT_EQ(s.canvas.calls.back(), "pen 128,0,0");  // state 1's pen, no bar yet
}

}  // namespace
}  // namespace quelvant
