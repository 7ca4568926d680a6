#include "shell/BatchSummary.h"

#include <gtest/gtest.h>

#include "shell/Session.h"
#include "spectrum/MolarAbsorptivity.h"

namespace quelvant {
namespace {

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"plain 1.5", "plain 1.5"},       {"a,b", "\"a,b\""},   {"say \"x\"", "\"say \"\"x\"\"\""},
        {"two\nlines", "\"two\nlines\""}, {"cr\r", "\"cr\r\""}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

// The first of equal strengths is the brightest; numbers are the shortest round-trip texts; the
// peak is the largest sample's grid wavelength.
TEST(SummaryLineOf, PicksFirstBrightestAndThePeak) {
    Session session;
    session.Table.StateCount = 3;
    session.Table.WavelengthNm = {0, 400.5, 300, 280};
    session.Table.EnergyEv = {0, 3.095738, 4.132811, 4.428012};
    session.Table.OscStrength = {0, 0.01, 0.3, 0.3};
    session.Nm = WavelengthSpectrum{{0.1, 0.25, 0.5, 0.2, 0.1}, 5, 200, 600};
    const std::string line = SummaryLineOf("dir/x,y.log", "Gaussian", session);
    const std::string head = "\"dir/x,y.log\",Gaussian,3,400.5,3.095738,0.01,2,300,0.3,400,";
    ASSERT_EQ(line.substr(0, head.size()), head) << line;
    ASSERT_EQ(line.substr(line.size() - 4), ",ok\n") << line;
    // epsilon reads back as exactly the double it was written from
    const std::string epsilon = line.substr(head.size(), line.size() - 4 - head.size());
    EXPECT_EQ(std::stod(epsilon), MolarAbsorptivity(0.5)) << epsilon;
    EXPECT_EQ(epsilon.find('e'), std::string::npos) << epsilon;
}

TEST(SummaryLineOf, LeavesTheColumnsOfNothingEmpty) {
    EXPECT_EQ(SummaryLineOf("t.tab", "", Session{}), "t.tab,,0,,,,,,,,,ok\n");
    EXPECT_EQ(FailedSummaryLine("b.log", "ORCA", "Line 3: \"x\" is no number"),
              "b.log,ORCA,,,,,,,,,,\"Line 3: \"\"x\"\" is no number\"\n");
}

}  // namespace
}  // namespace quelvant
