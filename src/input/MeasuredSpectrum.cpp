/*
 * Holds the helpers that both spectrum readers share. They recognise an x unit in a column header,
 * name units, derive the intensity from y, and refuse values that cannot be used. Error messages
 * reach back to the file: PointContext finds a point's line through the lineStarts table
 * (LineOfPoint), then MeasuredLineContext reopens the file to quote that line. The readers call
 * SetIntensity before RequireUsableValues, so an overflowing 10^y is caught.
 */
#include "input/MeasuredSpectrum.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "common/Error.h"
#include "common/ErrorContext.h"
#include "common/LineReader.h"
#include "common/NumberText.h"

namespace quelvant {

namespace {

// Keeps letters only. "LOG(EPSILON)" becomes "LOGEPSILON" and "Logarithm epsilon" becomes
// "LOGARITHMEPSILON", and both start with LOG.
std::string lettersUpper(std::string_view text) {
    std::string out;
    for (char c : text)
        if (std::isalpha(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// A unit word counts only when no word byte borders it, so the "nm" inside "nmr" is not taken for
// nanometres.
bool isWordByte(char c) {
    // Bytes of UTF-8 letters such as the micro sign count as word bytes.
    return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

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
    // For each word, occurrences are scanned from the left up to the first whole-word one; the
    // break skips later ones, which could only lie further right. The earliest position over all
    // words wins. In "Energy (eV), epsilon (M-1 cm-1)", "ev" at 8 beats "cm-1".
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
    // rfind with position 0 is a starts-with test. A key such as "EPSILONLOG" therefore gives
    // epsilon without the logarithm.
    const bool logarithm = mentionsEpsilon && key.rfind("LOG", 0) == 0;
    spectrum.epsilon = mentionsEpsilon;
    spectrum.intensity = spectrum.y;
    // Example: y = 4 gives intensity 10000. y = 400 overflows to infinity, which
    // RequireUsableValues then reports.
    if (logarithm)
        for (double& v : spectrum.intensity) v = std::pow(10.0, v);
}

long LineOfPoint(const MeasuredSpectrum& spectrum, std::size_t point) {
    const auto after =
        std::upper_bound(spectrum.lineStarts.begin(), spectrum.lineStarts.end(), point,
                         [](std::size_t p, const PointLine& start) { return p < start.point; });
    return after == spectrum.lineStarts.begin() ? 0 : std::prev(after)->line;
}

std::string MeasuredLineContext(const std::string& path, long line) {
    try {
        // Reads the file again from the top up to the wanted line. A line past the end falls
        // through to the plain context below.
        LineReader reader(path);
        std::string_view text;
        while (reader.next(text))
            if (reader.lineNumber() == line) return LineContext(path, line, text);
    } catch (const Error&) {
        // The file changed or went away since it was read: the line number must do.
    }
    return path + ", line " + std::to_string(line) + ": ";
}

std::string PointContext(const MeasuredSpectrum& spectrum, std::size_t point) {
    const long line = LineOfPoint(spectrum, point);
    return line > 0 ? MeasuredLineContext(spectrum.path, line) : spectrum.path + ": ";
}

void RequireUsableValues(const MeasuredSpectrum& spectrum, const std::string& conversions) {
    // y must be at least as long as x. A missing intensity counts as 0, which is finite. The first
    // bad point throws, numbered from 1.
    for (std::size_t i = 0; i < spectrum.x.size(); ++i) {
        const double intensity = i < spectrum.intensity.size() ? spectrum.intensity[i] : 0;
        if (std::isfinite(spectrum.x[i]) && std::isfinite(spectrum.y[i]) &&
            std::isfinite(intensity))
            continue;
        std::string values =
            "x = " + ShortestText(spectrum.x[i]) + ", y = " + ShortestText(spectrum.y[i]);
        // This case can only mean that 10^y overflowed, so the message shows the derived epsilon.
        if (std::isfinite(spectrum.y[i]) && !std::isfinite(intensity))
            values += " (epsilon = 10^y = " + ShortestText(intensity) + ")";
        throw Error(PointContext(spectrum, i) + "point " + std::to_string(i + 1) + " is " + values +
                    " after " + conversions + ", which is not a finite number");
    }
    if (spectrum.x.empty()) throw Error(spectrum.path + ": the spectrum holds no points");
    const auto [low, high] = std::minmax_element(spectrum.x.begin(), spectrum.x.end());
    // Equal minimum and maximum mean that every x is the same, which a single point always
    // satisfies.
    if (*low == *high)
        throw Error(spectrum.path + ": the spectrum has " +
                    (spectrum.x.size() == 1 ? std::string("one point")
                                            : "all its points at x = " + ShortestText(*low)) +
                    "; a spectrum needs at least two distinct x values");
}

}  // namespace quelvant
