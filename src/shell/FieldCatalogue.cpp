/*
 * Holds one constant table of facts for every Field and answers lookups into it. The table is
 * indexed by the enum's value, and a compile-time check ties that value to each entry's position,
 * so FactsOf is a plain array index. FieldDescription and the stream operator both read the
 * caption from the same entry. StartingTexts builds the first text of each field from the table,
 * writing decimal periods in the user's separator and leaving out check boxes.
 */
#include "shell/FieldCatalogue.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace quelvant {

namespace {

using enum Field;
using enum FieldKind;

// The array size must equal the number of Field values, and entry i must carry id i. An entry left
// out would be zero-filled with id LeftCm, so the check below would fail and stop the build.
constexpr std::array<FieldFacts, 26> kCatalogue{{
    {LeftCm, "Form1", "Edit1", "left range edge (cm-1)",
     "the left (high-energy) edge of the range in wavenumbers", "100000", Number, "--left-cm"},
    {RightCm, "Form1", "Edit2", "right range edge (cm-1)",
     "the right (low-energy) edge of the range in wavenumbers", "10000", Number, "--right-cm"},
    {LeftNm, "Form1", "Edit3", "left range edge (nm)", "the left edge of the range as wavelength",
     "100", Number, "--left-nm"},
    {RightNm, "Form1", "Edit4", "right range edge (nm)",
     "the right edge of the range as wavelength", "1000", Number, "--right-nm"},
    {Sigma, "Form1", "Edit5", "Sigma for Gaussian (eV)", "the band width", "0.2", Number,
     "--sigma"},
    {SpectrumBottom, "Form1", "Edit6", "bottom of the vertical range",
     "the value at the bottom of the energy plot", "0", Number, ""},
    {SpectrumTop, "Form1", "Edit7", "top of the vertical range",
     "the value at the top of the energy plot", "3.0", Number, ""},
    {PointCount, "Form1", "Edit8", "npoints in spectral description",
     "the points of the spectrum; leaving the field caps a count above 10000", "300", Number,
     "--points"},
    // The eV edges start as placeholders and follow the cm-1 edges at the first Draw.
    {LeftEv, "Form1", "Edit9", "left range edge (eV)",
     "the left edge of the range as photon energy", "1000", Number, "--left-ev"},
    {RightEv, "Form1", "Edit10", "right range edge (eV)",
     "the right edge of the range as photon energy", "1000", Number, "--right-ev"},
    {BarScale, "Form1", "Edit11", "scaling factor for the f bars",
     "the scale of the oscillator-strength bars", "1", Number, "--bar-scale"},
    {Correlate, "Form1", "CheckBox1", "Correlate NM Spec",
     "whether each change also redraws the wavelength window", "", CheckBox, ""},
    {NmLimit, "Form4", "nm_limit", "lower limit for wavelength (nm)",
     "a state enters the ESI table only above it", "200", Number, "--nm-limit"},
    {FLimit, "Form4", "f_limit", "threshold of f",
     "a state enters the ESI table only if its oscillator strength is above it", "0.01", Number,
     "--f-limit"},
    {CiLimit, "Form4", "cicoeff_limit", "threshold for abs(CI coefficient)",
     "a contribution enters the ESI table only if its |CI coefficient| is above it", "0.2", Number,
     "--ci-limit"},
    {HomoPosition, "Form4", "HOMOpos", "orbital number of HOMO",
     "the HOMO the label styles 4 to 7 count from", "77", Number, ""},
    {Style, "Form4", "style", "style of report", "the label style, 1 to 7", "1", Number, "--style"},
    {StyleExample, "Form4", "description", "example of the style of report",
     "a label in the chosen style", "77 -> 78", Text, ""},
    {WavelengthLow, "Form2", "Edit1", "lower wavelength of the wavelength window",
     "the left end of the wavelength axis, nm", "100", Number, ""},
    {WavelengthHigh, "Form2", "Edit2", "upper wavelength of the wavelength window",
     "the right end of the wavelength axis, nm", "1000", Number, ""},
    {WavelengthBottom, "Form2", "Edit3", "bottom of the wavelength window's vertical range",
     "the value at the bottom of the wavelength plot", "0", Number, ""},
    {WavelengthTop, "Form2", "Edit4", "top of the wavelength window's vertical range",
     "the value at the top of the wavelength plot", "0.2", Number, ""},
    {WavelengthLowCaption, "Form2", "xmin", "lower wavelength under the wavelength axis",
     "the wavelength shown under the left end of the axis", "100", Number, ""},
    {WavelengthHighCaption, "Form2", "xmax", "upper wavelength under the wavelength axis",
     "the wavelength shown under the right end of the axis", "1000", Number, ""},
    {EnergyShift, "Form5", "ShiftEdit", "Energy shift (eV)",
     "the computed states are moved to scale * E + shift", "0", Number, "--shift-ev"},
    {EnergyScale, "Form5", "ScaleEdit", "Energy scale",
     "the computed states are moved to scale * E + shift", "1", Number, "--scale-energy"},
}};

// Evaluated at compile time: each of the 26 entries' id is compared with its index, so a
// reordered, duplicated or missing entry stops the build.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kCatalogue.size(); ++i)
        if (static_cast<std::size_t>(kCatalogue[i].id) != i) return false;
    return true;
}
static_assert(InEnumOrder(), "the catalogue lists every field once, in the order of Field");

}  // namespace

std::span<const FieldFacts> FieldCatalogue() {
    // The span views the static array, so it stays valid for the whole run of the program.
    return kCatalogue;
}

const FieldFacts& FactsOf(Field field) {
    // The field must be one of the enum's values, since its number is used directly as the array
    // index.
    return kCatalogue[static_cast<std::size_t>(field)];
}

std::string FieldDescription(Field field) {
    return std::string(FactsOf(field).caption);
}

std::ostream& operator<<(std::ostream& out, Field field) {
    return out << FactsOf(field).caption;
}

std::map<Field, std::string> StartingTexts(char decimalSeparator) {
    std::map<Field, std::string> texts;
    for (const FieldFacts& facts : kCatalogue) {
        // Check boxes are skipped, so Correlate has no key in the map, and calling at() for it
        // would throw std::out_of_range.
        if (facts.kind == CheckBox) continue;
        std::string text(facts.startingText);
        // Only Number texts have their period replaced, so Text fields such as StyleExample keep
        // theirs. Example: with ',' Sigma's "0.2" becomes "0,2" and SpectrumTop's "3.0" becomes
        // "3,0".
        if (facts.kind == Number) std::replace(text.begin(), text.end(), '.', decimalSeparator);
        texts.emplace(facts.id, std::move(text));
    }
    return texts;
}

}  // namespace quelvant
