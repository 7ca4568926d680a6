/*
 * Pins the same rule that tells an ORCA output from a Gaussian log, this time through
 * DetectOutputProgram, which takes a path, and DetectOutputProgramInBytes, which takes raw text.
 * Both results are OutputProgram enum values rather than names. Anything not accepted as ORCA, the
 * empty input included, is expected to be Gaussian.
 */
#include "input/ProgramDetection.h"

#include <gtest/gtest.h>

#include <string>

namespace quelvant {
namespace {

const std::string kData = std::string(QUELVANT_TEST_DATA);

TEST(ProgramDetectionTest, TellsOrcaOutputsFromGaussianLogsByTheirHeader) {
    const struct {
        std::string path;
        OutputProgram program;
    } files[] = {
        {kData + "/orca/dvb_td_orca5.out", OutputProgram::Orca},
        {kData + "/orca/dvb_td_orca6.out", OutputProgram::Orca},
        {kData + "/logs/cclib/cclib__basicGaussian09__dvb_td.out", OutputProgram::Gaussian},
        {kData + "/tables/two_states.txt", OutputProgram::Gaussian},
    };
    // two_states.txt has neither program's header; Gaussian is expected as the result when nothing
    // else matches.
    for (const auto& f : files) EXPECT_EQ(DetectOutputProgram(f.path), f.program) << f.path;
}

TEST(ProgramDetectionTest, NeedsBothTheBannerAndTheVersionInTheHeader) {
    const std::string banner = "                 * O   R   C   A *\r\n";
    const std::string version = "      Program Version 4.2.1 -  RELEASE  -\n";
    std::string filler;
    // Filler of kHeaderLines lines moves the version line out of the header window. Order within
    // the window does not matter: version before banner is still ORCA.
    for (long i = 0; i < kHeaderLines; ++i) filler += "x\n";
    const struct {
        std::string bytes;
        OutputProgram program;
    } cases[] = {
        {banner + version, OutputProgram::Orca},
        {version + "\n" + banner, OutputProgram::Orca},
        {banner + "Program Version 5.0\n", OutputProgram::Gaussian},
        {banner + "Program Version x.0.0\n", OutputProgram::Gaussian},
        {banner + "the Program Version 5.0.0\n", OutputProgram::Gaussian},
        {banner, OutputProgram::Gaussian},
        {version, OutputProgram::Gaussian},
        {"* O R C A *\n" + version, OutputProgram::Gaussian},
        {banner + filler + version, OutputProgram::Gaussian},
        {"", OutputProgram::Gaussian},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectOutputProgramInBytes(c.bytes), c.program) << c.bytes.substr(0, 80);
}

}  // namespace
}  // namespace quelvant
