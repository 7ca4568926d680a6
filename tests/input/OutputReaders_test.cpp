/*
 * Checks how the table of output readers recognises programs by the header of their output. One
 * test reads the header of every file in the corpus folders and the test data, and requires that
 * at most one entry of OutputReaders() claims each file. Another checks the program name
 * OutputProgramOf gives to real outputs. A third feeds hand-made bytes through RecogniseOutput to
 * pin down the rule for an ORCA header. The last checks that ReadOutputStates still sees the first
 * line after the header has been read for recognition.
 */
#include "input/OutputReaders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "input/ProgramDetection.h"

namespace quelvant {
namespace {

namespace fs = std::filesystem;

// Root of the test data, taken from the QUELVANT_TEST_DATA macro; each path below is appended to
// it.
const std::string kData = std::string(QUELVANT_TEST_DATA);

// The reader is named "bytes" and built over the given text. The name returned is the Program of
// whichever entry RecogniseOutput picks.
std::string_view programOfBytes(const std::string& bytes) {
    LineReader reader("bytes", bytes);
    return RecogniseOutput(reader).Program;
}

TEST(OutputReadersTest, RecognisesEachOutputByOneEntryAtMost) {
    std::vector<fs::path> files;
    // The corpus folders are optional: a name that is not a directory is skipped. Only their
    // top-level entries are taken. The suffixes join the macro's string literal at compile time.
    for (const char* folder :
         {QUELVANT_CORPUS, QUELVANT_CORPUS "-programs", QUELVANT_CORPUS "-ecd"})
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    // The test data, unlike the corpus folders, is walked recursively, and only regular files are
    // kept.
    for (const auto& entry : fs::recursive_directory_iterator(kData))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Without this, a wrong data path would give an empty list, and the loop would pass having
    // checked nothing.
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        LineReader reader(file.string());
        const OutputHeader header = ReadOutputHeader(reader);
        int recognisedBy = 0;
        // Each bool adds 0 or 1, so the sum counts the entries that claim the header. A file no
        // entry claims still passes, since 0 <= 1.
        for (const OutputReader& entry : OutputReaders()) recognisedBy += entry.Recognises(header);
        EXPECT_LE(recognisedBy, 1) << file;
    }
}

TEST(OutputReadersTest, NamesTheProgramOfRealOutputs) {
    const struct {
        std::string path;
        std::string_view program;
    } files[] = {
        {kData + "/orca/dvb_td_orca5.out", "ORCA"},
        {kData + "/orca/dvb_td_orca6.out", "ORCA"},
        {kData + "/logs/cclib/cclib__basicGaussian09__dvb_td.out", "Gaussian"},
        {kData + "/programs/turbomole/cclib__Turbomole7.4__CO_TD_escf.out", "TURBOMOLE"},
        {kData + "/programs/turbomole/cclib__Turbomole7.4__CO_TD_exspectrum", "TURBOMOLE"},
        {kData + "/programs/turbomole/cclib__Turbomole7.4__CO_cc2_TD_CO.log", "TURBOMOLE"},
        {kData + "/programs/dalton/cclib__DALTON-2015__dvb_td.out", "DALTON"},
        {kData + "/programs/adf/cclib__ADF2013.01__dvb_td.adfout", "ADF"},
        {kData + "/programs/jaguar/cclib__Jaguar8.3__dvb_td.out", "Jaguar"},
        {kData + "/programs/psi4/psi4__tdscf-6__output.ref", "Psi4"},
        {kData + "/programs/psi4/psi4__tdscf-7__output.ref", "Psi4"},
        {kData + "/programs/psi4/psi4__tdscf-8__output.ref", "Psi4"},
        {kData + "/programs/cclib__QChem5.4__dvb_td.out", "Q-Chem"},
        {kData + "/programs/cclib__NWChem7.0__dvb_td.out", "NWChem"},
        {kData + "/programs/cclib__GAMESS-US2018__water_cis_saps.out", "GAMESS"},
        // Firefly's header also names the GAMESS versions it grew from.
        {kData + "/programs/cclib__Firefly8.0__dvb_td.out", "Firefly"},
        // Nobody's header: read as a Gaussian log.
        {kData + "/tables/two_states.txt", "Gaussian"},
    };
    // two_states.txt carries no program's header, yet it is expected to come back as Gaussian, the
    // name used when nothing else matches.
    for (const auto& f : files) EXPECT_EQ(OutputProgramOf(f.path), f.program) << f.path;
}

TEST(OutputReadersTest, AnOrcaOutputNeedsBothTheBannerAndTheVersionInTheHeader) {
    const std::string banner = "                 * O   R   C   A *\r\n";
    const std::string version = "      Program Version 4.2.1 -  RELEASE  -\n";
    std::string filler;
    // The kHeaderLines filler lines push the version line past the header window. So the banner +
    // filler + version case is refused, although both lines are present.
    for (long i = 0; i < kHeaderLines; ++i) filler += "x\n";
    const struct {
        std::string bytes;
        std::string_view program;
    } cases[] = {
        {banner + version, "ORCA"},
        {version + "\n" + banner, "ORCA"},
        {banner + "Program Version 5.0\n", "Gaussian"},
        {banner + "Program Version x.0.0\n", "Gaussian"},
        {banner + "the Program Version 5.0.0\n", "Gaussian"},
        {banner, "Gaussian"},
        {version, "Gaussian"},
        {"* O R C A *\n" + version, "Gaussian"},
        {banner + filler + version, "Gaussian"},
        {"", "Gaussian"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(programOfBytes(c.bytes), c.program) << c.bytes.substr(0, 80);
}

// This one line serves both as the header read for recognition and as the only state. Table arrays
// are indexed from 1, so [1] is that state.
TEST(OutputReadersTest, ReadsFromTheFirstLineAfterRecognising) {
    // The header is read to recognise the program; the reader still sees the first state line.
    const std::string log =
        " Excited State   1:      Singlet-A      4.0000 eV  309.96 nm  f=0.1000  <S**2>=0.000\n";
    LineReader reader("one.log", log);
    ReaderNotes notes;
    const ExcitedStates states = ReadOutputStates(reader, notes);
    ASSERT_EQ(states.Table.StateCount, 1);
    EXPECT_DOUBLE_EQ(states.Table.WavelengthNm[1], 309.96);
    EXPECT_DOUBLE_EQ(states.Table.OscStrength[1], 0.1);
}

}  // namespace
}  // namespace quelvant
