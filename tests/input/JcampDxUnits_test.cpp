#include "input/JcampDxUnits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/Error.h"
#include "input/JcampDxReader.h"
#include "support/TempFolder.h"
#include "support/Texts.h"

namespace quelvant {
namespace {

using test::Contains;

TEST(JcampXUnit, KnowsTheOpticalUnitsInTheirSpellings) {
    const std::vector<std::pair<const char*, MeasuredXUnit>> cases = {
        {"NANOMETERS", MeasuredXUnit::Nanometre},
        {"nm", MeasuredXUnit::Nanometre},
        {"MICROMETERS", MeasuredXUnit::Micrometre},
        {"1/CM", MeasuredXUnit::Wavenumber},
        {"1 / cm", MeasuredXUnit::Wavenumber},
        {"EV", MeasuredXUnit::ElectronVolt},
        // Words with the unit in parentheses, as the NIST Chemistry WebBook writes them.
        {"Wavelength (nm)", MeasuredXUnit::Nanometre},
        {"WAVELENGTH(NM)", MeasuredXUnit::Nanometre},
        {"  wavelength ( um ) ", MeasuredXUnit::Micrometre},
        {"Wavenumber (cm-1)", MeasuredXUnit::Wavenumber},
        {"WAVENUMBERS", MeasuredXUnit::Wavenumber},
        {"Energy (eV)", MeasuredXUnit::ElectronVolt},
    };
    for (const auto& [text, unit] : cases) EXPECT_EQ(JcampXUnit(text, "f, line 1: "), unit) << text;
    // Not optical, or a quantity that contradicts its unit.
    for (const char* text : {"ARBITRARY UNITS", "Wavelength", "Wavelength (cm-1)", "Energy (nm)",
                             "Time (s)", "(nm)"}) {
        try {
            JcampXUnit(text, "f, line 1: ");
            ADD_FAILURE() << text;
        } catch (const Error& e) {
            EXPECT_TRUE(Contains(e.what(), "f, line 1: the x unit")) << e.what();
        }
    }
}

// The header of a small spectrum in two points, with the labels that say what it is.
std::string Header(const std::string& dataType, const std::string& xUnit,
                   const std::string& yUnit) {
    return "##TITLE= t\n##JCAMP-DX= 4.24\n##DATA TYPE= " + dataType + "\n##XUNITS= " + xUnit +
           "\n##YUNITS= " + yUnit + "\n##XYPOINTS= (XY..XY)\n2.5 1\n3 2\n##END=\n";
}

struct HeaderCase {
    const char* dataType;
    const char* xUnit;
    const char* yUnit;
    std::optional<MeasuredXUnit> unit;  // empty: refused
    const char* message;                // a part of the refusal
};

// Units × data types: what a UV-Vis or ECD spectrum may say, and what makes a file another kind
// of spectrum, said at once on the line that says it.
TEST(JcampDxHeaders, AcceptOpticalSpectraAndNameTheKindOfAnyOther) {
    const std::vector<HeaderCase> cases = {
        {"UV/VIS SPECTRUM", "Wavelength (nm)", "Logarithm epsilon", MeasuredXUnit::Nanometre, ""},
        {"UV-VISIBLE SPECTRUM", "NANOMETERS", "ABSORBANCE", MeasuredXUnit::Nanometre, ""},
        {"UV/VIS SPECTRUM", "Wavenumber (cm-1)", "ABSORBANCE", MeasuredXUnit::Wavenumber, ""},
        {"UV/VIS SPECTRUM", "Energy (eV)", "MOLAR ABSORPTIVITY", MeasuredXUnit::ElectronVolt, ""},
        {"UV/VIS SPECTRUM", "Wavelength (um)", "ABSORBANCE", MeasuredXUnit::Micrometre, ""},
        // The ECD measures pass the reader as they are.
        {"CIRCULAR DICHROISM", "NANOMETERS", "DELTA EPSILON", MeasuredXUnit::Nanometre, ""},
        {"CD SPECTRUM", "nm", "MDEG", MeasuredXUnit::Nanometre, ""},
        {"CD SPECTRUM", "nm", "MILLIDEGREES", MeasuredXUnit::Nanometre, ""},
        {"CD SPECTRUM", "nm", "THETA", MeasuredXUnit::Nanometre, ""},
        {"INFRARED SPECTRUM",
         "1/CM",
         "ABSORBANCE",
         {},
         "line 3 (\"##DATA TYPE= INFRARED SPECTRUM\"): the file is an INFRARED SPECTRUM, not a "
         "UV-Vis or ECD spectrum"},
        {"Infrared Spectrum", "WAVENUMBERS", "ABSORBANCE", {}, "is an INFRARED SPECTRUM"},
        {"RAMAN SPECTRUM", "1/CM", "ARBITRARY UNITS", {}, "is a RAMAN SPECTRUM"},
        {"NMR SPECTRUM", "HZ", "ARBITRARY UNITS", {}, "is an NMR SPECTRUM"},
        {"MASS SPECTRUM", "M/Z", "RELATIVE ABUNDANCE", {}, "is a MASS SPECTRUM"},
        {"UV/VIS SPECTRUM",
         "NANOMETERS",
         "TRANSMITTANCE",
         {},
         "line 5 (\"##YUNITS= TRANSMITTANCE\"): the y values are TRANSMITTANCE"},
        {"UV/VIS SPECTRUM", "nm", "%T", {}, "the y values are %T"},
        {"UV/VIS SPECTRUM", "HZ", "ABSORBANCE", {}, "not an optical spectrum"},
    };
    test::TempFolder folder;
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(std::string(c.dataType) + " | " + c.xUnit + " | " + c.yUnit);
        const std::string path = folder.write("h.jdx", Header(c.dataType, c.xUnit, c.yUnit));
        if (c.unit) {
            const MeasuredSpectrum s = ReadJcampDx(path);
            EXPECT_EQ(s.unit, c.unit);
            EXPECT_EQ(s.x, (std::vector<double>{2.5, 3}));
            continue;
        }
        try {
            ReadJcampDx(path);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_TRUE(Contains(e.what(), path + ", line ")) << e.what();
            EXPECT_TRUE(Contains(e.what(), c.message)) << e.what();
        }
        // Any kind is still decoded for whoever asks for the data alone.
        EXPECT_EQ(DecodeJcampDx(path).y, (std::vector<double>{1, 2}));
    }
}

}  // namespace
}  // namespace quelvant
