// The ECD window's figure leaves the Gaussian bands' far tails out of its spectrum only where that
// moves no pixel of the picture; elsewhere it is the full spectrum's figure.

#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace
}  // namespace quelvant
