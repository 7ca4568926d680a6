/*
 * Computes the value of a unit-area band in Gaussian, Lorentzian or pseudo-Voigt shape, and
 * converts between sigma and full width at half maximum. It also reads and writes the profile
 * keywords and the Lorentzian fraction. All three profiles take their width from the Gaussian
 * sigma: the Lorentzian's half width is half the Gaussian's FWHM, so every shape has the same
 * FWHM. Parsing compares against BandProfileKeyword, so the accepted texts and the written
 * keywords cannot drift apart.
 */
#include "spectrum/BandShape.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "common/Error.h"
#include "common/NumberText.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant {

namespace {

constexpr long double kPi = 3.141592653589793238463L;

// 2 sqrt(2 ln 2): the Gaussian's full width at half maximum in standard deviations.
const long double kFwhmPerSigma = 2 * std::sqrt(2 * std::log(2.0L));

// Drops every whitespace character and lowercases the rest, so " PSEUDO-VOIGT " matches while
// "pseudo voigt" becomes "pseudovoigt" and does not; the unsigned char casts keep isspace and
// tolower defined for bytes above 127.
std::string lowered(const std::string& text) {
    std::string out;
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Three significant digits: 0.47096 gives "0.471"; very small or large values switch to exponent
// form, which still fits in 32 bytes.
std::string threeDigits(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

}  // namespace

double FwhmOfSigma(double sigma) {
    return static_cast<double>(kFwhmPerSigma * sigma);
}

double SigmaOfFwhm(double fwhm) {
    return static_cast<double>(fwhm / kFwhmPerSigma);
}

// The Gaussian is computed first because the pseudo-Voigt mixes it in; gamma is half the FWHM, so
// sigma 0.2 gives FWHM about 0.471 and gamma about 0.2355, and gamma / pi / (d^2 + gamma^2) peaks
// at 1 / (pi gamma) at d = 0 with area 1.
double BandProfileValue(const BandShape& shape, double sigma, double e, double ec) {
    const double gaussian = GaussianProfile(sigma, e, ec);
    if (shape.Profile == BandProfile::Gaussian) return gaussian;
    const long double gamma = kFwhmPerSigma * sigma / 2;
    const long double d = static_cast<long double>(e) - ec;
    const long double lorentzian = gamma / kPi / (d * d + gamma * gamma);
    if (shape.Profile == BandProfile::Lorentzian) return static_cast<double>(lorentzian);
    // Eta weighs the Lorentzian: eta 0 gives the Gaussian and eta 1 the Lorentzian, up to
    // rounding.
    return static_cast<double>(shape.Eta * lorentzian + (1 - shape.Eta) * gaussian);
}

BandProfile ParseBandProfile(const std::string& text, const std::string& what) {
    const std::string key = lowered(text);
    // A new enumerator must be added to this list as well, or its keyword is never accepted.
    for (const BandProfile p :
         {BandProfile::Gaussian, BandProfile::Lorentzian, BandProfile::PseudoVoigt})
        if (key == BandProfileKeyword(p)) return p;
    // The message quotes the text as given, not the lowered key.
    throw Error(what + " must be gaussian, lorentzian or pseudo-voigt, not \"" + text + "\"");
}

std::string BandProfileKeyword(BandProfile profile) {
    switch (profile) {
        case BandProfile::Lorentzian:
            return "lorentzian";
        case BandProfile::PseudoVoigt:
            return "pseudo-voigt";
        case BandProfile::Gaussian:
            // Gaussian falls out of the switch to the shared return, which also covers any value
            // outside the enumerators.
            break;
    }
    return "gaussian";
}

std::string BandProfileName(BandProfile profile) {
    switch (profile) {
        case BandProfile::Lorentzian:
            return "Lorentzian";
        case BandProfile::PseudoVoigt:
            return "pseudo-Voigt";
        case BandProfile::Gaussian:
            break;
    }
    return "Gaussian";
}

double ParseVoigtEta(const std::string& text, char sep, const std::string& what) {
    double eta = 0;
    // The negated range test also rejects NaN, because every comparison with NaN is false.
    if (ReadFloatText(text, sep, eta) != FloatText::Number || !(eta >= 0 && eta <= 1))
        throw Error(what +
                    " must be a number from 0 to 1 (the pseudo-Voigt band's Lorentzian "
                    "fraction), not \"" +
                    text + "\"");
    return eta;
}

std::string BandShapeNote(const BandShape& shape, double sigma) {
    if (shape.Profile == BandProfile::Gaussian) return {};
    std::string note = BandProfileName(shape.Profile);
    // Eta 0.5 with sigma 0.2 gives "pseudo-Voigt (η 0.5), FWHM 0.471 eV".
    if (shape.Profile == BandProfile::PseudoVoigt) note += " (η " + threeDigits(shape.Eta) + ")";
    return note + ", FWHM " + threeDigits(FwhmOfSigma(sigma)) + " eV";
}

}  // namespace quelvant
