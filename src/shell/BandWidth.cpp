/*
 * Converts between a full width at half maximum, typed in eV or cm-1, and the text of the Sigma
 * field, which stays the one stored width. SigmaOfFwhmText does the checked conversion, and
 * TypeSigmaOfFwhm writes its result into the field.
 */
#include "shell/BandWidth.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/UnitConversion.h"
#include "spectrum/BandShape.h"

namespace quelvant {

double SigmaOfFwhmText(const std::string& text, WidthUnit unit, char sep, const std::string& what) {
    double fwhm = 0;
    const FloatText kind = ReadFloatText(text, sep, fwhm);
    if (kind != FloatText::Number) throw Error(what + ": " + FloatTextProblem(text, kind));
    // Written as !(fwhm > 0) so that 0, negatives and any value that fails the comparison are all
    // refused.
    if (!(fwhm > 0)) throw Error(kSigmaMustBePositive);
    const double sigma = SigmaOfFwhm(unit == WidthUnit::Cm ? CmToEv(fwhm) : fwhm);
    // A width in cm-1 so small that Sigma leaves the doubles is no width either.
    if (!(sigma > 0)) throw Error(kSigmaMustBePositive);
    return sigma;
}

std::string FwhmTextOfSigma(const Fields& fields, WidthUnit unit, char sep) {
    double sigma = 0;
    // An unreadable Sigma gives the empty text, so a full-width field shows nothing instead of a
    // wrong number.
    if (ReadFloatText(fields.text(Field::Sigma), sep, sigma) != FloatText::Number) return {};
    const double fwhm = FwhmOfSigma(sigma);
    return FloatToStr(unit == WidthUnit::Cm ? EvToCm(fwhm) : fwhm, sep);
}

void TypeSigmaOfFwhm(Fields& fields, const std::string& text, WidthUnit unit, char sep,
                     const std::string& what) {
    fields.setText(Field::Sigma, FloatToStr(SigmaOfFwhmText(text, unit, sep, what), sep));
}

}  // namespace quelvant
