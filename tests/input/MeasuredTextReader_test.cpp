/*
 * Tests ReadMeasuredText, which reads a spectrum of two numeric columns under any header lines,
 * with blanks, tabs, commas or semicolons between the numbers. It takes the x unit and the y unit
 * from the header. Bad input is refused with the file path, the line number and the line quoted.
 * Each test writes its text to a file in a TempFolder and reads it back. The last test checks that
 * ReadMeasuredSpectrumFile picks the JCAMP-DX or the text reader by what the file holds.
 */
#include "input/MeasuredTextReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/Error.h"
#include "input/MeasuredSpectrumFile.h"
#include "support/TempFolder.h"
#include "support/Texts.h"

namespace quelvant {
namespace {

using test::Contains;
using test::TempFolder;

// An empty unit means no x unit is expected to be recognised; yUnit is the y header text expected
// back, or empty.
struct TextCase {
    const char* name;
    const char* text;
    std::optional<MeasuredXUnit> unit;
    const char* yUnit;
};

// Besides plain separators, the cases cover a title line before the header, a blank between a
// number and its comma, blank lines between points and a trailing 0x1A byte. The last case has
// "Ev" and "nm" only inside longer words, so no unit is found.
TEST(MeasuredTextReader, ReadsTwoColumnsUnderAnyHeaderAndSeparator) {
    const std::vector<TextCase> cases = {
        {"bare blanks", "400 0.5\n410   1e-1\n", std::nullopt, ""},
        {"csv with unit", "Wavelength (nm),Absorbance\n400,0.5\n410,0.1\n",
         MeasuredXUnit::Nanometre, "Absorbance"},
        {"semicolons, CR LF", "Sample 12\r\nEnergy [eV];Abs\r\n400;0.5\r\n410;+0.1\r\n",
         MeasuredXUnit::ElectronVolt, "Abs"},
        {"tabs, wavenumbers", "cm-1\tepsilon (M-1 cm-1)\n400\t0.5\n\n410\t0.1\n\n",
         MeasuredXUnit::Wavenumber, "epsilon (M-1 cm-1)"},
        {"blank header, 1/cm", "wavenumber 1/cm absorbance\n400 , 0.5\n410 ,0.1\n",
         MeasuredXUnit::Wavenumber, ""},
        {"x column named first", "Energy (eV), epsilon (M-1 cm-1)\n400,0.5\n410,0.1\n",
         MeasuredXUnit::ElectronVolt, "epsilon (M-1 cm-1)"},
        {"micrometres", "lambda/um\tA\n400\t0.5\n410\t0.1\x1A", MeasuredXUnit::Micrometre, "A"},
        {"unit-like words inside others", "Evening run of the nmr tube\n400 0.5\n410 0.1\n",
         std::nullopt, ""},
    };
    TempFolder folder;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MeasuredSpectrum s = ReadMeasuredText(folder.write("s.csv", c.text));
        EXPECT_EQ(s.x, (std::vector<double>{400, 410}));
        EXPECT_EQ(s.y, (std::vector<double>{0.5, 0.1}));
        EXPECT_EQ(s.unit, c.unit);
        EXPECT_EQ(s.yUnit, c.yUnit);
        // None of these y units is a logarithm of epsilon, so intensity is y unchanged and no eV
        // axis is filled.
        EXPECT_EQ(s.intensity, s.y);
        EXPECT_TRUE(s.energyEv.empty());
    }
}

// With "log epsilon" the y column keeps the printed 4 and 3.5, while intensity holds 10^4 and
// 10^3.5.
TEST(MeasuredTextReader, TurnsLogEpsilonIntoEpsilon) {
    TempFolder folder;
    const MeasuredSpectrum s =
        ReadMeasuredText(folder.write("s.txt", "nm\tlog epsilon\n300\t4\n350\t3.5\n"));
    EXPECT_TRUE(s.epsilon);
    EXPECT_EQ(s.y, (std::vector<double>{4, 3.5}));
    EXPECT_DOUBLE_EQ(s.intensity[0], 1e4);
    EXPECT_DOUBLE_EQ(s.intensity[1], std::pow(10.0, 3.5));
}

// Every fragment listed for a case must appear in the message. "410,0,1" has three fields, a text
// line ends the data, and a header with no data has no pair at all.
TEST(MeasuredTextReader, RefusesWhatIsNotTwoNumbersNamingTheLine) {
    const std::vector<std::pair<const char*, std::vector<const char*>>> cases = {
        {"nm,A\n400,0.5\n410,0,1\n", {"line 3 (\"410,0,1\"): ", "is not two numbers"}},
        {"nm,A\n400,0.5\nend of data\n", {"line 3", "\"end of data\""}},
        {"400 0.5\n410 nan\n", {"line 2"}},
        {"Wavelength,Abs\n", {"no line of two numbers"}},
    };
    TempFolder folder;
    for (const auto& [text, parts] : cases) {
        SCOPED_TRACE(text);
        try {
            ReadMeasuredText(folder.write("bad.csv", text));
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_TRUE(Contains(e.what(), "bad.csv")) << e.what();
            for (const char* part : parts) EXPECT_TRUE(Contains(e.what(), part)) << e.what();
        }
    }
}

// In the first case, log epsilon 400 gives 10^400, which overflows a double to inf, so point 2 is
// refused. In the last case, the NUL byte inside "41" 0 "0" appears in the message as a backslash
// and a zero.
TEST(MeasuredTextReader, RefusesNonFiniteValuesSinglePointsAndShowsControlBytes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"nm\tlog epsilon\n300\t4\n350\t400\n",
         "line 3 (\"350\t400\"): point 2 is x = 350, y = 400 (epsilon = 10^y = inf)"},
        {"nm A\n400 1\n", "the spectrum has one point"},
        {"nm A\n400 1\n400 2\n", "all its points at x = 400"},
        {"400 1\n41" + std::string(1, '\0') + "0 2\n",
         "line 2 (\"41\\00 2\"): the line is not two numbers"},
    };
    TempFolder folder;
    for (const auto& [text, part] : cases) {
        SCOPED_TRACE(part);
        try {
            ReadMeasuredText(folder.write("bad.txt", text));
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            // The message names the full path inside the temporary folder, not just the file name.
            EXPECT_TRUE(Contains(e.what(), folder.path().string() + "/bad.txt")) << e.what();
            EXPECT_TRUE(Contains(e.what(), part)) << e.what();
        }
    }
}

// a.jdx holds plain columns and b.txt holds JCAMP labels after a blank first line. Each is read by
// the reader its content calls for, whatever its extension says.
TEST(MeasuredSpectrumFile, ChoosesTheReaderByContent) {
    TempFolder folder;
    const MeasuredSpectrum text =
        ReadMeasuredSpectrumFile(folder.write("a.jdx", "nm A\n1 2\n5 6\n"));
    EXPECT_EQ(text.x, (std::vector<double>{1, 5}));
    const MeasuredSpectrum jcamp = ReadMeasuredSpectrumFile(
        folder.write("b.txt",
                     "\n##TITLE= t\n##XUNITS= EV\n##YUNITS= A\n##XYPOINTS=(XY..XY)\n3 4\n5 6\n"
                     "##END=\n"));
    EXPECT_EQ(jcamp.x, (std::vector<double>{3, 5}));
    EXPECT_EQ(jcamp.unit, MeasuredXUnit::ElectronVolt);
}

}  // namespace
}  // namespace quelvant
