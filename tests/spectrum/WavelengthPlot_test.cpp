#include "spectrum/WavelengthPlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/Error.h"
#include "support/RecordingCanvas.h"
#include "support/StateTables.h"

namespace quelvant {
namespace {

using test::RecordingCanvas;

const auto statesAt = test::StatesAtPhotonWavelengths;

TEST(WavelengthPicture, FrameBarsAndBandsOnASmallPicture) {
    // 0 to 1 vertically on 104 rows, 100 to 200 nm on 102 columns: 1 column per nm, 1 row per
    // 0.01 plus margins of one column and two rows.
    const WavelengthView view{100, 200, 0, 1, 3};
    PlotState plot;
    plot.Sigma = 0.1;
    SetWavelengthAxes(plot, view, 102, 104);
    EXPECT_DOUBLE_EQ(plot.AxisX0, 99);
    EXPECT_DOUBLE_EQ(plot.AxisX1, 201);
    EXPECT_DOUBLE_EQ(plot.AxisYLow, -0.02);
    EXPECT_DOUBLE_EQ(plot.AxisYHigh, 1.02);

    // On the lower edge (no bar), inside (bar), beyond the upper edge (no bar).
    const ExcitationTable table = statesAt({{100, 0.1}, {150, 0.3}, {250, 0.1}});
    RecordingCanvas canvas(102, 104);
    int asked = 0;
    PaintWavelengthStates(canvas, plot, table, view, [&] {
        ++asked;
        return 2.0;
    });
    EXPECT_EQ(asked, 1);
    const std::vector<std::string> head = {
        "pen 255,255,255", "brush 255,255,255", "rect 0,0,102,104", "pen 0,0,0",
        "width 3",         "move -1,0",         "line 103,0",       "line 103,104",
        "line -1,104",     "line -1,0",         "width 2",          "pen 128,0,0"};
    ASSERT_GT(canvas.calls.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(canvas.calls.begin(), canvas.calls.begin() + head.size()),
              head);
    // Frame: 100 nm -> 1 and 200 nm -> 101, less/plus 2; rows 1 -> 2 and 0 -> 102.
    // State 1 at the lower edge: its band only, starting at the grid's first wavelength.
    const auto at = [&](std::size_t i) { return canvas.calls[head.size() + i]; };
    EXPECT_EQ(at(0).substr(0, 7), "move 1,");
    EXPECT_EQ(at(1).substr(0, 8), "line 51,");
    EXPECT_EQ(at(2).substr(0, 9), "line 101,");
    EXPECT_EQ(at(3), "pen 0,128,0");
    EXPECT_EQ(at(4), "move 51,102");  // the bar of 0.3 * 2 from row 102 up to row 42
    EXPECT_EQ(at(5), "line 51,42");
    EXPECT_EQ(at(6).substr(0, 7), "move 1,");
    EXPECT_EQ(at(9), "pen 128,128,0");
    // State 3's band never leaves the zero row over the grid: a line from end to end.
    EXPECT_EQ(at(10), "move 1,102");
    EXPECT_EQ(at(11), "line 101,102");
    EXPECT_EQ(canvas.calls.size(), head.size() + 12);

    canvas.calls.clear();
    const WavelengthSpectrum flat = ComputeWavelengthSpectrum(statesAt({}), 0.1, {}, view.grid());
    PaintWavelengthTotal(canvas, plot, flat);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"pen 255,0,0", "move 1,102", "line 51,102",
                                                      "line 101,102"}));
}

}  // namespace
}  // namespace quelvant
