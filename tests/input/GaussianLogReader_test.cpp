#include "input/GaussianLogReader.h"

#include <gtest/gtest.h>

#include <string>

#include "common/Error.h"
#include "support/TempFolder.h"

namespace quelvant {
namespace {

constexpr const char* kExampleState =
    " Excited State   1:      Singlet-A      3.5000 eV  354.24 nm  f=0.0500";

class GaussianLogReaderTest : public ::testing::Test {
  protected:
    std::string write(const std::string& text) { return dir_.write("test.log", text); }

    // Scans and reads as the load does.
    ExcitationTable read(const std::string& path) {
        const LogScan scan = ScanGaussianLog(path);
        ExcitationTable table;
        ResizeExcitationTable(table, scan.StateCount());
        ReadStateLines(path, scan, table);
        return table;
    }

    test::TempFolder dir_;
};

TEST_F(GaussianLogReaderTest, RecognisesMarkerLinesExactly) {
    const struct {
        std::string line;
        bool state, start, end;
    } cases[] = {
        {kExampleState, true, false, false},
        {" Excited State ", true, false, false},
        {"  Excited State   1:", false, false, false},
        {" excited state   1:", false, false, false},
        {" Excited state symmetry could not be determined.", false, false, false},
        {" Excitation energies and oscillator strengths:", false, true, false},
        {"\tExcitation energies and oscillator strengths:  \r", false, true, false},
        {"Excitation energies and oscillator strengths:", false, true, false},
        {" Excitation energies and oscillator strengths: x", false, false, false},
        {" SavETr:  write IOETrn=   770", false, false, true},
        {" SavETr: write", false, false, false},
        {"SavETr:  write", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsStateLine(c.line), c.state) << c.line;
        EXPECT_EQ(IsBlockStart(c.line), c.start) << c.line;
        EXPECT_EQ(IsBlockEnd(c.line), c.end) << c.line;
    }
}

TEST_F(GaussianLogReaderTest, HandsOverTheBlockBetweenItsMarkersAndReportsBoth) {
    std::string text;
    for (int i = 1; i <= 99; ++i) text += " filler line\n";
    text += " Excitation energies and oscillator strengths:\n \n";  // lines 100, 101
    text += std::string(kExampleState) + "\n";                      // line 102
    for (int i = 103; i <= 119; ++i) text += "      76 -> 78         0.65\n";
    text += " SavETr:  write IOETrn=   770\n";  // line 120
    text += " Excited State   2:      Singlet-A      3.5000 eV  354.24 nm  f=0.0500\n";
    const LogScan scan = ScanGaussianLog(write(text));
    EXPECT_EQ(scan.BlockStartLine(), 102);
    EXPECT_EQ(scan.BlockEndLine(), 119);
    EXPECT_EQ(scan.StateCount(), 1);
    EXPECT_EQ(ScanMessages(scan),
              (std::vector<std::string>{
                  "The starting line of excitations detected! Starting from Line #102",
                  "The ending line of excitations detected! Ending at Line #119"}));
}

TEST_F(GaussianLogReaderTest, ReadsWavelengthFromTokenSevenAndFFromTokenNineWithThePeriod) {
    const ExcitationTable table = read(
        write(std::string(kExampleState) +
              "\n"
              " Excited State   2:      Singlet-A      3.5000 eV  400 nm  x=0.5\r\n"
              " Excited State   3:      Singlet-A      3.5000 eV  500 pm  f=1e-3  <S**2>=0.000\n"));
    ASSERT_EQ(table.StateCount, 3);
    EXPECT_EQ(table.WavelengthNm[1], 354.24);
    EXPECT_EQ(table.OscStrength[1], 0.05);
    EXPECT_EQ(table.WavelengthNm[2], 400);
    EXPECT_EQ(table.OscStrength[2], 0.5);
    EXPECT_EQ(table.WavelengthNm[3], 500);
    EXPECT_EQ(table.OscStrength[3], 0.001);
    EXPECT_EQ(table.WavelengthNm.size(), 13u);
}

TEST_F(GaussianLogReaderTest, WithoutMarkersTakesEveryStateLine) {
    const std::string path =
        write(std::string(kExampleState) + "\n some text\n" + std::string(kExampleState) + "\n");
    const LogScan scan = ScanGaussianLog(path);
    EXPECT_EQ(scan.StateCount(), 2);
    EXPECT_EQ(scan.BlockStartLine(), 0);
    EXPECT_EQ(scan.BlockEndLine(), 0);
    EXPECT_TRUE(ScanMessages(scan).empty());
    EXPECT_EQ(read(path).StateCount, 2);
}

TEST_F(GaussianLogReaderTest, OfSeveralListingsTakesOnlyTheLastAndSaysSo) {
    const std::string path =
        std::string(QUELVANT_TEST_DATA) + "/logs/two_listings_unrestricted.log";
    const LogScan scan = ScanGaussianLog(path);
    EXPECT_EQ(scan.StateLines, 6);
    EXPECT_EQ(scan.StateCount(), 3);
    EXPECT_EQ(scan.BlockStartLine(), 14);
    EXPECT_EQ(scan.BlockEndLine(), 25);
    EXPECT_EQ(ScanMessages(scan),
              (std::vector<std::string>{
                  "The starting line of excitations detected! Starting from Line #14",
                  "The ending line of excitations detected! Ending at Line #25",
                  "This log holds 2 listings of excited states; only the last one, from line 12, "
                  "is used."}));
    const ExcitationTable table = read(path);
    ASSERT_EQ(table.StateCount, 3);
    EXPECT_EQ(table.WavelengthNm[1], 1601.13);
    EXPECT_EQ(table.OscStrength[2], 0.0632);
    EXPECT_EQ(table.WavelengthNm[3], 825.44);
}

TEST_F(GaussianLogReaderTest, ALastListingWithoutEndRunsToTheEndOfTheFile) {
    const std::string path =
        write(" Excitation energies and oscillator strengths:\n \n" + std::string(kExampleState) +
              "\n text\n" + std::string(kExampleState) + "\n");
    const LogScan scan = ScanGaussianLog(path);
    EXPECT_EQ(scan.ListingEndLine, 0);
    EXPECT_EQ(scan.BlockEndLine(), 0);
    EXPECT_EQ(ScanMessages(scan).size(), 1u);
    EXPECT_EQ(read(path).StateCount, 2);
}

TEST_F(GaussianLogReaderTest, RefusesABadStateLineNamingFileLineAndText) {
    const struct {
        std::string stateLine;
        std::string quoted;  // what the message must show
    } cases[] = {
        {" Excited State   1:      Singlet-A      3,5000 eV  354,24 nm  f=0,0500", "'354,24'"},
        {" Excited State   1:      Singlet-A      3.5000 eV  354.24 nm  f=0,0500", "'0,0500'"},
        // An extra word in the label shifts the tokens: token 7 is then "eV".
        {" Excited State   1:      Singlet A      3.5000 eV  354.24 nm  f=0.0500", "'eV'"},
        {" Excited State   1:      Singlet-A      3.5000 eV  354.24 nm", "''"},
        {" Excited State   1:      Singlet-A      3.5000 eV    0.00 nm  f=0.0500", "0 nm"},
        // A stray NUL byte is shown, and the message goes on past it.
        {std::string(" Excited State   1:      Singlet-A      3.5000 eV  354,24 nm  f=0.05\0 x",
                     71),
         "f=0.05\\0 x\"): the wavelength '354,24' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        const std::string path = write(" line one\n" + c.stateLine + "\n");
        try {
            read(path);
            ADD_FAILURE() << "no error for " << c.stateLine;
        } catch (const Error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(path + ", line 2"), std::string::npos) << message;
            EXPECT_NE(message.find(c.quoted), std::string::npos) << message;
            EXPECT_NE(message.find("Excited State   1:"), std::string::npos) << message;
        }
    }
}

TEST_F(GaussianLogReaderTest, AMissingFileIsAnErrorNamingIt) {
    const std::string path = (dir_ / "absent.log").string();
    try {
        ScanGaussianLog(path);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
}

}  // namespace
}  // namespace quelvant
