#pragma once

#include <string>

namespace quelvant {

// The line shape every state's band takes. Each is normalised to area 1, so f per eV and the
// molar absorptivity mean the same for all of them.
enum class BandProfile { Gaussian, Lorentzian, PseudoVoigt };

// The profile and, for the pseudo-Voigt, its Lorentzian fraction Eta (0 ... 1). The width is
// not here: it stays Sigma, the Gaussian's standard deviation, and the other profiles take the
// Gaussian's full width at half maximum.
struct BandShape {
    BandProfile Profile = BandProfile::Gaussian;
    double Eta = 0.5;
    bool operator==(const BandShape&) const = default;
};

// Full width at half maximum of a Gaussian of standard deviation sigma, 2 sqrt(2 ln 2) sigma,
// and back.
double FwhmOfSigma(double sigma);
double SigmaOfFwhm(double fwhm);

// The band of unit area and width sigma, centred on ec, at e (eV). The Gaussian is the one the
// program has always drawn, to the last bit. A sigma of 0 is an Error.
double BandProfileValue(const BandShape& shape, double sigma, double e, double ec);

// "gaussian", "lorentzian", "pseudo-voigt" (any case) and back; another text is an Error that
// names `what` (the option or field it came from).
BandProfile ParseBandProfile(const std::string& text, const std::string& what);
std::string BandProfileKeyword(BandProfile profile);
// As a chemist reads it: "Gaussian", "Lorentzian", "pseudo-Voigt".
std::string BandProfileName(BandProfile profile);

// A Lorentzian fraction from its text (decimal separator sep): a number from 0 to 1, or an Error
// naming `what`.
double ParseVoigtEta(const std::string& text, char sep, const std::string& what);

// The figures' note of the band shape, e.g. "Lorentzian, FWHM 0.471 eV" or
// "pseudo-Voigt (η 0.5), FWHM 0.471 eV"; empty for the Gaussian, whose pictures stay as they
// always were.
std::string BandShapeNote(const BandShape& shape, double sigma);

}  // namespace quelvant
