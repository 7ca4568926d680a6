/*
 * Exercises the wavelength table reader on files and on in-memory text read through a LineReader,
 * checking the states it keeps, the state counter and the messages of the lines it refuses. States
 * are 1-based: statesOf walks indices 1 to StateCount, and the layout cases expect WavelengthNm to
 * hold ten more entries than there are states. Layouts and refusals run as parameterised suites,
 * and each refusal message must name both the file and the offending line. Table files are looked
 * up under the directory that QUELVANT_TEST_DATA expands to.
 */
#include "input/WavelengthTableReader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "common/Error.h"
#include "common/LineReader.h"

namespace quelvant {
namespace {

// The trailing slash lets a bare file name be appended directly, as in kTables + "two_states.txt".
const std::string kTables = std::string(QUELVANT_TEST_DATA) + "/tables/";

using States = std::vector<std::pair<double, double>>;

// Collects the (wavelength, f) pairs of states 1 to StateCount and skips slot 0, so comparisons
// ignore every slot outside the states; a table with StateCount 0 gives an empty list.
States statesOf(const ExcitationTable& t) {
    States states;
    for (int i = 1; i <= t.StateCount; ++i)
        states.emplace_back(t.WavelengthNm[static_cast<std::size_t>(i)],
                            t.OscStrength[static_cast<std::size_t>(i)]);
    return states;
}

// The name the bytes in memory go by in messages.
const std::string kName = "table.txt";

// Reads the text as though it were a file called kName, so the refusal tests can look for that
// name in the message.
ExcitationTable readTable(const std::string& content) {
    LineReader reader(kName, content);
    return ReadWavelengthTable(reader);
}

// Both files must yield the same two states, whether lines end in LF or CRLF and whether the last
// line has an end. Row 0 of the listing is taken as a heading, and each state row holds label,
// wavelength, wavenumber, f and energy in eV; for example 250 nm gives 1e7 / 250 = 40000 cm^-1.
TEST(ReadWavelengthTable, ReadsAndListsTheTwoStateExampleWithAndWithoutFinalLineEnd) {
    for (const char* name : {"two_states.txt", "two_states_crlf_no_final_eol.txt"}) {
        SCOPED_TRACE(name);
        ExcitationTable t = ReadWavelengthTable(kTables + name);
        ASSERT_EQ(t.StateCount, 2);
        EXPECT_EQ(t.WavelengthNm.size(), 12u);
        // The '.' argument is the decimal separator of the listed numbers.
        const TextTable listing = ConvertAndListStates(t, '.');
        ASSERT_EQ(listing.size(), 3u);
        EXPECT_EQ(listing[1], (TextRow{"S0 --> S1", "354.24", "28229.448961", "0.05", "3.500009"}));
        EXPECT_EQ(listing[2], (TextRow{"S0 --> S2", "250", "40000", "0.1", "4.959373"}));
    }
}

// what becomes the generated test name, content is the table text, and states are the pairs the
// reader must produce.
struct LayoutCase {
    const char* what;
    const char* content;
    States states;
};

class TableLayout : public ::testing::TestWithParam<LayoutCase> {};

// Also checks the size rule of states + 10 and that CountWavelengthTableStates, run on a second
// LineReader over the same text, gives the same count as the reader.
TEST_P(TableLayout, ReadsOneStatePerLineThatHoldsSomething) {
    const std::string content = GetParam().content;
    const ExcitationTable t = readTable(content);
    EXPECT_EQ(statesOf(t), GetParam().states);
    EXPECT_EQ(t.WavelengthNm.size(), GetParam().states.size() + 10);
    LineReader counter(kName, content);
    EXPECT_EQ(CountWavelengthTableStates(counter), static_cast<int>(GetParam().states.size()));
}

// The cases cover mixed tabs and blanks with CRLF, extra columns after the second number, blank or
// whitespace-only lines, exponent forms, a leading plus and a negative wavelength.
INSTANTIATE_TEST_SUITE_P(Layouts, TableLayout,
                         ::testing::Values(LayoutCase{"tabs and blanks",
                                                      "  354.24 \t \t0.05\t\r\n\t250  \t 0.1",
                                                      {{354.24, 0.05}, {250, 0.1}}},
                                           LayoutCase{"third number and words ignored",
                                                      "300 0.1 7 junk,here\n",
                                                      {{300, 0.1}}},
                                           LayoutCase{"blank lines make no state",
                                                      "\n300 0.1\n\n \t\r\n250 0.2\n\n\n",
                                                      {{300, 0.1}, {250, 0.2}}},
                                           LayoutCase{"exponents, signs and negative wavelength",
                                                      "3.5e2 1E-3\n-200 +0\n",
                                                      {{350, 0.001}, {-200, 0}}}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so every
                             // other character becomes '_': "tabs and blanks" becomes
                             // "tabs_and_blanks".
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The smallest wavelength whose wavenumber the listing can still show, and an f near 0.
TEST(ReadWavelengthTable, ReadsNumbersAtTheEdgesOfWhatIsListed) {
    // 4.9e-324 is the smallest positive subnormal double, so f stays nonzero. The wavenumber 1e7 /
    // 1.1e-6 ≈ 9.1e12 must still list without throwing.
    ExcitationTable t = readTable("1.1e-6 4.9e-324\n");
    EXPECT_EQ(statesOf(t), (States{{1.1e-6, 4.9e-324}}));
    EXPECT_NO_THROW(ConvertAndListStates(t, '.'));
}

struct RefusalCase {
    const char* content;
    const char* lineAndText;  // what the message must name besides the file
};

class TableRefusal : public ::testing::TestWithParam<RefusalCase> {};

// The case passes only if an Error is thrown whose text holds both the file name and the fragment.
// Reading without a throw fails the case, and an exception of any other type escapes the catch.
TEST_P(TableRefusal, NamesFileLineAndText) {
    const std::string path = kName;
    try {
        readTable(GetParam().content);
        FAIL() << "accepted " << GetParam().content;
    } catch (const Error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().lineAndText), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    BadLines, TableRefusal,
    ::testing::Values(
        // A decimal comma is never a number in this file, whatever the locale.
        RefusalCase{"300,5 0.1\n", "line 1: the wavelength '300,5' is not a number"},
        RefusalCase{"300 0,1\n", "line 1: the oscillator strength '0,1' is not a number"},
        RefusalCase{"nm f\n300 0.1\n", "line 1: the wavelength 'nm' is not a number"},
        // One number must not borrow the next line's number as its f.
        RefusalCase{"300 0.1\n\n250\n200 0.3\n", "line 3: it holds one number only, '250'"},
        RefusalCase{"300 0.1\n0.0 0.2\n", "line 2: a wavelength of 0 nm"},
        // Numbers a double cannot hold say so, and are not called "not a number".
        RefusalCase{"1e999 0.1\n", "line 1: the wavelength '1e999' is a number too large"},
        RefusalCase{"300 0.1\n250 -1e309\n",
                    "line 2: the oscillator strength '-1e309' is a number too large"},
        RefusalCase{"300 1e-400\n",
                    "line 1: the oscillator strength '1e-400' is a number too small"},
        RefusalCase{
            "300 0.1\n1e-320 0.1\n",
            "line 2: the wavelength '1e-320' nm is too near 0: its wavenumber is too large"},
        // A table without states would leave nothing to draw: the earlier data stay.
        RefusalCase{"", "holds no states"}, RefusalCase{"\r\n\n \t\n", "holds no states"},
        RefusalCase{"300 0.10000000000000000000000000000000000000000000000000000000000000001\n",
                    "longer than 64 characters"}));

TEST(ReadWavelengthTable, RefusesAHeaderLineAndAMissingFile) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"header_line.txt", "header_line.txt cannot be read at line 1: the wavelength '#'"},
        {"no_such_table.txt", "no_such_table.txt"}};
    for (const auto& [name, expected] : cases) {
        try {
            ReadWavelengthTable(kTables + name);
            ADD_FAILURE() << "accepted " << name;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace quelvant
