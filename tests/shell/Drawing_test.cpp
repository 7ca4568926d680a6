/*
 * Tests Draw, ReDraw and DrawNm on a MainWindowTest fixture whose fields, prompter and two
 * recording canvases, energy and wavelength, reach the code through a Host. Each case runs once
 * with '.' and once with ',' as decimal separator. Draw computes the energy spectrum from the
 * session's table and writes the ranges into fields before drawing; ReDraw draws with the vertical
 * range as typed; DrawNm computes and draws the wavelength spectrum. Canvases record each call as
 * text such as "pen r,g,b", "move x,y" or "line x,y", and the tests compare those texts. A Host
 * with null canvases runs the same computation without any picture.
 */
#include "shell/Drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/NumberText.h"
#include "shell/FieldCatalogue.h"
#include "spectrum/SpectrumModel.h"
#include "spectrum/WavelengthPlot.h"
#include "support/MainWindowTest.h"
#include "support/RecordingCanvas.h"
#include "support/StateTables.h"
#include "support/Texts.h"

namespace quelvant {
namespace {

using test::Contains;
using test::RecordingCanvas;

// Adds state loaders, Host builders and a pen filter to MainWindowTest; sep() follows the suite
// parameter.
class DrawingTest : public test::MainWindowTest {
  protected:
    // States given as energy (eV) and f.
    void loadEnergies(test::StatePairs evAndF) {
        // Every wavelength is then overwritten with 1239.84193 / E, so 10 eV becomes about 123.98
        // nm, while the energies stay exactly as given.
        session.Table = test::StatesAtEnergies(evAndF);
        ExcitationTable& t = session.Table;
        for (int i = 1; i <= t.StateCount; ++i) t.WavelengthNm[i] = 1239.84193 / t.EnergyEv[i];
    }
    // States given as wavelength (nm) and f, converted as a load does.
    void loadWavelengths(test::StatePairs nmAndF) {
        session.Table = test::StatesAtWavelengths(nmAndF);
        // Draw and DrawNm read EnergyEv, which this call derives from the wavelengths; its
        // returned listing is discarded.
        ConvertAndListStates(session.Table, sep());
    }

    Host host() { return Host{fields, prompter, &energy, &wavelength}; }
    // Null canvases mean no picture: the batch path, where refusals that concern only the picture
    // do not apply.
    Host hostWithoutPictures() { return Host{fields, prompter, nullptr, nullptr}; }

