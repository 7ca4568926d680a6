/*
 * Tests JCAMP-DX reading at three levels. DecodeXyDataLine turns one data line into its x and y
 * values for each compression form, DecodeJcampDx decodes a whole file, and ReadJcampDx also
 * requires an optical spectrum and derives its unit and intensity. Small files are built as text
 * and written to a temporary folder, and public test files come from the test-data folders. Every
 * refusal is checked for the file, the line and the quoted text in its Error message.
 */
#include "input/JcampDxReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Error.h"
#include "input/JcampDxUnits.h"
#include "support/TempFolder.h"
#include "support/Texts.h"

namespace quelvant {
namespace {

using test::Contains;
using test::TempFolder;

// previousY is the last value of the line before, used when a line starts with a DIF. endsInDif
// tells whether the decoded line ended in a DIF form.
struct LineCase {
    const char* line;
    std::optional<double> previousY;
    double x;
    std::vector<double> y;
    bool endsInDif;
};

TEST(DecodeXyDataLine, DecodesEveryCompression) {
    const std::vector<LineCase> cases = {
        {"100 1 2 3", {}, 100, {1, 2, 3}, false},                      // AFFN
        {"1.5E+02,2.5e-1, -3", {}, 150, {0.25, -3}, false},            // AFFN, exponents, commas
        {"4000 +10160+10159-5", {}, 4000, {10160, 10159, -5}, false},  // PAC
        {"10@A1B2c3", {}, 10, {0, 11, 22, -33}, false},                // SQZ
        {"5a5b", {}, 5, {-15, -2}, false},                             // negative SQZ
        {"7A.5", {}, 7, {1.5}, false},                                 // SQZ with decimals
        {"1A0J5k", {}, 1, {10, 25, 23}, true},                         // DIF
        {"1A0U", {}, 1, {10, 10, 10}, false},                          // DUP of a value
        {"1A0JU", {}, 1, {10, 11, 12, 13}, true},                      // DUP of a DIF
        {"1Bs", {}, 1, {2, 2, 2, 2, 2, 2, 2, 2, 2}, false},            // s repeats nine times
        {"1A%S1", {}, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, true},  // DUP with two digits
        {"2 J", 5.0, 2, {6}, true},                                    // DIF from the line before
        {"1 2 3   $$ checkpoint", {}, 1, {2, 3}, false},               // comment
        {"3 A1\x1A", {}, 3, {11}, false},                              // end-of-file byte
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        // The third argument is the place written into any error message.
        const XyDataLine decoded = DecodeXyDataLine(c.line, c.previousY, "f, line 1");
        EXPECT_EQ(decoded.x, c.x);
        EXPECT_EQ(decoded.y, c.y);
        EXPECT_EQ(decoded.endsInDif, c.endsInDif);
    }
}

TEST(DecodeXyDataLine, RefusesWhatItCannotDecodeNamingTheLine) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"1 2 ?", "missing value"}, {"1 2 *", "'*'"},     {"1 J", "no value before it"},
        {"1 T", "repeat count"},    {"1", "no y values"}, {"J1 2", "must start with its x value"},
    };
    // Each malformed line must fail with its reason and the place passed in, such as a DIF with no
    // value before it or a line whose first word is not x.
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        try {
            DecodeXyDataLine(line, std::nullopt, "f.jdx, line 7: ");
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_TRUE(Contains(e.what(), message)) << e.what();
            EXPECT_TRUE(Contains(e.what(), "f.jdx, line 7")) << e.what();
        }
    }
}

// Eight points, 300 .. 307 nm, 0.100 .. 0.107, in DIF; line 15 starts with the Y-check.
std::string DifFile(const std::string& dataType = "UV-VISIBLE SPECTRUM",
                    const std::string& second = "303A03JJJJ") {
    return "##TITLE= test\n"
           "##JCAMP-DX= 4.24\n"
           "##DATA TYPE= " +
           dataType +
           "\n"
           "##XUNITS= NANOMETERS\n"
           "##YUNITS= ABSORBANCE\n"
           "##XFACTOR= 1\n"
           "##YFACTOR= 0.001\n"
           "##FIRSTX= 300\n"
           "##LASTX= 307\n"
           "##DELTAX= 1\n"
           "##NPOINTS= 8\n"
           "##FIRSTY= 0.1\n"
           "##XYDATA= (X++(Y..Y))\n"
           "300A00JJJ\n" +
           second + "\n##END=\n";
}

// Searching on from the end of the inserted text keeps a replacement that contains the searched
// text, such as '\n' to '\r\n', from being found again.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class JcampFile : public ::testing::Test {
  protected:
    // Each read writes the text to s.jdx in the fixture's folder and reads that path.
    MeasuredSpectrum read(const std::string& text) {
        return ReadJcampDx(folder.write("s.jdx", text));
    }
    TempFolder folder;
};

