#pragma once

#include <map>
#include <set>
#include <string>

#include "common/Error.h"
#include "shell/FieldCatalogue.h"

namespace quelvant {

// The texts of the parameter fields (see Field): the seam between the commands and wherever the
// fields live, the windows' widgets or memory.
class Fields {
  public:
    virtual ~Fields() = default;
    virtual std::string text(Field field) const = 0;
    virtual void setText(Field field, const std::string& text) = 0;
    virtual bool checked(Field field) const = 0;
};

// Fields held in memory: the batch front end's and the tests'. As in the windows, a field reads
// only once it holds a text.
class PlainFields : public Fields {
  public:
    PlainFields() = default;
    explicit PlainFields(std::map<Field, std::string> texts) : texts_(std::move(texts)) {}

    std::string text(Field field) const override;
    void setText(Field field, const std::string& text) override;
    bool checked(Field field) const override;
    void setChecked(Field field, bool on);

  private:
    std::map<Field, std::string> texts_;
    std::set<Field> checked_;
};

// The fault of reading a field that no window (or no PlainFields) holds: a wiring fault that must
// show, not read as an empty text.
Error FieldNotHeld(Field field);

// The number or whole number in a field; an unreadable text is an Error naming the field.
double NumberIn(const Fields& fields, Field field, char decimalSeparator);
int IntegerIn(const Fields& fields, Field field);

}  // namespace quelvant