    // Keeps the colour part of each call that starts with "pen ", in order; rfind(prefix, 0) == 0
    // is a prefix test.
    std::vector<std::string> penColours(const RecordingCanvas& canvas) const {
        std::vector<std::string> pens;
        for (const auto& c : canvas.calls)
            if (c.rfind("pen ", 0) == 0) pens.push_back(c.substr(4));
        return pens;
    }
};

// Every TEST_P below runs once per decimal separator.
INSTANTIATE_TEST_SUITE_P(BothSeparators, DrawingTest, ::testing::Values('.', ','));

// Before refusing, Draw writes the default edges, 12.398 eV and 1.2398 eV (that is 1239.84 / 100
// nm and 1239.84 / 1000 nm), and a vertical range of 0 to 0, and draws nothing.
TEST_P(DrawingTest, DrawWithNothingLoadedSetsTheFieldsAndSaysThereIsNothingToDraw) {
    Host h = host();
    try {
        Draw(session, h);
        FAIL() << "Draw with no states must stop";
    } catch (const Error& e) {
        EXPECT_TRUE(Contains(e.what(), "nothing to draw")) << e.what();
        EXPECT_TRUE(Contains(e.what(), "Gaussian log")) << e.what();
    }
    EXPECT_EQ(shown(Field::LeftEv), expected("12.3984328882287"));
    EXPECT_EQ(shown(Field::RightEv), expected("1.23984328882287"));
    EXPECT_EQ(shown(Field::SpectrumBottom), "0");
    EXPECT_EQ(shown(Field::SpectrumTop), "0");
    EXPECT_TRUE(energy.calls.empty());

    // Without a picture the same Draw is no error and leaves 300 zero samples.
    Host batch = hostWithoutPictures();
    EXPECT_NO_THROW(Draw(session, batch));
    EXPECT_EQ(session.Plot.SpectrumEv, std::vector<double>(300, 0.0));
}

// The image is 933 by 408 and row 389 is the zero line. The first eight calls clear the image,
// draw the zero line from right to left and start the total. Then 299 lines follow for the 300
// grid points, all on row 389 because the total is 0.
TEST_P(DrawingTest, ReDrawWithNoStatesDrawsOneGreenLineOnRow389) {
    Host h = host();
    ReDraw(session, h);
    const std::vector<std::string>& calls = energy.calls;
    ASSERT_GE(calls.size(), 8u);
    EXPECT_EQ(calls[0], "pen 255,255,255");
    EXPECT_EQ(calls[1], "brush 255,255,255");
    EXPECT_EQ(calls[2], "rect 0,0,933,408");
    EXPECT_EQ(calls[3], "width 1");
    EXPECT_EQ(calls[4], "pen 0,128,0");
    EXPECT_EQ(calls[5], "move 933,389");
    EXPECT_EQ(calls[6], "line 0,389");
    EXPECT_EQ(calls[7], "move 933,389");
    EXPECT_EQ(calls.size(), 8u + 299u);  // the flat total over the 300-point grid
    EXPECT_EQ(calls.back(), "line 0,389");
    for (std::size_t i = 5; i < calls.size(); ++i)
        EXPECT_TRUE(calls[i].ends_with(",389")) << calls[i];
    EXPECT_EQ(shown(Field::SpectrumBottom), "0");  // ReDraw leaves the vertical range as typed
    EXPECT_EQ(shown(Field::SpectrumTop), expected("3.0"));
}

TEST_P(DrawingTest, DrawPublishesTheRangeToThreeDecimalsButDrawsWithTheExactOne) {
    // Two points only, each carrying one state's peak: minimum 0.0004, maximum 2.7182.
    type(Field::PointCount, "2");
    const double sigma = 0.2;
    const double peak = 1 / (std::sqrt(2 * M_PI) * sigma);
    loadEnergies({{StrToFloat(expected("1.23984328882287"), sep()), 0.0004 / peak},
                  {StrToFloat(expected("12.3984328882287"), sep()), 2.7182 / peak}});
    Host h = host();
    Draw(session, h);
    EXPECT_EQ(shown(Field::SpectrumBottom), "0");
    EXPECT_EQ(shown(Field::SpectrumTop), expected("2.718"));
    EXPECT_NEAR(session.Plot.SpectrumMin, 0.0004, 1e-15);
    EXPECT_NEAR(session.Plot.SpectrumMax, 2.7182, 1e-15);
    const double margin = (session.Plot.SpectrumMax - session.Plot.SpectrumMin) * 0.05;
    EXPECT_DOUBLE_EQ(session.Plot.AxisYHigh, session.Plot.SpectrumMax + margin);
    EXPECT_FALSE(energy.calls.empty());
}

// A spectrum of weak states only: where three decimals would publish a top of 0 (an empty range
// the next redraw refuses), the top keeps three significant digits; otherwise the rounding stays.
TEST_P(DrawingTest, DrawPublishesAWeakSpectrumsTopWithThreeSignificantDigits) {
    // 0.00049 would round to 0.000 and so keeps three significant digits; 0.0004999 likewise
    // becomes 0.0005; 0.0006 rounds normally to 0.001. The minimum is 0 from the first state, so
    // the ReDraw after each case needs a top above 0.
    const std::vector<std::pair<double, const char*>> cases{
        {0.00049, "0.00049"}, {1.2345e-5, "1.23e-5"}, {0.0006, "0.001"}, {0.0004999, "0.0005"}};
    type(Field::PointCount, "2");
    const double peak = 1 / (std::sqrt(2 * M_PI) * 0.2);
    for (const auto& [top, published] : cases) {
        SCOPED_TRACE(published);
        loadEnergies({{StrToFloat(expected("1.23984328882287"), sep()), 0},
                      {StrToFloat(expected("12.3984328882287"), sep()), top / peak}});
        Host h = host();
        Draw(session, h);
        EXPECT_EQ(StrToFloat(shown(Field::SpectrumTop), sep()), std::stod(published));
        EXPECT_NO_THROW(ReDraw(session, h));
    }
}

// Fifteen states from 2.0 eV to 3.4 eV: the fifteenth gets state 1's colour again, which shows a
// cycle of fourteen colours.
TEST_P(DrawingTest, StatesCycleThroughFourteenColours) {
    std::initializer_list<std::pair<double, double>> states = {
        {2.0, 0.1}, {2.1, 0.1}, {2.2, 0.1}, {2.3, 0.1}, {2.4, 0.1},
        {2.5, 0.1}, {2.6, 0.1}, {2.7, 0.1}, {2.8, 0.1}, {2.9, 0.1},
        {3.0, 0.1}, {3.1, 0.1}, {3.2, 0.1}, {3.3, 0.1}, {3.4, 0.1}};
    loadEnergies(states);
    Host h = host();
    Draw(session, h);
    const std::vector<std::string> pens = penColours(energy);
    // The clearing pen, then states 1..15, then green for the zero line and total.
    ASSERT_EQ(pens.size(), 17u);
    EXPECT_EQ(pens[1], "128,0,0");   // state 1 maroon
    EXPECT_EQ(pens[9], "255,0,0");   // state 9 red
    EXPECT_EQ(pens[14], "0,0,0");    // state 14 black
    EXPECT_EQ(pens[15], "128,0,0");  // state 15 maroon again
    EXPECT_EQ(pens[16], "0,128,0");
}

// The calls of state i: its pen, then its bar (move, line), then its band (move, n - 1 lines).
// The calls of state `state` (1-based) in the energy plot: from its pen to the next pen.
std::vector<std::string> stateCalls(const RecordingCanvas& canvas, int state) {
    // Starts after the clearing pen, brush, rect and width calls, then skips state - 1 pens. The
    // slice runs up to the next pen, which for the last state is the green pen of the zero line.
    auto from = canvas.calls.begin() + 4;
    for (int k = 1; k < state; ++k)
        from = std::find_if(from + 1, canvas.calls.end(),
                            [](const std::string& c) { return c.rfind("pen ", 0) == 0; });
    const auto to = std::find_if(from + 1, canvas.calls.end(),
                                 [](const std::string& c) { return c.rfind("pen ", 0) == 0; });
    return {from, to};
}

// At the default edges, 10 eV sits (12.398 - 10) / (12.398 - 1.2398) ≈ 0.215 of the width from the
// left, 933 × 0.215 ≈ 201. With 10000 on the left and 100000 cm^-1 on the right the order
// reverses: 933 × 0.785 ≈ 732.
TEST_P(DrawingTest, EnergyGrowsToTheRightWhenTheLeftWavenumberIsTheSmaller) {
    loadEnergies({{10.0, 0.5}});
    Host h = host();
    ReDraw(session, h);
    const std::string normalBar = stateCalls(energy, 1)[1];
    energy.calls.clear();
    type(Field::LeftCm, "10000");
    type(Field::RightCm, "100000");
    ReDraw(session, h);
    const std::string swappedBar = stateCalls(energy, 1)[1];
    // 10 eV lies 78.5 % of the way from 1.24 to 12.4 eV.
    EXPECT_EQ(normalBar, "move 201,389");
    EXPECT_EQ(swappedBar, "move 732,389");
}

// With a scale of 0 the bar's line ends where its move began. State 2's bar starts at a negative
// column, yet both its calls are still recorded; outside[3] is the band's first move, after the
// pen and the bar's move and line.
TEST_P(DrawingTest, BarsFollowTheScaleFieldAndLeaveTheImageForStatesOutsideTheRange) {
    type(Field::PointCount, "5");
    loadEnergies({{6.0, 0.3}, {20.0, 0.3}});
    type(Field::BarScale, "0");
    Host h = host();
    ReDraw(session, h);
    const std::vector<std::string> inside = stateCalls(energy, 1);
    EXPECT_EQ(inside[0], "pen 128,0,0");
    EXPECT_EQ(inside[1].substr(0, 5), "move ");
    EXPECT_EQ(inside[2], "line" + inside[1].substr(4));  // no height with a scale of 0

    const std::vector<std::string> outside = stateCalls(energy, 2);
    const int barColumn = std::stoi(outside[1].substr(5));
    EXPECT_LT(barColumn, 0);                // 20 eV lies left of the 12.4 eV edge: clipped away
    EXPECT_EQ(outside[3], "move 933,389");  // its band is still drawn across the range
    EXPECT_EQ(outside.back(), "line 0,389");
}

// Sigma 0.001 gives a peak of 1 / (sqrt(2π) · 0.001) ≈ 398.9, yet the clearing rect must still
// cover exactly the 933 by 408 image.
TEST_P(DrawingTest, TheWholeImageIsClearedEvenForAVeryTallSpectrum) {
    type(Field::Sigma, "0.001");
    loadEnergies({{1.23984328882287, 1.0}});  // on the grid's first point: a peak near 399
    Host h = host();
    Draw(session, h);
    ASSERT_GT(session.Plot.SpectrumMax - session.Plot.SpectrumMin, 200);
    ASSERT_GE(energy.calls.size(), 3u);
    EXPECT_EQ(energy.calls[2], "rect 0,0,933,408");
}

// withStates picks f 0.2 or 0 for the single state at 5 eV; alsoWithoutPicture says whether the
// batch Host must refuse as well.
struct Refusal {
    const char* name;
    std::vector<std::pair<Field, std::string>> typed;
    bool withStates;
    bool redraw;           // ReDraw rather than Draw
    const char* mentions;  // a part of the message
    bool alsoWithoutPicture;
};

// The eV edge fields are set to "x" and must hold something else afterwards, so the edges are
// written before the refusing check, while no canvas call may happen. The equal-edges case works
// because 100000 cm^-1 is the 12.398 eV left edge.
TEST_P(DrawingTest, RefusalsStopBeforeAnythingIsDrawnAndKeepTheEdgesWritten) {
    const std::vector<Refusal> refusals = {
        {"one point",
         {{Field::PointCount, "1"}},
         true,
         false,
         "npoints in spectral description",
         true},
        {"no points", {{Field::PointCount, "0"}}, true, true, "at least 2", true},
        {"sigma zero", {{Field::Sigma, "0"}}, true, true, "Sigma must be positive!!", true},
        {"sigma negative", {{Field::Sigma, "-0.1"}}, true, false, "Sigma must be positive!!", true},
        {"equal edges", {{Field::RightCm, "100000"}}, true, true, "right range edge (eV)", false},
        {"flat vertical range",
         {{Field::SpectrumBottom, "1.5"}, {Field::SpectrumTop, "1.5"}},
         true,
         true,
         "top of the vertical range",
         false},
        {"all f zero", {}, false, false, "flat", false},
        {"bad sigma text", {{Field::Sigma, "abc"}}, true, true, "Sigma for Gaussian (eV)", true},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // Starts each case from the starting texts, so earlier typing does not carry over.
        fields = PlainFields(StartingTexts(sep()));
        energy.calls.clear();
        if (r.withStates)
            loadEnergies({{5.0, 0.2}});
        else
            loadEnergies({{5.0, 0.0}});
        for (const auto& [field, text] : r.typed) type(field, text);
        fields.setText(Field::LeftEv, "x");
        fields.setText(Field::RightEv, "x");
        Host h = host();
        try {
            r.redraw ? ReDraw(session, h) : Draw(session, h);
            ADD_FAILURE() << "not refused";
        } catch (const Error& e) {
            EXPECT_TRUE(Contains(e.what(), r.mentions)) << e.what();
        }
        EXPECT_TRUE(energy.calls.empty());
        EXPECT_NE(shown(Field::LeftEv), "x");
        EXPECT_NE(shown(Field::RightEv), "x");

        Host batch = hostWithoutPictures();
        if (r.alsoWithoutPicture)
            EXPECT_THROW(r.redraw ? ReDraw(session, batch) : Draw(session, batch), Error);
        else
            EXPECT_NO_THROW(r.redraw ? ReDraw(session, batch) : Draw(session, batch));
    }
}

// "1..5" is not a number, and the scale is read only when the first bar is drawn, so the clear and
// state 1's pen have already been recorded.
TEST_P(DrawingTest, AnUnreadableBarScaleStopsTheDrawingAtTheFirstBar) {
    loadEnergies({{5.0, 0.2}});
    type(Field::BarScale, "1..5");
    Host h = host();
    try {
        ReDraw(session, h);
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(Contains(e.what(), "scaling factor for the f bars")) << e.what();
    }
    // Cleared and the first state's pen set; nothing of the bar itself.
    EXPECT_EQ(energy.calls.back(), "pen 128,0,0");
}

// ---- Draw_nm -------------------------------------------------------------------------------

TEST_P(DrawingTest, DrawNmMirrorsTheMainWindowAndComputesOnTheDefaultGrid) {
    // The wavelength fields copy the main window's bottom of 0.25 and top of 3.0. The default
    // range is 100 to 1000 nm over 300 points, so each step is 900 / 299 nm and point 299 lands
    // exactly on 1000.
    type(Field::SpectrumBottom, "0.25");
    loadWavelengths({{250, 0.3}, {400, 0.1}});
    Host h = host();
    DrawNm(session, h);
    EXPECT_EQ(shown(Field::WavelengthLow), "100");
    EXPECT_EQ(shown(Field::WavelengthHigh), "1000");
    EXPECT_EQ(shown(Field::WavelengthBottom), expected("0.25"));
    EXPECT_EQ(shown(Field::WavelengthTop), expected("3.0"));
    EXPECT_EQ(shown(Field::WavelengthLowCaption), "100");
    EXPECT_EQ(shown(Field::WavelengthHighCaption), "1000");

    const WavelengthSpectrum& nm = session.Nm;
    EXPECT_EQ(nm.NmPointCount, 300);
    EXPECT_EQ(nm.NmLow, 100);
    EXPECT_EQ(nm.NmHigh, 1000);
    ASSERT_EQ(nm.SpectrumNm.size(), 300u);
    EXPECT_NEAR(GridWavelength(100, 1000, 1, 300) - 100, 900.0 / 299, 1e-12);
    EXPECT_EQ(GridWavelength(100, 1000, 299, 300), 1000);

    // Sample 0 is the total at E(100 nm) = 12.398... eV.
    const double e100 = 1.98644881010464e-16 / 100 / 1.60217733e-19;
    double total = 0;
    for (int k = 1; k <= 2; ++k) {
        const double d = e100 - session.Table.EnergyEv[k];
        total += session.Table.OscStrength[k] * std::exp(-d * d / (2 * 0.2 * 0.2)) /
                 (std::sqrt(2 * M_PI) * 0.2);
    }
    EXPECT_NEAR(nm.SpectrumNm[0], total, 1e-12 * total);
    EXPECT_GT(nm.SpectrumNm[0], 0);
    EXPECT_EQ(session.Plot.Sigma, 0.2);
}

// With 9 nm margins the 918 nm span maps onto 823 pixels, so 100 nm lies at 9 / 918 · 823 ≈ 8 and
// 1000 nm at ≈ 815. The vertical span of -0.06 to 3.06 puts 0 at (3.06 / 3.12) · 513 ≈ 503. No
// message is expected.
TEST_P(DrawingTest, DrawNmWithNoStatesDrawsTheFrameAndARedLineAtZero) {
    Host h = host();
    DrawNm(session, h);
    EXPECT_EQ(session.Nm.SpectrumNm, std::vector<double>(300, 0.0));
    const std::vector<std::string>& calls = wavelength.calls;
    // Margins: 1 % of 900 nm beyond each end, 2 % of 3.0 above and below.
    const std::vector<std::string> head = {
        "pen 255,255,255", "brush 255,255,255", "rect 0,0,823,513", "pen 0,0,0",  "width 3",
        "move 6,8",        "line 817,8",        "line 817,505",     "line 6,505", "line 6,8",
        "width 2",         "pen 255,0,0",       "move 8,503"};
    ASSERT_GE(calls.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + head.size()), head);
    EXPECT_EQ(calls.size(), head.size() + 299);
    EXPECT_EQ(calls.back(), "line 815,503");
    EXPECT_TRUE(prompter.messages.empty());
}

// States at 100 and 1000 nm sit on the edges and 1200 nm lies outside, so only 500 nm records two
// moves, for its bar and its band. Counting starts after "width 2", which ends the frame.
TEST_P(DrawingTest, DrawNmDrawsBarsOnlyStrictlyInsideTheRange) {
    type(Field::PointCount, "4");
    loadWavelengths({{100, 0.2}, {500, 0.2}, {1000, 0.2}, {1200, 0.2}});
    Host h = host();
    DrawNm(session, h);
    // Per state: a move for its bar, if it has one, and one for its band.
    std::vector<std::size_t> movesPerState;
    bool inStates = false;
    for (const std::string& c : wavelength.calls) {
        if (c == "width 2") {
            inStates = true;
            continue;
        }
        if (!inStates) continue;
        if (c.rfind("pen ", 0) == 0) movesPerState.push_back(0);
        if (c.rfind("move ", 0) == 0) ++movesPerState.back();
    }
    EXPECT_EQ(movesPerState, (std::vector<std::size_t>{1, 2, 1, 1, 1}));  // the last: the red curve

    // The bar scale is read only for a bar that is drawn.
    session.Table.WavelengthNm[2] = 1500;
    type(Field::BarScale, "none");
    EXPECT_NO_THROW(DrawNm(session, h));
}

// Every refusal must leave session.Nm as the first DrawNm computed it. Only the bar-scale case may
// already have recorded canvas calls, since it is refused at the first bar.
TEST_P(DrawingTest, DrawNmRefusalsKeepTheLastWavelengthSpectrum) {
    loadWavelengths({{300, 0.2}});
    Host h = host();
    DrawNm(session, h);
    const WavelengthSpectrum before = session.Nm;
    const std::vector<std::pair<std::vector<std::pair<Field, std::string>>, std::string>> cases = {
        {{{Field::PointCount, "1"}}, "npoints in spectral description"},
        {{{Field::LeftNm, "0"}}, "left range edge (nm)"},
        {{{Field::LeftNm, "-20"}}, "left range edge (nm)"},
        {{{Field::RightNm, "0"}}, "right range edge (nm)"},
        {{{Field::RightNm, "100"}}, "right range edge (nm)"},  // equal to the lower wavelength
        {{{Field::Sigma, "0"}}, "Sigma must be positive!!"},
        {{{Field::Sigma, "-1e-300"}}, "Sigma must be positive!!"},
        {{{Field::BarScale, "?"}},
         "scaling factor for the f bars"},  // stops at the first bar, before the total
    };
    for (const auto& [typed, field] : cases) {
        SCOPED_TRACE(field);
        fields = PlainFields(StartingTexts(sep()));
        for (const auto& [name, text] : typed) type(name, text);
        wavelength.calls.clear();
        try {
            DrawNm(session, h);
            ADD_FAILURE() << "not refused";
        } catch (const Error& e) {
            EXPECT_TRUE(Contains(e.what(), field)) << e.what();
        }
        EXPECT_EQ(session.Nm.SpectrumNm, before.SpectrumNm);
        EXPECT_EQ(session.Nm.NmPointCount, before.NmPointCount);
        EXPECT_EQ(session.Nm.NmLow, before.NmLow);
        EXPECT_EQ(session.Nm.NmHigh, before.NmHigh);
        if (field != "scaling factor for the f bars") {
            EXPECT_TRUE(wavelength.calls.empty());
        }
    }
}

// Equal vertical edges still compute and store the 50-point spectrum, and a message through the
// prompter replaces the drawing. The batch Host sends no message and stores the 60-point spectrum.
TEST_P(DrawingTest, DrawNmWithEqualVerticalEdgesComputesButDoesNotDraw) {
    loadWavelengths({{300, 0.2}});
    type(Field::SpectrumBottom, "0");
    type(Field::SpectrumTop, "0");
    type(Field::PointCount, "50");
    Host h = host();
    DrawNm(session, h);
    EXPECT_TRUE(wavelength.calls.empty());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(Contains(prompter.messages[0], "bottom of the vertical range"))
        << prompter.messages[0];
    EXPECT_EQ(session.Nm.NmPointCount, 50);
    EXPECT_GT(*std::max_element(session.Nm.SpectrumNm.begin(), session.Nm.SpectrumNm.end()), 0);

    Host batch = hostWithoutPictures();
    type(Field::PointCount, "60");
    DrawNm(session, batch);
    EXPECT_EQ(prompter.messages.size(), 1u);  // no picture wanted: nothing to report
    EXPECT_EQ(session.Nm.NmPointCount, 60);
}

}  // namespace
}  // namespace quelvant