TEST_F(JcampFile, ReadsDifDataWithYCheckAfterTheFactors) {
    // The file must read the same with CRLF endings plus an end-of-file byte, with a $$ comment
    // after the data type, and with blanks before each label.
    for (const std::string& text :
         {DifFile(), Replaced(DifFile(), "\n", "\r\n") + "\x1A",
          DifFile("UV/VIS SPECTRUM  $$ a comment"), Replaced(DifFile(), "##", "  ##")}) {
        const MeasuredSpectrum s = read(text);
        ASSERT_EQ(s.x.size(), 8u);
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_DOUBLE_EQ(s.x[i], 300.0 + static_cast<double>(i));
            EXPECT_DOUBLE_EQ(s.y[i], 0.001 * (100.0 + static_cast<double>(i)));
        }
        EXPECT_EQ(s.xUnit, "NANOMETERS");
        EXPECT_EQ(s.yUnit, "ABSORBANCE");
        EXPECT_EQ(s.unit, MeasuredXUnit::Nanometre);
        // For absorbance the intensity equals y and epsilon stays false.
        EXPECT_EQ(s.intensity, s.y);
        EXPECT_FALSE(s.epsilon);
    }
}

TEST_F(JcampFile, RefusesBrokenOrForeignFilesNamingTheLine) {
    const std::vector<std::pair<std::string, std::vector<const char*>>> cases = {
        {DifFile("UV", "303A04JJJJ"), {"line 15", "Y-check", "104", "103"}},
        {DifFile("UV", "304A03JJJJ"), {"line 15", "X-check"}},
        {DifFile("UV", "303A03JJJ"), {"line 15", "7 points", "##NPOINTS (line 11) announces 8"}},
        {Replaced(DifFile(), "##NPOINTS= 8", "##NPOINTS= 9"), {"announces 9", "8 points"}},
        {DifFile("LINK"), {"line 3", "several blocks"}},
        {DifFile() + DifFile(), {"line 17", "several blocks"}},
        {Replaced(DifFile(), "NANOMETERS", "HZ"), {"line 4", "\"HZ\"", "not an optical spectrum"}},
    };
    for (const auto& [text, parts] : cases) {
        try {
            read(text);
            ADD_FAILURE() << "no error for\n" << text;
        } catch (const Error& e) {
            for (const char* part : parts) EXPECT_TRUE(Contains(e.what(), part)) << e.what();
            EXPECT_TRUE(Contains(e.what(), "s.jdx")) << e.what();
        }
    }
}

// Each of these x units is refused with the same reason.
TEST_F(JcampFile, RefusesEveryXUnitOfANonOpticalSpectrum) {
    for (const char* unit : {"HZ", "PPM", "SECONDS", "M/Z"}) {
        const std::string text = Replaced(DifFile(), "NANOMETERS", unit);
        try {
            read(text);
            ADD_FAILURE() << unit;
        } catch (const Error& e) {
            EXPECT_TRUE(Contains(e.what(), "not an optical spectrum")) << e.what();
        }
    }
}

TEST_F(JcampFile, ReadsXyPairsAndPeakTables) {
    for (const char* label : {"##XYPOINTS= (XY..XY)", "##PEAK TABLE=(XY..XY)"}) {
        SCOPED_TRACE(label);
        // XFACTOR 10 and YFACTOR 0.5 scale 2000, 2500, 3000 and 6, 4, 2 to the expected values.
        // For LOGARITHM EPSILON the intensity is 10^y: 1000, 100 and 10. Pairs may be split by
        // commas, semicolons or blanks and may run across lines, and a $$ line is skipped.
        const MeasuredSpectrum s =
            read(std::string("##TITLE= pairs\n##JCAMP-DX= 5.01\n##XUNITS= 1/CM\n"
                             "##YUNITS= LOGARITHM EPSILON\n##XFACTOR= 10\n##YFACTOR= 0.5\n"
                             "##NPOINTS= 3\n") +
                 label + "\n2000, 6; 2500,4\n$$ a remark\n3000 2\n##END=\n");
        EXPECT_EQ(s.x, (std::vector<double>{20000, 25000, 30000}));
        EXPECT_EQ(s.y, (std::vector<double>{3, 2, 1}));
        EXPECT_EQ(s.unit, MeasuredXUnit::Wavenumber);
        EXPECT_TRUE(s.epsilon);
        EXPECT_EQ(s.intensity, (std::vector<double>{1000, 100, 10}));
    }
}

