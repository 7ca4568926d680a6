#include "shell/ParameterHandlers.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/UnitConversion.h"
#include "shell/Drawing.h"

namespace quelvant {

namespace {

// What a Sigma that is not above 0 becomes, stepped or typed.
constexpr double kRepairedSigma = 0.2;

using Conversion = double (*)(double);

// One conversion of a range field into another of the same edge, reading the text that the
// previous step may just have written.
struct RangeStep {
    Field from;
    Field to;
    Conversion convert;
    bool dividesByInput;
};

struct RangeExit {
    Field field;
    RangeStep first;
    RangeStep second;
};

constexpr std::array<RangeExit, 6> kRangeExits{{
    {Field::LeftCm,
     {Field::LeftCm, Field::LeftNm, CmToNm, true},
     {Field::LeftCm, Field::LeftEv, CmToEv, false}},
    {Field::LeftNm,
     {Field::LeftNm, Field::LeftCm, NmToCm, true},
     {Field::LeftCm, Field::LeftEv, CmToEv, false}},
    {Field::LeftEv,
     {Field::LeftEv, Field::LeftCm, EvToCm, false},
     {Field::LeftCm, Field::LeftNm, CmToNm, true}},
    {Field::RightCm,
     {Field::RightCm, Field::RightNm, CmToNm, true},
     {Field::RightCm, Field::RightEv, CmToEv, false}},
    {Field::RightNm,
     {Field::RightNm, Field::RightCm, NmToCm, true},
     {Field::RightCm, Field::RightEv, CmToEv, false}},
    {Field::RightEv,
     {Field::RightEv, Field::RightCm, EvToCm, false},
     {Field::RightCm, Field::RightNm, CmToNm, true}},
}};

void applyStep(Fields& fields, const RangeStep& step, char sep) {
    const double value = NumberIn(fields, step.from, sep);
    if (step.dividesByInput && value == 0)
        throw Error(FieldDescription(step.from) + " is 0, which cannot be converted into " +
                    FieldDescription(step.to) + " (division by zero)");
    fields.setText(step.to, FloatToStr(step.convert(value), sep));
}

// A value so large or so small that an edge in another unit would be infinite is refused, naming
// the field typed into, before any field is written. The second conversion reads what the first
// would write, as it does when the fields are written.
void refuseOverflow(const Fields& fields, const RangeExit& exit, char sep) {
    // A division by zero is left to the conversion itself, which names it.
    const auto convert = [&](const RangeStep& step, double value) -> std::optional<double> {
        if (step.dividesByInput && value == 0) return std::nullopt;
        const double result = step.convert(value);
        if (!std::isfinite(result))
            throw Error(FieldDescription(exit.field) + " holds " + fields.text(exit.field) +
                        ", which is too " + (std::abs(value) > 1 ? "large" : "small") +
                        " to convert into " + FieldDescription(step.to));
        return result;
    };
    const std::optional<double> first = convert(exit.first, NumberIn(fields, exit.first.from, sep));
    if (!first) return;
    convert(exit.second, exit.second.from == exit.first.to
                             ? StrToFloat(FloatToStr(*first, sep), sep)
                             : NumberIn(fields, exit.second.from, sep));
}

// The first two stepper families write first and repair a value that is not positive.
// v and the step are both taken in double, so that a value stepped down by a step it shows is
// exactly 0 (0.2 - 0.1 - 0.1), not the remainder of a step held more precisely than the value.
void stepAndRepair(Session& session, Host& host, Field field, double step, bool up,
                   const char* repairMessage, double repairValue) {
    Fields& fields = host.fields;
    const char sep = session.DecimalSeparator;
    const double v = NumberIn(fields, field, sep);
    fields.setText(field, FloatToStr(up ? v + step : v - step, sep));
    if (!(NumberIn(fields, field, sep) > 0)) {
        if (repairMessage != nullptr) host.prompter.message(repairMessage);
        fields.setText(field, FloatToStr(repairValue, sep));
    }
    RedrawAfterChange(session, host);
}

void stepRangeEdge(Session& session, Host& host, Field field, double step, bool up) {
    Fields& fields = host.fields;
    const char sep = session.DecimalSeparator;
    const double v = NumberIn(fields, field, sep);
    const double next = static_cast<double>(up ? static_cast<long double>(v) + step
                                               : static_cast<long double>(v) - step);
    const bool left = field == Field::LeftCm;
    if (left) {
        if (!(next > NumberIn(fields, Field::RightCm, sep))) {
            host.prompter.message("The value must be larger than the lowest photon energy!!");
            return;
        }
    } else if (!(next < NumberIn(fields, Field::LeftCm, sep) && next > 0)) {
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
    const long long v = IntegerIn(fields, Field::PointCount);
    const long long next = up ? v + step : v - step;
    if (!(next > 9 && next < kPointCountLimit)) {
        host.prompter.message("Out of Range: 10 < Points 100000 !!");
        return;
    }
    fields.setText(Field::PointCount, std::to_string(next));
    RedrawAfterChange(session, host);
}

void stepBarScale(Session& session, Host& host, long double upFactor, long double downFactor,
                  bool up) {
    Fields& fields = host.fields;
    const char sep = session.DecimalSeparator;
    const long double v = NumberIn(fields, Field::BarScale, sep);
    const double next = static_cast<double>(v * (up ? upFactor : downFactor));
    if (!(0.01 < next && next < 10)) {
        host.prompter.message("Out of Range from 0.01 < scale < 10 !!");
        return;
    }
    fields.setText(Field::BarScale, FloatToStr(next, sep));
    RedrawAfterChange(session, host);
}

}  // namespace

void RedrawAfterChange(Session& session, Host& host) {
    // With no states there is nothing to picture: the fields still follow each other.
    if (session.Table.StateCount == 0) {
        FollowFieldsWithoutDrawing(session, host, host.fields.checked(Field::Correlate));
        return;
    }
    ReDraw(session, host);
    if (host.fields.checked(Field::Correlate)) DrawNm(session, host);
}

void ApplyRangeField(Fields& fields, Field field, char decimalSeparator) {
    for (const RangeExit& exit : kRangeExits) {
        if (field != exit.field) continue;
        refuseOverflow(fields, exit, decimalSeparator);
        applyStep(fields, exit.first, decimalSeparator);
        applyStep(fields, exit.second, decimalSeparator);
        return;
    }
    throw Error(FieldDescription(field) + " is not a range field");
}

void RangeFieldExit(Session& session, Host& host, Field field) {
    ApplyRangeField(host.fields, field, session.DecimalSeparator);
    RedrawAfterChange(session, host);
}

void CapPointCount(Host& host, char decimalSeparator) {
    if (NumberIn(host.fields, Field::PointCount, decimalSeparator) > 10000) {
        host.prompter.message("The number of maximum allowed datapoints is 10000!");
        host.fields.setText(Field::PointCount, "10000");
    }
}

void RepairSigma(Host& host, char decimalSeparator) {
    if (NumberIn(host.fields, Field::Sigma, decimalSeparator) > 0) return;
    host.prompter.message(kSigmaNotPositive);
    host.fields.setText(Field::Sigma, FloatToStr(kRepairedSigma, decimalSeparator));
}

void Edit7Exit(Session& session, Host& host) {
    RepairSigma(host, session.DecimalSeparator);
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
            stepAndRepair(session, host, Field::Sigma, std::array{0.001, 0.01, 0.1}[fineness], up,
                          kSigmaNotPositive, kRepairedSigma);
            break;
        case 1:
            stepAndRepair(session, host, Field::SpectrumTop, std::array{0.01, 0.1, 1.0}[fineness],
                          up, nullptr, 0.1);
            break;
        case 2:
            stepRangeEdge(session, host, Field::LeftCm, std::array{10.0, 100.0, 1000.0}[fineness],
                          up);
            break;
        case 3:
            stepRangeEdge(session, host, Field::RightCm, std::array{10.0, 100.0, 1000.0}[fineness],
                          up);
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
void takeWavelengthEdge(Fields& fields, Field form2Field, Field caption, Field mainField,
                        char sep) {
    fields.setText(caption, fields.text(form2Field));
    fields.setText(mainField, fields.text(form2Field));
    ApplyRangeField(fields, mainField, sep);
}

void takeVerticalRange(Fields& fields) {
    fields.setText(Field::SpectrumBottom, fields.text(Field::WavelengthBottom));
    fields.setText(Field::SpectrumTop, fields.text(Field::WavelengthTop));
}

// Changes made in the wavelength window redraw both plots, whether or not CheckBox1 is ticked.
void redrawBoth(Session& session, Host& host) {
    if (session.Table.StateCount == 0) {
        FollowFieldsWithoutDrawing(session, host, true);
        return;
    }
    ReDraw(session, host);
    DrawNm(session, host);
}

}  // namespace

void Form2Edit1Exit(Session& session, Host& host) {
    takeWavelengthEdge(host.fields, Field::WavelengthLow, Field::WavelengthLowCaption,
                       Field::LeftNm, session.DecimalSeparator);
    redrawBoth(session, host);
}

void Form2Edit2Exit(Session& session, Host& host) {
    takeWavelengthEdge(host.fields, Field::WavelengthHigh, Field::WavelengthHighCaption,
                       Field::RightNm, session.DecimalSeparator);
    redrawBoth(session, host);
}

void Form2Edit3Exit(Session& session, Host& host) {
    takeVerticalRange(host.fields);
    redrawBoth(session, host);
}

void Form2Button1Click(Session& session, Host& host) {
    takeWavelengthEdge(host.fields, Field::WavelengthHigh, Field::WavelengthHighCaption,
                       Field::RightNm, session.DecimalSeparator);
    takeWavelengthEdge(host.fields, Field::WavelengthLow, Field::WavelengthLowCaption,
                       Field::LeftNm, session.DecimalSeparator);
    takeVerticalRange(host.fields);
    redrawBoth(session, host);
}

}  // namespace quelvant
