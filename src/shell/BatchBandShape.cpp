/*
 * Checks and applies the batch options for the band profile, the pseudo-Voigt eta and the full
 * width. BandShapeUsageProblem runs the same parsing that ApplyBandShape does and turns its Errors
 * into a message, so a bad run can be refused before anything is applied.
 */
#include "shell/BatchBandShape.h"

#include "common/Error.h"
#include "shell/BandWidth.h"
#include "spectrum/BandShape.h"

namespace quelvant {

namespace {

// Options that are not set keep the default BandShape's values. Each parser gets its flag's name
// for its Error.
BandShape shapeOf(const BatchBandShapeOptions& options, char sep) {
    BandShape shape;
    if (options.profile) shape.Profile = ParseBandProfile(*options.profile, "--band-shape");
    if (options.eta) shape.Eta = ParseVoigtEta(*options.eta, sep, "--voigt-eta");
    return shape;
}

}  // namespace

std::optional<std::string> BandShapeUsageProblem(const BatchBandShapeOptions& options,
                                                 bool sigmaGiven, char sep) {
    if (options.fwhmEv && options.fwhmCm)
        return std::string("--fwhm-ev and --fwhm-cm both set the band width; give one");
    if (sigmaGiven && (options.fwhmEv || options.fwhmCm))
        return std::string(options.fwhmEv ? "--fwhm-ev" : "--fwhm-cm") +
               " and --sigma both set the band width; give one";
    try {
        const BandShape shape = shapeOf(options, sep);
        // This is tested on the parsed profile, so an eta without --band-shape is refused unless
        // the default profile is the pseudo-Voigt.
        if (options.eta && shape.Profile != BandProfile::PseudoVoigt)
            return std::string("--voigt-eta applies only to --band-shape pseudo-voigt");
    } catch (const Error& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

void ApplyBandShape(Session& session, Fields& fields, const BatchBandShapeOptions& options,
                    char sep) {
    session.Plot.Shape = shapeOf(options, sep);
    // The width texts are not checked in BandShapeUsageProblem. SigmaOfFwhmText checks them here
    // and throws an Error that names the flag.
    if (options.fwhmEv) TypeSigmaOfFwhm(fields, *options.fwhmEv, WidthUnit::Ev, sep, "--fwhm-ev");
    if (options.fwhmCm) TypeSigmaOfFwhm(fields, *options.fwhmCm, WidthUnit::Cm, sep, "--fwhm-cm");
}

}  // namespace quelvant
