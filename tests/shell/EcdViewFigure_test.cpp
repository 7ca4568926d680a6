// The ECD window's figure leaves the Gaussian bands' far tails out of its spectrum only where that
// moves no pixel of the picture; elsewhere it is the full spectrum's figure.

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "shell/Drawing.h"
#include "shell/EcdCommands.h"
#include "support/MainWindowTest.h"
#include "support/StateTables.h"

namespace quelvant {
namespace {

constexpr int kRows = 330;

struct ViewCase {
    std::string name;
    std::vector<std::tuple<double, double, double>> states;  // energy (eV), f, R
    const char* sigma;
    bool pruned;  // whether some tail was left out (else the figure is the full one)
};

class EcdViewFigureTest : public test::MainWindowTest {
  protected:
    void drawStates(const ViewCase& c) {
        session.Table = test::StatesAtEnergies({});
        ExcitationTable& t = session.Table;
        t.StateCount = static_cast<int>(c.states.size());
        ResizeExcitationTable(t, t.StateCount);
        t.RotatoryVelocity.assign(c.states.size() + 1, std::nullopt);
        for (int i = 1; i <= t.StateCount; ++i) {
            const auto [e, f, r] = c.states[static_cast<std::size_t>(i - 1)];
            t.EnergyEv[i] = e;
            t.WavelengthNm[i] = 1239.84193 / e;
            t.OscStrength[i] = f;
            t.RotatoryVelocity[i] = r;
        }
        type(Field::Sigma, c.sigma);
        type(Field::PointCount, "3000");
        Host host{fields, prompter, &energy, &wavelength};
        Draw(session, host);
    }
};

INSTANTIATE_TEST_SUITE_P(Period, EcdViewFigureTest, ::testing::Values('.'));

const ViewCase kCases[] = {
    // Narrow bands far apart: their tails underflow only far out, and are left out long before.
    {"NarrowBands", {{3.1, 0.1, 12.5}, {4.4, 0.2, -30.1}, {6.9, 0.05, 8.2}}, "0.05", true},
    // Two bands that all but cancel: the spectrum is far below their peaks, so nothing is left
    // out.
    {"CancellingBands", {{5.0, 0.1, 10.0}, {5.0, 0.1, -9.99999999}}, "0.2", false},
};

TEST_P(EcdViewFigureTest, MovesTheSpectrumByNoThousandthOfAPixel) {
    for (const ViewCase& c : kCases) {
        SCOPED_TRACE(c.name);
        drawStates(c);
        for (const EcdAxis axis : {EcdAxis::Energy, EcdAxis::Wavelength}) {
            const FigureOptions options;
            const Figure full = EcdWindowFigure(session, fields, axis, options);
            const Figure view = EcdViewFigure(session, fields, axis, options, kRows);
            EXPECT_EQ(view.Left.From, full.Left.From);
            EXPECT_EQ(view.Left.To, full.Left.To);
            EXPECT_EQ(view.Left.Ticks.Major, full.Left.Ticks.Major);
            ASSERT_EQ(view.Bars.size(), full.Bars.size());
            ASSERT_EQ(view.Total.Points.size(), full.Total.Points.size());
            const double pixel = (full.Left.To - full.Left.From) / kRows;
            int differing = 0;
            for (std::size_t k = 0; k < full.Total.Points.size(); ++k) {
                const double a = view.Total.Points[k].y;
                const double b = full.Total.Points[k].y;
                EXPECT_LE(std::fabs(a - b), 1e-3 * pixel) << k;
                differing += a != b;
            }
            if (c.pruned)
                EXPECT_GT(differing, 0);
            else
                EXPECT_EQ(differing, 0);
        }
    }
}

// The ECD window's content: both views and the note on the gauge from states with R, the
// similarity in its place once a measured ECD is loaded (the energy view is then the full
// spectrum's figure, which the similarity is taken from too), and what stops either said in its
// place without stopping the other.
TEST_P(EcdViewFigureTest, DescribesTheWindowsViewsNotesAndSimilarity) {
    const auto sameCurve = [](const Figure& a, const Figure& b) {
        if (a.Total.Points.size() != b.Total.Points.size()) return false;
        for (std::size_t k = 0; k < a.Total.Points.size(); ++k)
            if (a.Total.Points[k].y != b.Total.Points[k].y) return false;
        return true;
    };
    drawStates(kCases[0]);
    const FigureOptions options;
    EcdWindowContent shown = DescribeEcdWindow(session, fields, options, kRows);
    ASSERT_TRUE(shown.Energy && shown.Wavelength);
    EXPECT_TRUE(
        sameCurve(*shown.Energy, EcdViewFigure(session, fields, EcdAxis::Energy, options, kRows)));
    EXPECT_EQ(shown.Notes.rfind("Rotatory strengths in the velocity gauge", 0), 0u) << shown.Notes;
    EXPECT_EQ(shown.Similarity, "no experimental ECD spectrum loaded");

    MeasuredSpectrum measured;
    measured.x = {2.5, 3.5, 4.5, 5.5, 7.0};
    measured.y = {1.0, -2.0, 3.0, 0.5, 0.1};
    measured.intensity = measured.y;
    measured.energyEv = measured.x;
    measured.unit = MeasuredXUnit::ElectronVolt;
    session.EcdExperiment = measured;
    shown = DescribeEcdWindow(session, fields, options, kRows);
    ASSERT_TRUE(shown.Energy && shown.Wavelength);
    EXPECT_TRUE(
        sameCurve(*shown.Energy, EcdWindowFigure(session, fields, EcdAxis::Energy, options)));
    EXPECT_EQ(shown.Similarity,
              SignedSimilarityLine(CurrentEcdSimilarity(session), session.Transform.shift));

    session.Table.RotatoryVelocity.assign(session.Table.RotatoryVelocity.size(), std::nullopt);
    shown = DescribeEcdWindow(session, fields, options, kRows);
    EXPECT_FALSE(shown.Energy);
    EXPECT_FALSE(shown.Wavelength);
    try {
        SessionEcdStrengths(session);
        ADD_FAILURE() << "states without R gave rotatory strengths";
    } catch (const std::exception& e) {
        EXPECT_EQ(shown.Notes, e.what());
    }
    try {
        CurrentEcdSimilarity(session);
        ADD_FAILURE() << "states without R gave a similarity";
    } catch (const std::exception& e) {
        EXPECT_EQ(shown.Similarity, e.what());
    }
}

}  // namespace
}  // namespace quelvant
