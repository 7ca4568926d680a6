#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace quelvant {

// The texts of the parameter fields, by name. The parameters live in these texts: operations read
// a number from a text each time they need it and write results back as text, step by step.
//
// Names: the main window's "Edit1" ... "Edit11" and check box "CheckBox1"; the conditions window's
// "nm_limit", "f_limit", "cicoeff_limit", "HOMOpos", "style", "description"; the wavelength
// window's "Form2.Edit1" ... "Form2.Edit4" and captions "Form2.xmin", "Form2.xmax".
class Fields {
public:
    virtual ~Fields() = default;
    virtual std::string text(std::string_view name) const = 0;
    virtual void setText(std::string_view name, const std::string& text) = 0;
    virtual bool checked(std::string_view name) const = 0;
};

// Fields held in memory: the batch front end's and the tests'.
class PlainFields : public Fields {
public:
    PlainFields() = default;
    explicit PlainFields(std::map<std::string, std::string, std::less<>> texts)
        : texts_(std::move(texts)) {}

    std::string text(std::string_view name) const override;
    void setText(std::string_view name, const std::string& text) override;
    bool checked(std::string_view name) const override;
    void setChecked(std::string_view name, bool on);

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::set<std::string, std::less<>> checked_;
};

// What a field is, for messages: "Sigma for Gaussian (Edit5)".
std::string FieldDescription(std::string_view name);

// The number or whole number in a field; an unreadable text is an Error naming the field.
double NumberIn(const Fields& fields, std::string_view name, char decimalSeparator);
int IntegerIn(const Fields& fields, std::string_view name);

}  // namespace quelvant
