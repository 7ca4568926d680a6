#pragma once

#include <string>

#include "esi/EsiTableWriter.h"
#include "shell/Fields.h"

namespace quelvant {

// The conditions window's fields as the ESI commands read them.

// The thresholds of f, wavelength and |CI coefficient| in the user's decimal separator; a text
// that is not a number is an Error naming its field.
EsiThresholds ReadEsiThresholds(const Fields& fields, char decimalSeparator);

// The style of report; a text that is not a whole number counts as 1, the field's minimum.
int StyleIn(const Fields& fields);

// The message that reports the conditions the ESI table will be written under, from the texts of
// the conditions fields as they stand.
std::string ConditionsMessage(const Fields& fields);

}  // namespace quelvant
