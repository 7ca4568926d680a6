/*
 * Applies the Band Shape dialog's choice: the optional width into Sigma, then the shape, then a
 * redraw through Edit7Exit.
 */
#include "shell/ChangeBandShape.h"

#include "shell/ParameterHandlers.h"

namespace quelvant {

void ChangeBandShape(Session& session, Host& host, const BandShape& shape,
                     const std::optional<TypedWidth>& width) {
    const char sep = session.DecimalSeparator;
    // The width is typed first, so a refused width throws before the shape changes.
    if (width) TypeSigmaOfFwhm(host.fields, width->Text, width->Unit, sep, width->Caption);
    session.Plot.Shape = shape;
    Edit7Exit(session, host);
}

}  // namespace quelvant
