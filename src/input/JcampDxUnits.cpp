/*
 * Maps the label values of a JCAMP-DX file to what they say about the spectrum, each by comparison
 * with a constant table. Each public function first squeezes the value with SqueezedUpper (upper
 * case, no blanks or tabs). JcampXUnit looks for an exact unit name, then for the "QUANTITY(UNIT)"
 * form, and throws when both fail. ForeignDataType and ForeignYUnit look for a table word anywhere
 * in the value and build their message from the value trimmed but with its inner blanks kept. No
 * state is kept apart from the tables.
 */
#include "input/JcampDxUnits.h"

#include <array>
#include <cctype>
#include <utility>

#include "common/Error.h"
#include "common/ErrorContext.h"

namespace quelvant {

namespace {

// Keys must already be in squeezed form (upper case, no blanks), because UnitNamed compares them
// with == against SqueezedUpper output. "WAVENUMBERS" is here as well as in kQuantities, so a bare
// quantity word is taken as a unit.
constexpr std::array<std::pair<std::string_view, MeasuredXUnit>, 18> kXUnits{{
    {"NANOMETERS", MeasuredXUnit::Nanometre},
    {"NANOMETER", MeasuredXUnit::Nanometre},
    {"NANOMETRES", MeasuredXUnit::Nanometre},
    {"NANOMETRE", MeasuredXUnit::Nanometre},
    {"NM", MeasuredXUnit::Nanometre},
    {"MICROMETERS", MeasuredXUnit::Micrometre},
    {"MICROMETER", MeasuredXUnit::Micrometre},
    {"MICROMETRES", MeasuredXUnit::Micrometre},
    {"MICRONS", MeasuredXUnit::Micrometre},
    {"UM", MeasuredXUnit::Micrometre},
    {"\xC2\xB5M", MeasuredXUnit::Micrometre},  // micro sign
    {"\xCE\xBCM", MeasuredXUnit::Micrometre},  // Greek mu
    {"1/CM", MeasuredXUnit::Wavenumber},
    {"CM-1", MeasuredXUnit::Wavenumber},
    {"CM^-1", MeasuredXUnit::Wavenumber},
    {"WAVENUMBERS", MeasuredXUnit::Wavenumber},
    {"EV", MeasuredXUnit::ElectronVolt},
    {"ELECTRONVOLTS", MeasuredXUnit::ElectronVolt},
}};

// The quantity written before a unit in parentheses, and the kind of unit it takes.
enum class Quantity { Wavelength, Wavenumber, Energy };
constexpr std::array<std::pair<std::string_view, Quantity>, 5> kQuantities{{
    {"WAVELENGTH", Quantity::Wavelength},
    {"WAVENUMBER", Quantity::Wavenumber},
    {"WAVENUMBERS", Quantity::Wavenumber},
    {"ENERGY", Quantity::Energy},
    {"PHOTONENERGY", Quantity::Energy},
}};

// Wavelength is the one quantity with two units. For example, "ENERGY(NM)" fails here, so
// QuantityWithUnit returns nothing and JcampXUnit throws.
bool Fits(Quantity quantity, MeasuredXUnit unit) {
    switch (quantity) {
        case Quantity::Wavelength:
            return unit == MeasuredXUnit::Nanometre || unit == MeasuredXUnit::Micrometre;
        case Quantity::Wavenumber:
            return unit == MeasuredXUnit::Wavenumber;
        case Quantity::Energy:
            return unit == MeasuredXUnit::ElectronVolt;
    }
    // Reached only for a value outside the enum.
    return false;
}

// Exact, whole-key match only; the table is small enough for a linear search.
std::optional<MeasuredXUnit> UnitNamed(std::string_view key) {
    for (const auto& [name, unit] : kXUnits)
        if (key == name) return unit;
    return std::nullopt;
}

// "WAVELENGTH(NM)": the quantity and the unit; nothing when the value is not of that form.
std::optional<MeasuredXUnit> QuantityWithUnit(const std::string& key) {
    const std::size_t open = key.find('(');
    // The npos test comes first, so back() is never called on an empty key. Refusing open == 0
    // rejects "(NM)", which has no quantity word.
    if (open == std::string::npos || open == 0 || key.back() != ')') return std::nullopt;
    // Takes the text between the parentheses. For "WAVELENGTH(NM)" (size 14, open 10) this is
    // substr(11, 2), giving "NM". For "X()" it gives an empty name, which matches no unit.
    const auto unit = UnitNamed(std::string_view(key).substr(open + 1, key.size() - open - 2));
    if (!unit) return std::nullopt;
    const std::string_view word = std::string_view(key).substr(0, open);
    // The first quantity named like the word decides; when its unit does not fit, no other entry
    // is tried.
    for (const auto& [name, quantity] : kQuantities)
        if (word == name) return Fits(quantity, *unit) ? unit : std::nullopt;
    return std::nullopt;
}

// Kinds of spectra by the words their ##DATA TYPE holds, and how a message names them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kForeignTypes{{
    {"INFRARED", "an"},
    {"IRSPECTRUM", "an"},
    {"RAMAN", "a"},
    {"NMR", "an"},
    {"NUCLEARMAGNETIC", "a"},
    {"MASS", "a"},
}};

// y measures of spectra that are no absorption or ECD spectrum.
constexpr std::array<std::string_view, 3> kForeignYUnits{{"TRANSMITTANCE", "%T", "T%"}};

// Unlike SqueezedUpper, this keeps inner blanks, so a message shows "INFRARED SPECTRUM" rather
// than "INFRAREDSPECTRUM".
std::string trimmedUpper(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::string out;
    for (char c : text) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return VisibleText(out);
}

}  // namespace

// Only spaces and tabs are dropped. The cast to unsigned char keeps bytes above 0x7F within the
// range toupper accepts.
std::string SqueezedUpper(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t')
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// "Wavelength (nm)" becomes "WAVELENGTH(NM)", which misses kXUnits and then resolves to Nanometre
// through the quantity form. The message quotes the value as written, not the squeezed key.
MeasuredXUnit JcampXUnit(std::string_view value, const std::string& where) {
    const std::string key = SqueezedUpper(value);
    if (const auto unit = UnitNamed(key)) return *unit;
    if (const auto unit = QuantityWithUnit(key)) return *unit;
    throw Error(where + "the x unit \"" + VisibleText(value) +
                "\" is not nanometres, micrometres, 1/CM or eV; the file is not an optical "
                "spectrum");
}

// The match is on a substring: "Infrared Spectrum" squeezes to "INFRAREDSPECTRUM", which contains
// "INFRARED". The table entry then gives only the article, and the message names the trimmed
// original value.
std::optional<std::string> ForeignDataType(std::string_view value) {
    const std::string key = SqueezedUpper(value);
    for (const auto& [word, article] : kForeignTypes)
        if (key.find(word) != std::string::npos)
            return "the file is " + std::string(article) + " " + trimmedUpper(value) +
                   ", not a UV-Vis or ECD spectrum";
    return std::nullopt;
}

// "Transmittance (%)" squeezes to "TRANSMITTANCE(%)" and is caught by its first word; "%T" and
// "T%" catch the short spellings wherever they appear.
std::optional<std::string> ForeignYUnit(std::string_view value) {
    const std::string key = SqueezedUpper(value);
    for (const std::string_view word : kForeignYUnits)
        if (key.find(word) != std::string::npos)
            return "the y values are " + trimmedUpper(value) +
                   ", not absorbance, epsilon or an ECD measure: save the spectrum as absorbance "
                   "first";
    return std::nullopt;
}

}  // namespace quelvant
