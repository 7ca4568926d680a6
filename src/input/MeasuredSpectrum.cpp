#include "input/MeasuredSpectrum.h"

#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "common/Error.h"

namespace quelvant {

namespace {

// Upper case without blanks, so that "1/ CM" and "Nanometers" compare as the file means them.
std::string squeezedUpper(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t')
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string lettersUpper(std::string_view text) {
    std::string out;
    for (char c : text)
        if (std::isalpha(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool isWordByte(char c) {
    // Bytes of UTF-8 letters such as the micro sign count as word bytes.
    return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

MeasuredXUnit JcampXUnit(std::string_view value, const std::string& where) {
    static const std::array<std::pair<std::string_view, MeasuredXUnit>, 14> known{{
        {"NANOMETERS", MeasuredXUnit::Nanometre},
        {"NANOMETER", MeasuredXUnit::Nanometre},
        {"NANOMETRES", MeasuredXUnit::Nanometre},
        {"NM", MeasuredXUnit::Nanometre},
        {"MICROMETERS", MeasuredXUnit::Micrometre},
        {"MICROMETER", MeasuredXUnit::Micrometre},
        {"MICROMETRES", MeasuredXUnit::Micrometre},
        {"MICRONS", MeasuredXUnit::Micrometre},
        {"UM", MeasuredXUnit::Micrometre},
        {"1/CM", MeasuredXUnit::Wavenumber},
        {"CM-1", MeasuredXUnit::Wavenumber},
        {"CM^-1", MeasuredXUnit::Wavenumber},
        {"EV", MeasuredXUnit::ElectronVolt},
        {"ELECTRONVOLTS", MeasuredXUnit::ElectronVolt},
    }};
    const std::string key = squeezedUpper(value);
    for (const auto& [name, unit] : known)
        if (key == name) return unit;
    throw Error(where + ": the x unit \"" + std::string(value) +
                "\" is not nanometres, micrometres, 1/CM or eV; the file is not an optical "
                "spectrum");
}

std::optional<MeasuredXUnit> HeaderXUnit(std::string_view header) {
    static const std::array<std::pair<std::string_view, MeasuredXUnit>, 8> words{{
        {"1/cm", MeasuredXUnit::Wavenumber},
        {"cm^-1", MeasuredXUnit::Wavenumber},
        {"cm-1", MeasuredXUnit::Wavenumber},
        {"nm", MeasuredXUnit::Nanometre},
        {"um", MeasuredXUnit::Micrometre},
        {"\xC2\xB5m", MeasuredXUnit::Micrometre},
        {"\xCE\xBCm", MeasuredXUnit::Micrometre},
        {"ev", MeasuredXUnit::ElectronVolt},
    }};
    std::string lower;
    for (char c : header) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The unit named first wins: in "Energy (eV), epsilon (M-1 cm-1)" the x column comes first.
    std::size_t best = std::string::npos;
    std::optional<MeasuredXUnit> found;
    for (const auto& [word, unit] : words) {
        for (std::size_t at = lower.find(word); at != std::string::npos;
             at = lower.find(word, at + 1)) {
            const std::size_t end = at + word.size();
            const bool starts = at == 0 || !isWordByte(lower[at - 1]);
            const bool ends = end == lower.size() || !isWordByte(lower[end]);
            if (starts && ends) {
                if (at < best) {
                    best = at;
                    found = unit;
                }
                break;
            }
        }
    }
    return found;
}

std::string_view XUnitName(MeasuredXUnit unit) {
    switch (unit) {
        case MeasuredXUnit::Nanometre:
            return "nm";
        case MeasuredXUnit::Micrometre:
            return "um";
        case MeasuredXUnit::Wavenumber:
            return "cm-1";
        case MeasuredXUnit::ElectronVolt:
            return "eV";
    }
    return "";
}

void SetIntensity(MeasuredSpectrum& spectrum) {
    const std::string key = lettersUpper(spectrum.yUnit);
    const bool mentionsEpsilon = key.find("EPSILON") != std::string::npos;
    const bool logarithm = mentionsEpsilon && key.rfind("LOG", 0) == 0;
    spectrum.epsilon = mentionsEpsilon;
    spectrum.intensity = spectrum.y;
    if (logarithm)
        for (double& v : spectrum.intensity) v = std::pow(10.0, v);
}

}  // namespace quelvant
