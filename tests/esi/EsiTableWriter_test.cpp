#include "esi/EsiTableWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/NumberText.h"
#include "support/EsiRecordsOf.h"
#include "support/Texts.h"

namespace quelvant {
namespace {

// Five states and the excitation block they came from. State 1 has two contributions above the
// 0.20 threshold (one negative), one equal to it and one below; state 2's f equals f_limit;
// state 3's wavelength equals nm_limit; none of state 4's contributions passes; state 5 has one.
struct Fixture {
    ExcitationTable table;
    EsiRecords records;

    Fixture() {
        struct State {
            double nm, f, cm;
            std::vector<std::vector<std::string>> contributions;  // coefficient, label
        };
        const std::vector<State> states{
            {400.10,
             0.12,
             24994.5,  // a half: the even neighbour 24994
             {{"0.65", "H-1->L"}, {"-0.21", "H->L+1"}, {"0.20", "H->L+2"}, {"0.15", "H->L+3"}}},
            {295, 0.010, 33898.3, {{"0.9", "H->L"}}},
            {200, 0.5, 50000, {{"0.9", "H->L"}}},
            {350.5,
             0.3,
             28531.5,  // a half: the even neighbour 28532
             {{"0.2", "H->L"}, {"-0.1", "H-1->L"}}},
            {250, 0.2, 40000, {{"-0.70", "H->L"}}},
        };
        table.StateCount = static_cast<int>(states.size());
        ResizeExcitationTable(table, table.StateCount);
        TextGrid grid;
        for (std::size_t v = 1; v <= states.size(); ++v) {
            const State& s = states[v - 1];
            table.WavelengthNm[v] = s.nm;
            table.OscStrength[v] = s.f;
            table.WavenumberCm[v] = s.cm;
            grid.push_back({"Excited", "State", std::to_string(v) + ":", "Singlet-A", "3.10", "eV",
                            "400.10", "nm", "f=0.12"});
            for (const auto& c : s.contributions)
                grid.push_back({"77", "->", "78", c[0], "", c[1], "", "", ""});
            grid.push_back(TextRow(EsiRecords::kColumns));
        }
        records = test::EsiRecordsOf(grid, table.StateCount);
    }
};

EsiThresholds thresholds(const std::string& f, const std::string& nm, const std::string& ci,
                         char separator) {
    return {
        f, nm, ci, StrToFloat(f, separator), StrToFloat(nm, separator), StrToFloat(ci, separator)};
}

using test::WithSeparator;

// The numbers of the rows (lines with a tab) in the user's separator; the title and footnote
// keep their full stops.
std::string inLocale(std::string text, char separator) {
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        const std::size_t lineEnd = std::min(text.find("\r\n", lineStart), text.size());
        if (text.substr(lineStart, lineEnd - lineStart).find('\t') != std::string::npos)
            for (std::size_t i = lineStart; i < lineEnd; ++i)
                if (text[i] == '.') text[i] = separator;
        lineStart = lineEnd + 2;
    }
    return text;
}

const std::string kTitle =
    "Table S**. Oscilator Strengths Calculated by TD-DFT Calculations.\r\n\r\n";
const std::string kHeader =
    "Excited State\tE (cm-1)\tl (nm)\tfa ( > 0.010)\tMajor contributions\t|CI coef| ( > 0.20)\r\n";
const std::string kFootnote = "\r\naOscilator strength.\r\n";

class EsiTableTextTest : public ::testing::TestWithParam<char> {};

TEST_P(EsiTableTextTest, WritesStatesAboveTheLimitsWithTheirMajorContributions) {
    const char sep = GetParam();
    Fixture x;
    const std::string text = EsiTableText(
        x.table, x.records,
        thresholds(WithSeparator("0.010", sep), "200", WithSeparator("0.20", sep), sep), sep);
    EXPECT_EQ(text, inLocale(kTitle + kHeader +
                                 "1\t24994\t400.1\t0.12\tH-1->L\t0.65\r\n"
                                 "\t\t\t\tH->L+1\t0.21\r\n"
                                 "4\t28532\t350.5\t0.3\t\r\n"
                                 "5\t40000\t250\t0.2\tH->L\t0.7\r\n" +
                                 kFootnote,
                             sep));
}

TEST_P(EsiTableTextTest, WritesNoContributionsTheRecordsDoNotHoldForTheseStates) {
    const char sep = GetParam();
    const EsiThresholds limits = thresholds("0", "0", "0", sep);
    Fixture x;
    // A table imported after the log: its states have no contributions of their own.
    x.records.MatchesTable = false;
    const std::string rows =
        "1\t24994\t400.1\t0.12\t\r\n"
        "2\t33898\t295\t0.01\t\r\n"
        "3\t50000\t200\t0.5\t\r\n"
        "4\t28532\t350.5\t0.3\t\r\n"
        "5\t40000\t250\t0.2\t\r\n";
    const std::string header =
        "Excited State\tE (cm-1)\tl (nm)\tfa ( > 0)\tMajor contributions\t|CI coef| ( > 0)\r\n";
    EXPECT_EQ(EsiTableText(x.table, x.records, limits, sep),
              inLocale(kTitle + header + rows + kFootnote, sep));

    // Records of fewer states than the table (a shorter log loaded before): the states they do
    // not reach get rows without contributions.
    Fixture y;
    y.records.StateRow.resize(2);
    y.records.StateAt.resize(2);
    y.records.ContributionCount.resize(2);
    const std::string text = EsiTableText(y.table, y.records, limits, sep);
    EXPECT_NE(text.find(inLocale("\t0.12\tH-1->L\t0.65\r\n\t\t\t\tH->L+1\t0.21\r\n"
                                 "\t\t\t\tH->L+2\t0.2\r\n\t\t\t\tH->L+3\t0.15\r\n2\t",
                                 sep)),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(inLocale("5\t40000\t250\t0.2\t\r\n", sep)), std::string::npos) << text;
}

// An output's states (an ORCA output gives 1e7/cm unrounded and f to 9 decimals) are written at a
// Gaussian log's precision, wavelength to 2 decimals and f to 4; a wavelength/f table's as typed.
TEST_P(EsiTableTextTest, AnOutputsStatesAreWrittenAtTheLogsPrecision) {
    const char sep = GetParam();
    const struct {
        bool fromOutput;
        const char* row;
    } cases[] = {{true, "1\t24994\t216.65\t0.1235\tH-1->L\t0.65\r\n"},
                 {false, "1\t24994\t216.651862122755\t0.123456789\t\r\n"}};
    for (const auto& c : cases) {
        Fixture x;
        x.table.WavelengthNm[1] = 216.651862122755;
        x.table.OscStrength[1] = 0.123456789;
        x.records.MatchesTable = c.fromOutput;
        const std::string text = EsiTableText(
            x.table, x.records, thresholds("0", "0", WithSeparator("0.5", sep), sep), sep);
        EXPECT_NE(text.find(inLocale(c.row, sep)), std::string::npos) << text;
    }
}

TEST_P(EsiTableTextTest, WithoutStatesWritesTitleHeaderAndFootnote) {
    const char sep = GetParam();
    ExcitationTable empty;
    ResizeExcitationTable(empty, 0);
    EXPECT_EQ(EsiTableText(empty, EsiRecords{}, thresholds("0", "0", "0", sep), sep),
              kTitle +
                  "Excited State\tE (cm-1)\tl (nm)\tfa ( > 0)\tMajor contributions\t"
                  "|CI coef| ( > 0)\r\n" +
                  kFootnote);
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, EsiTableTextTest, ::testing::Values('.', ','));

}  // namespace
}  // namespace quelvant
