/*
 * Checks how orbitals are named against the HOMO and how a contribution's two orbital tokens
 * become a label in each of the seven styles. Every test passes 77 as the HOMO, so 77 is HOMO, 78
 * is LUMO and any other number is named by its distance from them. Styles outside one to seven
 * give no label. Styles that print names refuse tokens that are not whole numbers.
 * StyleDescription is checked against the labels that TransitionLabel itself produces.
 */
#include "esi/TransitionLabel.h"

#include <gtest/gtest.h>

#include "common/Error.h"

namespace quelvant {
namespace {

// Below the HOMO the name is HOMO minus the gap, for example 1 gives 77 - 1 = 76, so HOMO-76.
// Above it, LUMO is 78, so 80 gives LUMO+2.
TEST(OrbitalNameTest, NamesOrbitalsRelativeToTheHomo) {
    const struct {
        int n;
        std::string name;
    } cases[] = {{75, "HOMO-2"}, {76, "HOMO-1"}, {77, "HOMO"},  {78, "LUMO"},
                 {79, "LUMO+1"}, {80, "LUMO+2"}, {1, "HOMO-76"}};
    for (const auto& c : cases) EXPECT_EQ(OrbitalName(c.n, 77), c.name) << c.n;
}

// The style number, the first and second orbital tokens as typed, and the label expected for them.
struct LabelCase {
    int style;
    std::string first;
    std::string second;
    std::string label;
};

class TransitionLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(TransitionLabelTest, LabelsAContributionInItsStyle) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(TransitionLabel(c.style, c.first, c.second, 77), c.label);
}

// Styles 1 to 3 print the tokens bare, with "MO" or with "#". Styles 4 to 6 add the names in
// parentheses, and style 7 prints only the names. A spin letter becomes "_A" after the name, and a
// side without one gets no suffix.
INSTANTIATE_TEST_SUITE_P(
    Styles, TransitionLabelTest,
    ::testing::Values(
        LabelCase{1, "76", "80", "76 -> 80"}, LabelCase{2, "76", "80", "MO76 -> MO80"},
        LabelCase{3, "76", "80", "#76 -> #80"},
        LabelCase{4, "76", "80", "76 -> 80 (HOMO-1 -> LUMO+2)"},
        LabelCase{5, "76", "80", "MO76 -> MO80 (HOMO-1 -> LUMO+2)"},
        LabelCase{6, "76", "80", "#76 -> #80 (HOMO-1 -> LUMO+2)"},
        LabelCase{7, "76", "80", "HOMO-1 -> LUMO+2"},
        // Each side carries its own spin letter: as typed in 1 to 3, behind the name in 4 to 7.
        LabelCase{1, "77B", "78B", "77B -> 78B"}, LabelCase{2, "77B", "78B", "MO77B -> MO78B"},
        LabelCase{3, "77B", "78B", "#77B -> #78B"},
        LabelCase{4, "77A", "79A", "77A -> 79A (HOMO_A -> LUMO+1_A)"},
        LabelCase{7, "77A", "79A", "HOMO_A -> LUMO+1_A"},
        LabelCase{7, "76A", "78", "HOMO-1_A -> LUMO"},
        // A pair whose first orbital lies above the second is named as it stands.
        LabelCase{4, "78", "77", "78 -> 77 (LUMO -> HOMO)"},
        LabelCase{5, "77", "79", "MO77 -> MO79 (HOMO -> LUMO+1)"},
        LabelCase{7, "75", "77", "HOMO-2 -> HOMO"}, LabelCase{7, "78", "76", "LUMO -> HOMO-1"},
        // Tokens are not converted where no name is made.
        LabelCase{1, "80b", "x", "80b -> x"}));

// Out-of-range styles give std::nullopt rather than throwing, including negative ones.
TEST(TransitionLabelTest, GivesNoLabelOutsideTheSevenStyles) {
    for (int style : {0, 8, -1}) EXPECT_EQ(TransitionLabel(style, "77", "78", 77), std::nullopt);
}

// Only an upper-case spin letter is accepted after the digits. A lower-case letter or an empty
// token throws Error on either side.
TEST(TransitionLabelTest, StylesThatNameOrbitalsRefuseTokensThatAreNoWholeNumber) {
    for (int style : {4, 5, 6, 7}) {
        EXPECT_THROW(TransitionLabel(style, "77a", "78", 77), Error) << style;
        EXPECT_THROW(TransitionLabel(style, "77", "78b", 77), Error) << style;
        EXPECT_THROW(TransitionLabel(style, "77", "", 77), Error) << style;
    }
}

// Styles 1 to 6 describe themselves with the pair 77 -> 78. Style 7 uses 76 -> 80 instead, because
// its description must show offsets on both sides.
TEST(StyleDescriptionTest, ShowsTheExampleOfEachStyleAsTheStyleWouldLabelIt) {
    for (int style = 1; style <= 6; ++style)
        EXPECT_EQ(StyleDescription(style), TransitionLabel(style, "77", "78", 77)) << style;
    EXPECT_EQ(StyleDescription(7), "HOMO-1 -> LUMO+2");
    EXPECT_EQ(StyleDescription(7), TransitionLabel(7, "76", "80", 77));
    EXPECT_EQ(StyleDescription(0), std::nullopt);
    EXPECT_EQ(StyleDescription(8), std::nullopt);
}

}  // namespace
}  // namespace quelvant