// What a file could make the reader do and must not: take memory for a repeat count beyond any
// spectrum's size, hand on a value that is not finite, take one x value for a spectrum, or cut
// its message at a NUL byte. Each is refused naming the file and line.
TEST_F(JcampFile, RefusesUnboundedRepeatsNonFiniteValuesAndSinglePoints) {
    const std::string start = "##TITLE= t\n##JCAMP-DX= 4.24\n##XUNITS= NANOMETERS\n";
    const std::string grid = "##FIRSTX= 200\n##DELTAX= 1\n";
    const struct {
        std::string text;
        std::vector<std::string> parts;
    } cases[] = {
        {start + "##YUNITS= ABSORBANCE\n" + grid + "##XYDATA= (X++(Y..Y))\n200 1S999999999\n",
         {"line 8 (\"200 1S999999999\"): the repeat count \"1999999999\" would make the "
          "data longer than the 10000000 points a spectrum may hold"}},
        {start + "##YUNITS= ABSORBANCE\n" + grid +
             "##NPOINTS= 4\n##XYDATA= (X++(Y..Y))\n200 1T\n202 1U\n",
         {"line 10 (\"202 1U\"): the repeat count \"3\"",
          "longer than the 4 points ##NPOINTS (line 7) announces"}},
        {start + "##YUNITS= ABSORBANCE\n##NPOINTS= 1\n##XYPOINTS= (XY..XY)\n200 1 201 2\n",
         {"line 7 (\"200 1 201 2\"): the data are longer than the 1 points"}},
        {start + "##YUNITS= LOG(EPSILON)\n##XYPOINTS= (XY..XY)\n300 4\n400 400\n",
         {"line 7 (\"400 400\"): point 2 is x = 400, y = 400 (epsilon = 10^y = inf)",
          "not a finite number"}},
        {start + "##YUNITS= ABSORBANCE\n##YFACTOR= 1E300\n##XYPOINTS= (XY..XY)\n300 1E+10\n"
                 "400 1\n",
         {"line 7 (\"300 1E+10\"): point 1 is x = 300, y = inf"}},
        {start + "##YUNITS= ABSORBANCE\n##FIRSTX= 400\n##LASTX= 400\n##NPOINTS= 3\n"
                 "##XYDATA= (X++(Y..Y))\n400 1 2 3\n",
         {"all its points at x = 400; a spectrum needs at least two distinct x values"}},
        {start + "##YUNITS= ABSORBANCE\n##FIRSTX= 400\n##LASTX= 400\n##NPOINTS= 1\n"
                 "##XYDATA= (X++(Y..Y))\n400 1\n",
         {"the spectrum has one point; a spectrum needs at least two distinct x values"}},
        {start + "##YUNITS= ABSORBANCE\n##XYPOINTS= (XY..XY)\n400 1\n",
         {"the spectrum has one point; a spectrum needs at least two distinct x values"}},
        {start + "##YUNITS= ABSORBANCE\n" + grid + "##XYDATA= (X++(Y..Y))\n200 1" +
             std::string(1, '\0') + "2 3\n",
         {"line 8 (\"200 1\\02 3\"): the character '\\0' is no part of the data's "
          "compressions"}},
        {"##TITLE= t\n##XUNITS= NANO" + std::string(1, '\0') +
             "METERS\n##XYPOINTS= (XY..XY)\n300 1\n400 2\n",
         {"line 2 (\"##XUNITS= NANO\\0METERS\"): the x unit \"NANO\\0METERS\" is not"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parts.front());
        try {
            read(c.text);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            for (const std::string& part : c.parts)
                EXPECT_TRUE(Contains(e.what(), part)) << e.what();
            // Errors tied to a line carry ', line ' after the path, while whole-file ones, such as
            // the single-point cases, carry just ': '.
            EXPECT_TRUE(Contains(e.what(), folder.path().string() + "/s.jdx, line ") ||
                        Contains(e.what(), folder.path().string() + "/s.jdx: "))
                << e.what();
        }
    }
}

// The expected decode of one public file: its point count, the x unit mapped from its x-unit text,
// its first and last x, and its first y.
struct PublicFile {
    const char* name;
    std::size_t points;
    MeasuredXUnit unit;
    double firstX;
    double lastX;
    double firstY;
};

// Lancashire's test files, one per compression; FIRSTY and LASTX come from each file's header.
// Three are infrared spectra: decoded here, refused as spectra to compare with below.
TEST(JcampDxFiles, ReadEveryCompressionOfThePublicTestSet) {
    const std::vector<PublicFile> files = {
        {"dupinc1.jdx", 440, MeasuredXUnit::Nanometre, 250, 469.5, 1.1663},
        {"fixinc1.jdx", 3736, MeasuredXUnit::Wavenumber, 399.263973, 4001.31938, 112.8905654},
        {"pacdec1.jdx", 3301, MeasuredXUnit::Wavenumber, 4000, 700, 101.60},
        {"sqzdupd1.jdx", 18669, MeasuredXUnit::Wavenumber, 5000.0323, 499.95502, 0.98288858},
    };
    for (const PublicFile& f : files) {
        SCOPED_TRACE(f.name);
        const MeasuredSpectrum s =
            DecodeJcampDx(std::string(QUELVANT_TEST_DATA "/experiment/") + f.name);
        ASSERT_EQ(s.x.size(), f.points);
        EXPECT_EQ(JcampXUnit(s.xUnit, ""), f.unit);
        EXPECT_DOUBLE_EQ(s.x.front(), f.firstX);
        // The last x must lie within a relative 1e-9 of the header's LASTX.
        EXPECT_NEAR(s.x.back(), f.lastX, 1e-9 * f.lastX);
        // FIRSTY is rounded on its own; sqzdupd1's differs from its first ordinate in the fifth
        // digit.
        EXPECT_NEAR(s.y.front(), f.firstY, 1e-4 * f.firstY);
    }
}

TEST(JcampDxFiles, DupInc1IsAnAbsorbanceSpectrumInNanometres) {
    const MeasuredSpectrum s = ReadJcampDx(QUELVANT_TEST_DATA "/experiment/dupinc1.jdx");
    EXPECT_EQ(s.xUnit, "NANOMETERS");
    EXPECT_EQ(s.yUnit, "ABSORBANCE");
    // MAXY of the header. (Its MINY, 0.0604, is not met: the smallest decoded value is 0.0769,
    // while every Y-check and X-check, FIRSTY and MAXY agree.)
    EXPECT_NEAR(*std::max_element(s.y.begin(), s.y.end()), 3.3747, 1e-12);
    EXPECT_NEAR(s.y.back(), 0.1626, 1e-12);
    EXPECT_DOUBLE_EQ(s.x[1], 250.5);
}

// A missing file raises std::runtime_error, which no test catches, so each test that uses this
// fails with this message.
std::string StandardFile(const char* name) {
    const std::filesystem::path path = std::filesystem::path(QUELVANT_EXPERIMENT) / name;
    if (!std::filesystem::exists(path))
        throw std::runtime_error("The JCAMP-DX standard's test file " + path.string() +
                                 " is missing; these tests need the shared experiment folder");
    return path.string();
}

TEST(JcampDxFiles, TheStandardsFourEncodingsAgree) {
    // The AFFN file's x unit maps to no optical unit, so unit stays empty. The PAC and SQZ
    // encodings must decode to exactly the same x and y.
    const MeasuredSpectrum affn = DecodeJcampDx(StandardFile("BRUKAFFN.DX"));
    ASSERT_EQ(affn.y.size(), 16384u);
    EXPECT_FALSE(affn.unit.has_value());
    EXPECT_EQ(affn.y.front(), 2259260);                                     // FIRSTY
    EXPECT_EQ(*std::min_element(affn.y.begin(), affn.y.end()), -27593530);  // MINY
    EXPECT_EQ(*std::max_element(affn.y.begin(), affn.y.end()), 972201806);  // MAXY
    for (const char* name : {"BRUKPAC.DX", "BRUKSQZ.DX"}) {
        SCOPED_TRACE(name);
        const MeasuredSpectrum other = DecodeJcampDx(StandardFile(name));
        EXPECT_EQ(other.x, affn.x);
        EXPECT_EQ(other.y, affn.y);
    }
    // The DIF file holds a slightly different copy ("testspec", FIRSTY 2254931, MINY -27593239):
    // it must meet its own header and stay within 2e-5 of the peak of the others.
    const MeasuredSpectrum dif = DecodeJcampDx(StandardFile("BRUKDIF.DX"));
    ASSERT_EQ(dif.y.size(), 16384u);
    EXPECT_EQ(dif.x, affn.x);
    EXPECT_EQ(dif.y.front(), 2254931);
    EXPECT_EQ(*std::min_element(dif.y.begin(), dif.y.end()), -27593239);
    EXPECT_EQ(*std::max_element(dif.y.begin(), dif.y.end()), 972201806);
    // 2e-5 of the shared maximum allows about 19444 per point.
    for (std::size_t i = 0; i < dif.y.size(); ++i)
        ASSERT_NEAR(dif.y[i], affn.y[i], 2e-5 * 972201806) << "point " << i;
}

TEST(JcampDxFiles, AnNmrSpectrumIsNotOptical) {
    try {
        ReadJcampDx(StandardFile("BRUKSQZ.DX"));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(Contains(e.what(), "BRUKSQZ.DX, line 3 (\"##DATA TYPE= NMR Spectrum\"): "))
            << e.what();
        EXPECT_TRUE(Contains(e.what(), "is an NMR SPECTRUM, not a UV-Vis or ECD spectrum"))
            << e.what();
    }
}

}  // namespace
}  // namespace quelvant
