#pragma once

#include <iosfwd>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace quelvant {

// Every field the commands read or write, by its role. The parameters live in the fields' texts:
// operations read a number from a text each time they need it and write results back as text.
enum class Field {
    // The main window.
    LeftCm,          // left (high-energy) range edge, cm-1
    RightCm,         // right (low-energy) range edge, cm-1
    LeftNm,          // left range edge, nm
    RightNm,         // right range edge, nm
    Sigma,           // band width, eV
    SpectrumBottom,  // bottom of the vertical range
    SpectrumTop,     // top of the vertical range
    PointCount,      // points of the spectrum
    LeftEv,          // left range edge, eV
    RightEv,         // right range edge, eV
    BarScale,        // scale of the oscillator-strength bars
    Correlate,       // the check box: also redraw the wavelength window
    // The conditions window.
    NmLimit,
    FLimit,
    CiLimit,
    HomoPosition,
    Style,
    StyleExample,
    // The wavelength window.
    WavelengthLow,
    WavelengthHigh,
    WavelengthBottom,
    WavelengthTop,
    WavelengthLowCaption,   // the label under the left end of the axis
    WavelengthHighCaption,  // the label under the right end of the axis
    // The comparison window: the computed states are drawn at scale * E + shift.
    EnergyShift,
    EnergyScale,
};

enum class FieldKind {
    Number,    // a number written in the user's decimal separator
    Text,      // a text shown as it stands
    CheckBox,  // no text of its own; ticked or not
};

// What the program knows about one field. The starting text writes decimals with a period; see
// StartingTexts for the user's separator.
struct FieldFacts {
    Field id;
    std::string_view window;        // the window's name: "Form1", "Form2", "Form4", "Form5"
    std::string_view widget;        // the widget's name in its window
    std::string_view caption;       // what the user reads beside it; messages name it so
    std::string_view meaning;       // what the value does, for help texts
    std::string_view startingText;  // empty for a check box
    FieldKind kind;
    std::string_view batchOption;  // the batch front end's option, or empty
};

// Every field, in the order of Field.
std::span<const FieldFacts> FieldCatalogue();
const FieldFacts& FactsOf(Field field);

// What a field is, for messages: its caption, "Sigma for Gaussian (eV)".
std::string FieldDescription(Field field);

// Writes the caption, so that traces and failed checks name the field as the user knows it.
std::ostream& operator<<(std::ostream& out, Field field);

// The texts every field starts with, decimals written with the given separator so that a fresh
// window reads its own fields in every locale. A check box has none.
std::map<Field, std::string> StartingTexts(char decimalSeparator);

}  // namespace quelvant
