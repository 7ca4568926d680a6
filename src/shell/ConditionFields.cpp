/*
 * Reads the conditions window's fields for the ESI commands: the threshold texts and numbers, the
 * report style, and a message quoting those texts.
 */
#include "shell/ConditionFields.h"

#include "common/Error.h"
#include "common/NumberText.h"

namespace quelvant {

EsiThresholds ReadEsiThresholds(const Fields& fields, char decimalSeparator) {
    EsiThresholds t;
    // The texts are kept as typed, beside their numbers, which are read in the run's decimal
    // separator.
    t.fLimitText = fields.text(Field::FLimit);
    t.nmLimitText = fields.text(Field::NmLimit);
    t.ciLimitText = fields.text(Field::CiLimit);
    t.fLimit = NumberIn(fields, Field::FLimit, decimalSeparator);
    t.nmLimit = NumberIn(fields, Field::NmLimit, decimalSeparator);
    t.ciLimit = NumberIn(fields, Field::CiLimit, decimalSeparator);
    return t;
}

int StyleIn(const Fields& fields) {
    try {
        // Any Error that StrToInt throws is caught below; other exceptions pass through.
        return StrToInt(fields.text(Field::Style));
    } catch (const Error&) {
        // The spin edit's rule, not a hidden fault: an unreadable style is its minimum.
        return 1;
    }
}

std::string ConditionsMessage(const Fields& fields) {
    // The message quotes the field texts as they stand, not parsed numbers, so it shows exactly
    // what was typed.
    return "The lower wavelength limit is " + fields.text(Field::NmLimit) +
           " nm. Threshold of f is " + fields.text(Field::FLimit) +
           ". Threshold of CI coefficients is " + fields.text(Field::CiLimit) +
           ". The HOMO has an orbital number of " + fields.text(Field::HomoPosition) +
           ". You should change these conditions, if necessary!";
}

}  // namespace quelvant
