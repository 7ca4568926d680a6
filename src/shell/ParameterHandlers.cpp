#include "shell/ParameterHandlers.h"

#include <array>
#include <string>

#include "common/Error.h"
#include "common/NumberText.h"
#include "shell/Drawing.h"
#include "spectrum/UnitConversion.h"

namespace quelvant {

namespace {

using Conversion = double (*)(double);

// One conversion of a range field into another of the same edge, reading the text that the
// previous step may just have written.
struct RangeStep {
    const char* from;
    const char* to;
    Conversion convert;
    bool dividesByInput;
};

struct RangeExit {
    const char* field;
    RangeStep first;
    RangeStep second;
};

constexpr std::array<RangeExit, 6> kRangeExits{{
    {"Edit1", {"Edit1", "Edit3", CmToNm, true}, {"Edit1", "Edit9", CmToEv, false}},
    {"Edit3", {"Edit3", "Edit1", NmToCm, true}, {"Edit1", "Edit9", CmToEv, false}},
    {"Edit9", {"Edit9", "Edit1", EvToCm, false}, {"Edit1", "Edit3", CmToNm, true}},
    {"Edit2", {"Edit2", "Edit4", CmToNm, true}, {"Edit2", "Edit10", CmToEv, false}},
    {"Edit4", {"Edit4", "Edit2", NmToCm, true}, {"Edit2", "Edit10", CmToEv, false}},
    {"Edit10", {"Edit10", "Edit2", EvToCm, false}, {"Edit2", "Edit4", CmToNm, true}},
}};

void applyStep(Fields& fields, const RangeStep& step, char sep) {
    const double value = NumberIn(fields, step.from, sep);
    if (step.dividesByInput && value == 0)
        throw Error(FieldDescription(step.from) + " is 0, which cannot be converted into " +
                    FieldDescription(step.to) + " (division by zero)");
    fields.setText(step.to, FloatToStr(step.convert(value), sep));
}

// The first two stepper families write first and repair a value that is not positive.
void stepAndRepair(Session& session, Host& host, const char* field, long double step, bool up,
                   const char* repairMessage, double repairValue) {
    Fields& fields = host.fields;
    const char sep = session.DecimalSeparator;
    const long double v = NumberIn(fields, field, sep);
    fields.setText(field, FloatToStr(static_cast<double>(up ? v + step : v - step), sep));
    if (!(NumberIn(fields, field, sep) > 0)) {
        if (repairMessage != nullptr) host.prompter.message(repairMessage);
        fields.setText(field, FloatToStr(repairValue, sep));
    }
    RedrawAfterChange(session, host);
}

void stepRangeEdge(Session& session, Host& host, const char* field, double step, bool up) {
    Fields& fields = host.fields;
    const char sep = session.DecimalSeparator;
    const double v = NumberIn(fields, field, sep);
    const double next = static_cast<double>(up ? static_cast<long double>(v) + step
                                               : static_cast<long double>(v) - step);
    const bool left = std::string_view(field) == "Edit1";
    if (left) {
        if (!(next > NumberIn(fields, "Edit2", sep))) {
            host.prompter.message("The value must be larger than the lowest photon energy!!");
            return;
        }
    } else if (!(next < NumberIn(fields, "Edit1", sep) && next > 0)) {
        host.prompter.message(
            "The value must be smaller than the highest photon energy, and also must be "
            "positive!!");
        return;
    }
    fields.setText(field, FloatToStr(next, sep));
    ApplyRangeField(fields, field, sep);
    RedrawAfterChange(session, host);
}

void stepPointCount(Session& session, Host& host, int step, bool up) {
    Fields& fields = host.fields;
    const long long v = IntegerIn(fields, "Edit8");
    const long long next = up ? v + step : v - step;
    if (!(next > 9 && next < 100000)) {
        host.prompter.message("Out of Range: 10 < Points 100000 !!");
        return;
    }
    fields.setText("Edit8", std::to_string(next));
    RedrawAfterChange(session, host);
}

void stepBarScale(Session& session, Host& host, long double upFactor, long double downFactor,
                  bool up) {
    Fields& fields = host.fields;
    const char sep = session.DecimalSeparator;
    const long double v = NumberIn(fields, "Edit11", sep);
    const double next = static_cast<double>(v * (up ? upFactor : downFactor));
    if (!(0.01 < next && next < 10)) {
        host.prompter.message("Out of Range from 0.01 < scale < 10 !!");
        return;
    }
    fields.setText("Edit11", FloatToStr(next, sep));
    RedrawAfterChange(session, host);
}

}  // namespace

void RedrawAfterChange(Session& session, Host& host) {
    ReDraw(session, host);
    if (host.fields.checked("CheckBox1")) DrawNm(session, host);
}

void ApplyRangeField(Fields& fields, std::string_view name, char decimalSeparator) {
    for (const RangeExit& exit : kRangeExits) {
        if (name != exit.field) continue;
        applyStep(fields, exit.first, decimalSeparator);
        applyStep(fields, exit.second, decimalSeparator);
        return;
    }
    throw Error("'" + std::string(name) + "' is not a range field");
}

void RangeFieldExit(Session& session, Host& host, std::string_view name) {
    ApplyRangeField(host.fields, name, session.DecimalSeparator);
    RedrawAfterChange(session, host);
}

void CapPointCount(Host& host, char decimalSeparator) {
    if (NumberIn(host.fields, "Edit8", decimalSeparator) > 10000) {
        host.prompter.message("The number of maximum allowed datapoints is 10000!");
        host.fields.setText("Edit8", "10000");
    }
}

void Edit7Exit(Session& session, Host& host) {
    CapPointCount(host, session.DecimalSeparator);
    RedrawAfterChange(session, host);
}

void SpinButtonClick(Session& session, Host& host, int number, bool up) {
    if (number < 1 || number > 18)
        throw Error("There is no stepper SpinButton" + std::to_string(number));
    // Within each family of three the first stepper has the finest step.
    const int fineness = (number - 1) % 3;
    switch ((number - 1) / 3) {
        case 0:
            stepAndRepair(session, host, "Edit5", std::array{0.001L, 0.01L, 0.1L}[fineness], up,
                          "Sigma must be positive!!", 0.2);
            break;
        case 1:
            stepAndRepair(session, host, "Edit7", std::array{0.01L, 0.1L, 1.0L}[fineness], up,
                          nullptr, 0.1);
            break;
        case 2:
            stepRangeEdge(session, host, "Edit1", std::array{10.0, 100.0, 1000.0}[fineness], up);
            break;
        case 3:
            stepRangeEdge(session, host, "Edit2", std::array{10.0, 100.0, 1000.0}[fineness], up);
            break;
        case 4:
            stepPointCount(session, host, std::array{1, 10, 100}[fineness], up);
            break;
        default:
            stepBarScale(session, host, std::array{1.01L, 1.1L, 1.25L}[fineness],
                         std::array{0.99L, 0.9L, 0.75L}[fineness], up);
            break;
    }
}

namespace {

// The wavelength window's lower or upper wavelength becomes the main window's edge in nm, whose
// wavenumber and energy follow as when that field is left.
void takeWavelengthEdge(Fields& fields, const char* form2Field, const char* caption,
                        const char* mainField, char sep) {
    fields.setText(caption, fields.text(form2Field));
    fields.setText(mainField, fields.text(form2Field));
    ApplyRangeField(fields, mainField, sep);
}

void takeVerticalRange(Fields& fields) {
    fields.setText("Edit6", fields.text("Form2.Edit3"));
    fields.setText("Edit7", fields.text("Form2.Edit4"));
}

// Changes made in the wavelength window redraw both plots, whether or not CheckBox1 is ticked.
void redrawBoth(Session& session, Host& host) {
    ReDraw(session, host);
    DrawNm(session, host);
}

}  // namespace

void Form2Edit1Exit(Session& session, Host& host) {
    takeWavelengthEdge(host.fields, "Form2.Edit1", "Form2.xmin", "Edit3", session.DecimalSeparator);
    redrawBoth(session, host);
}

void Form2Edit2Exit(Session& session, Host& host) {
    takeWavelengthEdge(host.fields, "Form2.Edit2", "Form2.xmax", "Edit4", session.DecimalSeparator);
    redrawBoth(session, host);
}

void Form2Edit3Exit(Session& session, Host& host) {
    takeVerticalRange(host.fields);
    redrawBoth(session, host);
}

void Form2Button1Click(Session& session, Host& host) {
    takeWavelengthEdge(host.fields, "Form2.Edit2", "Form2.xmax", "Edit4", session.DecimalSeparator);
    takeWavelengthEdge(host.fields, "Form2.Edit1", "Form2.xmin", "Edit3", session.DecimalSeparator);
    takeVerticalRange(host.fields);
    redrawBoth(session, host);
}

}  // namespace quelvant
