#include "shell/BatchSummary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/CsvCells.h"
#include "shell/Session.h"
#include "spectrum/MolarAbsorptivity.h"
#include "support/EsiRecordsOf.h"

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
    const std::string head = "\"dir/x,y.log\",Gaussian,3,400.5,3.095738,0.01,,,,2,300,0.3,400,";
    ASSERT_EQ(line.substr(0, head.size()), head) << line;
    ASSERT_EQ(line.substr(line.size() - 4), ",ok\n") << line;
    // epsilon reads back as exactly the double it was written from
    const std::string epsilon = line.substr(head.size(), line.size() - 4 - head.size());
    EXPECT_EQ(std::stod(epsilon), MolarAbsorptivity(0.5)) << epsilon;
    EXPECT_EQ(epsilon.find('e'), std::string::npos) << epsilon;
}

TEST(SummaryLineOf, LeavesTheColumnsOfNothingEmpty) {
    EXPECT_EQ(SummaryLineOf("t.tab", "", Session{}), "t.tab,,0,,,,,,,,,,,,ok\n");
    EXPECT_EQ(FailedSummaryLine("b.log", "ORCA", "Line 3: \"x\" is no number"),
              "b.log,ORCA,,,,,,,,,,,,,\"Line 3: \"\"x\"\" is no number\"\n");
    // A spectrum that is 0 all over the range has no peak to report.
    Session dark;
    dark.Table.StateCount = 1;
    dark.Table.WavelengthNm = {0, 150};
    dark.Table.EnergyEv = {0, 8.265613};
    dark.Table.OscStrength = {0, 0};
    dark.Nm = WavelengthSpectrum{{0, 0, 0}, 3, 400, 600};
    EXPECT_EQ(SummaryLineOf("d.log", "Gaussian", dark),
              "d.log,Gaussian,1,150,8.265613,0,,,,1,150,0,,,ok\n");
}

// S1 and T1 are the lowest singlet and triplet by the multiplicity the excitation block's
// labels give (ORCA's spin-forbidden rows are labelled triplets), whatever their order;
// delta_est_ev is S1 - T1 as the printed energies give it. Without triplets those columns are
// empty; without labels state 1 is S1.
TEST(SummaryLineOf, TakesTheLowestSingletAndTripletByTheirLabels) {
    struct Case {
        std::vector<std::string> labels;  // of states 1, 2, 3
        const char* s1AndT1;              // s1_nm .. delta_est_ev
        std::vector<double> ev{0, 2.5, 3.5, 5};
    };
    const std::vector<Case> cases{
        {{"Triplet-A", "Singlet-A", "Triplet-A"}, "350,3.5,0.2,500,2.5,1"},
        {{"Singlet-A", "Singlet-A", "Singlet-A"}, "500,2.5,0,,,"},
        {{"Triplet-Bu", "Triplet-Bu", "Singlet-Ag"}, "250,5,0.4,500,2.5,2.5"},
        {{"Triplet-A", "Triplet-A", "Triplet-A"}, ",,,500,2.5,"},
        {{}, "500,2.5,0,,,"},
        // printed energies whose difference in doubles is 2.049299999999999
        {{"Triplet-A", "Singlet-A", "Triplet-A"},
         "350,12.2266,0.2,500,10.1773,2.0493",
         {0, 10.1773, 12.2266, 13}},
    };
    for (const Case& c : cases) {
        Session session;
        session.Table.StateCount = 3;
        session.Table.WavelengthNm = {0, 500, 350, 250};
        session.Table.EnergyEv = c.ev;
        session.Table.OscStrength = {0, 0, 0.2, 0.4};
        TextGrid grid{{"Excited", "State", "1:", c.labels.empty() ? "" : c.labels[0]},
                      {"1", "->", "2"}};
        for (std::size_t i = 1; i < c.labels.size(); ++i)
            grid.push_back({"Excited", "State", std::to_string(i + 1) + ":", c.labels[i]});
        session.Esi = test::EsiRecordsOf(grid, 3);
        session.Esi.MatchesTable = !c.labels.empty();
        // The six columns after file, program and states; the brightest state follows them.
        const std::string line = SummaryLineOf("m.log", "Gaussian", session);
        std::size_t from = 0;
        for (int comma = 0; comma < 3; ++comma) from = line.find(',', from) + 1;
        std::size_t to = from;
        for (int comma = 0; comma < 6; ++comma) to = line.find(',', to) + 1;
        EXPECT_EQ(line.substr(from, to - 1 - from), c.s1AndT1);
        EXPECT_EQ(line.substr(to, 10), "3,250,0.4,") << line;
    }
}

}  // namespace
}  // namespace quelvant
