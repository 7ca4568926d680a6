/*
 * Implements the in-memory fields and the number readers shared by every front end. PlainFields
 * keeps texts and ticked boxes in two separate containers, so ticking a box does not give it a
 * text. NumberIn and IntegerIn read through the abstract Fields and wrap a parse failure in an
 * Error that names the field.
 */
#include "shell/Fields.h"

#include <utility>

#include "common/Error.h"
#include "common/NumberText.h"

namespace quelvant {

std::string PlainFields::text(Field field) const {
    const auto it = texts_.find(field);
    // A field never set throws rather than reading as empty; snapshot depends on this to leave
    // unheld fields out of its copy.
    if (it == texts_.end()) throw FieldNotHeld(field);
    return it->second;
}

void PlainFields::setText(Field field, const std::string& text) {
    // insert_or_assign adds a missing field or replaces its text, so a call to setText also makes
    // the field held.
    texts_.insert_or_assign(field, text);
}

bool PlainFields::checked(Field field) const {
    // Unlike text, an unknown field does not throw here: it simply reads as unticked.
    return checked_.contains(field);
}

void PlainFields::setChecked(Field field, bool on) {
    if (on)
        checked_.insert(field);
    else
        checked_.erase(field);
}

Error FieldNotHeld(Field field) {
    return Error("The field " + FieldDescription(field) + " is not on screen.");
}

namespace {
template <typename Convert>
auto readField(const Fields& fields, Field field, Convert convert) {
    // The text is read outside the try, so a FieldNotHeld Error passes through with its own
    // message instead of being reworded as an invalid number.
    const std::string text = fields.text(field);
    try {
        return convert(text);
    } catch (const Error& e) {
        throw Error("The field " + FieldDescription(field) + " holds no valid number: " + e.what());
    }
}
}  // namespace

double NumberIn(const Fields& fields, Field field, char decimalSeparator) {
    return readField(fields, field,
                     [&](const std::string& t) { return StrToFloat(t, decimalSeparator); });
}

int IntegerIn(const Fields& fields, Field field) {
    return readField(fields, field, [](const std::string& t) { return StrToInt(t); });
}

}  // namespace quelvant
