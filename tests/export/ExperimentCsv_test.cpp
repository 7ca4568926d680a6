/*
 * Checks that ExperimentCsvText writes x, y and the energy of every point with full round-trip
 * digits; for example, 0.1 + 0.2 becomes 0.30000000000000004. WriteExperimentCsv must put exactly
 * those bytes in the file.
 */
#include "export/ExperimentCsv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace quelvant {
namespace {

TEST(ExperimentCsv, WritesThePointsAsReadWithTheirEnergies) {
    MeasuredSpectrum m;
    m.x = {250.5, 1e-7};
    m.y = {0.1 + 0.2, -3};
    m.energyEv = {4.949, 123456789.125};
    const std::string text = ExperimentCsvText(m);
    EXPECT_EQ(test::CrLfLines(text),
              (std::vector<std::string>{"x,y,energy_eV", "250.5,0.30000000000000004,4.949",
                                        "1e-07,-3,123456789.125"}));
    test::TempFolder folder;
    const std::string path = (folder / "e.csv").string();
    WriteExperimentCsv(path, m);
    EXPECT_EQ(test::ReadBytes(path), text);
}

}  // namespace
}  // namespace quelvant
