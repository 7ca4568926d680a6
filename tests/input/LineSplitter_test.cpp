/*
 * Tests SplitLine, which cuts a line at runs of blanks into the numbered slots of a Tokens object,
 * starting at slot 1. The split helper turns the slots into a list and stops at the last non-empty
 * one, so trailing empty slots are not compared. The cases fix how tabs, carriage returns and
 * ideographic spaces are treated. They also check that each call clears what an earlier, longer
 * line left behind, and that a line of 120 tokens still fills slot 100 with the hundredth.
 */
#include "input/LineSplitter.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelvant {
namespace {

// Finds the highest non-empty slot among 1..kSlots and copies every slot up to it, empty ones
// included, so an empty token between two real ones stays visible in the result.
std::vector<std::string> split(std::string_view line, Tokens& tokens) {
    SplitLine(line, tokens);
    std::vector<std::string> out;
    int last = 0;
    for (int i = 1; i <= Tokens::kSlots; ++i)
        if (!tokens[i].empty()) last = i;
    for (int i = 1; i <= last; ++i) out.push_back(tokens[i]);
    return out;
}

struct SplitCase {
    const char* line;
    std::vector<std::string> tokens;
};

class SplitLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLineTest, CutsAtRunsOfBlanks) {
    Tokens tokens;
    EXPECT_EQ(split(GetParam().line, tokens), GetParam().tokens);
}

// A tab inside a token is kept ("a\tb"), while a leading tab and a trailing carriage return are
// removed. A tab standing alone between blanks, as in "a \t b", leaves an empty middle token.
INSTANTIATE_TEST_SUITE_P(
    Examples, SplitLineTest,
    ::testing::Values(
        SplitCase{
            " Excited State   1:      Singlet-A      3.5000 eV  354.24 nm  f=0.0500",
            {"Excited", "State", "1:", "Singlet-A", "3.5000", "eV", "354.24", "nm", "f=0.0500"}},
        SplitCase{"", {}}, SplitCase{"    ", {}}, SplitCase{"a \t b", {"a", "", "b"}},
        SplitCase{"a\tb c", {"a\tb", "c"}}, SplitCase{"\t x  y\r", {"x", "y"}},
        // An ideographic space is removed from the start of the second and later tokens only.
        SplitCase{"\xE3\x80\x80"
                  "a b",
                  {"\xE3\x80\x80"
                   "a",
                   "b"}},
        SplitCase{"a \xE3\x80\x80\xE3\x80\x80"
                  "b",
                  {"a", "b"}},
        SplitCase{"a b\xE3\x80\x80"
                  "c",
                  {"a",
                   "b\xE3\x80\x80"
                   "c"}}));

// The example line has nine tokens, so "354.24" lands in slot 7, "f=0.0500" in slot 9, and slot 10
// stays empty.
TEST(SplitLine, ExampleStateLineLeavesSlotTenEmpty) {
    Tokens tokens;
    SplitLine(" Excited State   1:      Singlet-A      3.5000 eV  354.24 nm  f=0.0500", tokens);
    EXPECT_EQ(tokens[7], "354.24");
    EXPECT_EQ(tokens[9], "f=0.0500");
    EXPECT_EQ(tokens[10], "");
}

// The same Tokens object is reused, so the second call must blank slots 2..kSlots that "two three
// four" had filled.
TEST(SplitLine, ShorterLineLeavesNothingOfTheLongerOne) {
    Tokens tokens;
    SplitLine("one two three four", tokens);
    SplitLine("five", tokens);
    EXPECT_EQ(tokens[1], "five");
    for (int i = 2; i <= Tokens::kSlots; ++i) EXPECT_EQ(tokens[i], "") << i;
}

TEST(SplitLine, DropsTokensBeyondTheHundredth) {
    std::string line;
    for (int i = 1; i <= 120; ++i) line += std::to_string(i) + " ";
    Tokens tokens;
    SplitLine(line, tokens);
    EXPECT_EQ(tokens[1], "1");
    EXPECT_EQ(tokens[100], "100");
}

}  // namespace
}  // namespace quelvant
