#pragma once

#include <optional>
#include <string>

#include "shell/Session.h"

namespace quelvant {

// The batch front end's band shape and band width as a full width.
struct BatchBandShapeOptions {
    std::optional<std::string> profile;  // --band-shape: gaussian, lorentzian, pseudo-voigt
    std::optional<std::string> eta;      // --voigt-eta: the pseudo-Voigt's Lorentzian fraction
    std::optional<std::string> fwhmEv;   // --fwhm-ev: sets Sigma
    std::optional<std::string> fwhmCm;   // --fwhm-cm: sets Sigma
};

// What makes these options unusable (an unknown profile, an eta outside 0 ... 1 or without the
// pseudo-Voigt, two widths at once, a full width beside --sigma), or nothing. Texts are read in
// the run's decimal separator.
std::optional<std::string> BandShapeUsageProblem(const BatchBandShapeOptions& options,
                                                 bool sigmaGiven, char sep);

// Before the other fields are left: the shape into the session, the full width (if given) typed
// into the Sigma field as Sigma. A full width of 0 or less is refused as a typed Sigma is.
void ApplyBandShape(Session& session, Fields& fields, const BatchBandShapeOptions& options,
                    char sep);

}  // namespace quelvant
