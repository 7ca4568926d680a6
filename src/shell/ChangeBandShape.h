#pragma once

#include <optional>
#include <string>

#include "shell/BandWidth.h"
#include "shell/Session.h"
#include "spectrum/BandShape.h"

namespace quelvant {

// A full width as typed, with its unit and the caption it was typed under.
struct TypedWidth {
    std::string Text;
    WidthUnit Unit = WidthUnit::Ev;
    std::string Caption;
};

// The Band Shape dialog's OK: the width (if one was typed) becomes Sigma's text, the shape the
// session's, and the plots are drawn again as after leaving the Sigma field. A width that is no
// number or not positive is refused before anything changes.
void ChangeBandShape(Session& session, Host& host, const BandShape& shape,
                     const std::optional<TypedWidth>& width);

}  // namespace quelvant
