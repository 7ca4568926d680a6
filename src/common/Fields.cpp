/*
 * Keeps parameter field texts in memory and reads numbers from any Fields, turning a conversion
 * failure into an Error that names the field by its description. PlainFields stores texts in a map
 * and checked boxes as a set of names.
 */
#include "common/Fields.h"

#include <array>
#include <utility>

#include "common/Error.h"
#include "common/NumberText.h"

namespace quelvant {

std::string PlainFields::text(std::string_view name) const {
    const auto it = texts_.find(name);
    // A name never set reads as an empty text, which StrToFloat and StrToInt both reject as not a
    // number.
    return it == texts_.end() ? std::string() : it->second;
}

void PlainFields::setText(std::string_view name, const std::string& text) {
    // Setting a name again replaces its earlier text.
    texts_.insert_or_assign(std::string(name), text);
}

bool PlainFields::checked(std::string_view name) const { return checked_.contains(name); }

void PlainFields::setChecked(std::string_view name, bool on) {
    // Unchecking a name that was never checked changes nothing.
    if (on)
        checked_.insert(std::string(name));
    else
        checked_.erase(std::string(name));
}

std::string FieldDescription(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 21> kWhat{{
        {"Edit1", "left range edge in cm-1"},
        {"Edit2", "right range edge in cm-1"},
        {"Edit3", "left range edge in nm"},
        {"Edit4", "right range edge in nm"},
        {"Edit5", "Sigma for Gaussian"},
        {"Edit6", "bottom of the vertical range"},
        {"Edit7", "top of the vertical range"},
        {"Edit8", "npoints in spectral description"},
        {"Edit9", "left range edge in eV"},
        {"Edit10", "right range edge in eV"},
        {"Edit11", "scaling factor for the f bars"},
        {"nm_limit", "lower limit for wavelength (nm)"},
        {"f_limit", "threshold of f"},
        {"cicoeff_limit", "threshold for abs(CI coefficient)"},
        {"HOMOpos", "orbital number of HOMO"},
        {"style", "style of report"},
        {"Form2.Edit1", "lower wavelength of the wavelength window"},
        {"Form2.Edit2", "upper wavelength of the wavelength window"},
        {"Form2.Edit3", "bottom of the wavelength window's vertical range"},
        {"Form2.Edit4", "top of the wavelength window's vertical range"},
        {"CheckBox1", "Correlate NM Spec"},
    }};
    // A linear search over the 21 pairs: "Edit5" gives "Sigma for Gaussian (Edit5)", while a name
    // not listed, such as "Form2.xmin", comes back bare.
    for (const auto& [field, what] : kWhat)
        if (field == name) return std::string(what) + " (" + std::string(name) + ")";
    return std::string(name);
}

namespace {
template <typename Convert>
auto readField(const Fields& fields, std::string_view name, Convert convert) {
    const std::string text = fields.text(name);
    // Only Error is caught, and it is rethrown with the field named, for example "The field Sigma
    // for Gaussian (Edit5) holds no valid number: 'x' is not a valid floating point value". Any
    // other exception passes unchanged.
    try {
        return convert(text);
    } catch (const Error& e) {
        throw Error("The field " + FieldDescription(name) + " holds no valid number: " + e.what());
    }
}
}  // namespace

double NumberIn(const Fields& fields, std::string_view name, char decimalSeparator) {
    return readField(fields, name,
                     [&](const std::string& t) { return StrToFloat(t, decimalSeparator); });
}

int IntegerIn(const Fields& fields, std::string_view name) {
    return readField(fields, name, [](const std::string& t) { return StrToInt(t); });
}

}  // namespace quelvant
