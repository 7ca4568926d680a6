/*
 * Writes sampled spectra as CSV and parses them back. readCsv splits the text into rows and
 * fields, and number parses a field with std::from_chars. expectRowsMatch requires every field to
 * equal its double in SpectrumSamples exactly. The tests cover an energy grid, a wavelength grid,
 * a zero-energy point and the experiment column.
 */
#include "export/SpectrumCsv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "spectrum/MolarAbsorptivity.h"
#include "spectrum/SpectrumModel.h"
#include "spectrum/WavelengthPlot.h"
#include "support/FileBytes.h"
#include "support/StateTables.h"
#include "support/TempFolder.h"

namespace quelvant {
namespace {

using Row = std::vector<std::string>;

// Every line must end in '\n'. std::getline drops the empty field after a trailing comma, so for
// "4,," it yields "4" and "", and the last empty field is added back here.
std::vector<Row> readCsv(const std::string& text) {
    std::vector<Row> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // A final line without '\n' is reported as a failure and ends the parse.
        EXPECT_NE(end, std::string::npos) << "the last line has no line end";
        if (end == std::string::npos) break;
        Row row;
        std::stringstream line(text.substr(start, end - start));
        std::string field;
        while (std::getline(line, field, ',')) row.push_back(field);
        if (!text.empty() && text[end - 1] == ',') row.push_back("");
        rows.push_back(row);
        start = end + 1;
    }
    return rows;
}

// The value starts as NaN so that a failed parse cannot match an expected number. The whole field
// must be consumed, so an empty field or trailing characters fail.
double number(const std::string& field) {
    double value = NAN;
    const auto r = std::from_chars(field.data(), field.data() + field.size(), value);
    EXPECT_TRUE(r.ec == std::errc{} && r.ptr == field.data() + field.size()) << field;
    return value;
}

// The wavelengths are set to 1239.84198 / E, so 3.9 eV gives about 317.9 nm.
ExcitationTable twoStates() {
    ExcitationTable t = test::StatesAtEnergies({{3.9, 0.42}, {5.1, 1.3}});
    t.WavelengthNm[1] = 1239.84198 / 3.9;
    t.WavelengthNm[2] = 1239.84198 / 5.1;
    return t;
}

// These are the five fixed columns. Band columns S1, S2 and so on follow them, and "experiment"
// comes last when it is present.
const char* const kHeader = "energy_eV,wavelength_nm,wavenumber_cm-1,f_per_eV,epsilon_L_mol-1_cm-1";

// Every number reads back as exactly the double it came from.
void expectRowsMatch(const std::vector<Row>& rows, const SpectrumSamples& s, bool bands) {
    // There is one header row plus one row per sample. A row is 5 fields wide plus one per band.
    // The band fields must add up to the total within a relative 1e-12.
    ASSERT_EQ(rows.size(), s.Total.size() + 1);
    for (std::size_t j = 0; j < s.Total.size(); ++j) {
        const Row& r = rows[j + 1];
        ASSERT_EQ(r.size(), 5 + (bands ? s.StateBands.size() : 0)) << j;
        EXPECT_EQ(number(r[0]), s.EnergyEv[j]);
        EXPECT_EQ(number(r[1]), s.WavelengthNm[j]);
        EXPECT_EQ(number(r[2]), s.WavenumberCm[j]);
        EXPECT_EQ(number(r[3]), s.Total[j]);
        EXPECT_EQ(number(r[4]), MolarAbsorptivity(s.Total[j]));
        if (bands) {
            double sum = 0;
            for (std::size_t k = 0; k < s.StateBands.size(); ++k) {
                EXPECT_EQ(number(r[5 + k]), s.StateBands[k][j]);
                sum += number(r[5 + k]);
            }
            EXPECT_NEAR(sum, s.Total[j], 1e-12 * (1 + s.Total[j]));
        }
    }
}

// The same samples are written without and with band columns. In both cases the file must contain
// no '\r', and its header must match.
TEST(SpectrumCsv, EnergySpectrumReadsBackExactlyWithAndWithoutBands) {
    const ExcitationTable table = twoStates();
    PlotState plot;
    plot.Sigma = 0.2;
    plot.EnergyLow = 1.5;
    plot.EnergyHigh = 7.25;
    SampleSpectrum(plot, table, 117);
    const SpectrumSamples s = EnergySpectrumSamples(table, plot.Sigma, {}, plot.EnergyLow,
                                                    plot.EnergyHigh, plot.SpectrumEv);
    for (bool bands : {false, true}) {
        test::TempFolder dir;
        const std::string path = dir / "spectrum.csv";
        WriteSpectrumCsv(path, s, bands);
        const std::string text = test::ReadBytes(path);
        EXPECT_EQ(text.find('\r'), std::string::npos);
        const std::vector<Row> rows = readCsv(text);
        std::string header = kHeader;
        if (bands) header += ",S1,S2";
        EXPECT_EQ(text.substr(0, text.find('\n')), header);
        expectRowsMatch(rows, s, bands);
        // wavelength and wavenumber of a row describe its energy
        EXPECT_NEAR(number(rows[1][1]) * number(rows[1][0]), 1239.84, 0.01);
        EXPECT_NEAR(number(rows[1][2]) / number(rows[1][0]), 8065.54, 0.01);
    }
}

// The wavelength grid's ends show up directly in the file: the first row is at 150 nm and the 46th
// at 600 nm.
TEST(SpectrumCsv, WavelengthSpectrumUsesItsOwnGridAndZeroEnergyHasNoWavelength) {
    const ExcitationTable table = twoStates();
    const WavelengthView view{150, 600, 0, 1, 46};
    const WavelengthSpectrum nm = ComputeWavelengthSpectrum(table, 0.25, {}, view.grid());
    const SpectrumSamples s =
        WavelengthSpectrumSamples(table, 0.25, {}, view.nmMin, view.nmMax, nm.SpectrumNm);
    const std::vector<Row> rows = readCsv(SpectrumCsvText(s, true));
    expectRowsMatch(rows, s, true);
    EXPECT_EQ(number(rows[1][1]), 150);
    EXPECT_EQ(number(rows[46][1]), 600);

    // On a 0 to 2 eV grid of three points the first energy is 0. It has no wavelength, so that
    // cell is empty, while its wavenumber and values are written as 0.
    const SpectrumSamples fromZero =
        EnergySpectrumSamples(table, 0.25, {}, 0, 2, std::vector<double>(3, 0.0));
    const std::vector<Row> zeroRows = readCsv(SpectrumCsvText(fromZero, false));
    ASSERT_EQ(zeroRows.size(), 4u);
    EXPECT_EQ(zeroRows[1], (Row{"0", "", "0", "0", "0"}));
}

// With an experiment loaded the last column holds it as the plots draw it; unmeasured points are
// empty fields.
TEST(SpectrumCsv, ExperimentColumnComesLastAndIsEmptyWhereNothingWasMeasured) {
    // A NaN experiment value becomes an empty last field. The row keeps the header's width, so the
    // experiment column still lines up after S2.
    SpectrumSamples s = EnergySpectrumSamples(twoStates(), 0.25, {}, 3, 5, {1, 2, 3});
    s.Experiment = {NAN, 0.75, 1.5};
    const std::vector<Row> rows = readCsv(SpectrumCsvText(s, true));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].back(), "experiment");
    EXPECT_EQ(rows[0][rows[0].size() - 2], "S2");
    EXPECT_EQ(rows[1].back(), "");
    EXPECT_EQ(rows[2].back(), "0.75");
    EXPECT_EQ(rows[3].back(), "1.5");
    EXPECT_EQ(rows[3].size(), rows[0].size());
}

}  // namespace
}  // namespace quelvant
