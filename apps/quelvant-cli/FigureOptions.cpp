/*
 * Registers quelvant-cli's figure and CSV output options on a CLI11 app, each writing straight
 * into a BatchFigureOptions that must outlive app.parse because every callback holds a reference
 * to it. Path options keep their text as given. Units, bands and size are parsed as they are read,
 * and a parser's Error becomes a usage error that names the option.
 */
#include "FigureOptions.h"

#include <string>

#include "common/Error.h"

namespace quelvant::cli {

namespace {

// Checks a value as it is parsed, so that a bad one is a usage error naming its option.
template <typename Apply>
void AddParsed(CLI::App& app, const std::string& name, const std::string& description,
               const std::string& typeName, const std::string& shownDefault, Apply apply) {
    // The option's name is copied into the callback, since the callback runs later during
    // app.parse. The name then goes to apply as its second argument.
    app.add_option_function<std::string>(
           name,
           [name, apply](const std::string& text) {
               try {
                   apply(text, name);
               } catch (const Error& e) {
                   // ValidationError is a CLI::ParseError, so main's parse handler prints the
                   // message and returns the usage status.
                   throw CLI::ValidationError(e.what());
               }
           },
           description)
        ->type_name(typeName)
        ->default_str(shownDefault);
}

// Target is assigned only when the option appears, and the value is stored unchecked.
void AddPath(CLI::App& app, const std::string& name, std::optional<std::string>& target,
             const std::string& description) {
    app.add_option_function<std::string>(
           name, [&target](const std::string& text) { target = text; }, description)
        ->type_name("PATH");
}

}  // namespace

void AddFigureOptions(CLI::App& app, BatchFigureOptions& options) {
    AddPath(app, "--figure-energy", options.figureEnergy,
            "the energy plot as a figure (as \"Save Figure...\"); .svg, .pdf or .png");
    AddPath(app, "--figure-wavelength", options.figureWavelength,
            "the wavelength plot as a figure (the wavelength window's \"Save Figure...\")");
    AddParsed(app, "--figure-units",
              "left axis of the figures: epsilon (L mol-1 cm-1) or f (per eV)", "epsilon|f",
              "epsilon", [&options](const std::string& text, const std::string& what) {
                  options.figure.Units = ParseFigureUnits(text, what);
              });
    AddParsed(app, "--figure-bands", "draw each state's band in the figures", "on|off", "on",
              [&options](const std::string& text, const std::string& what) {
                  options.figure.Bands = ParseOnOff(text, what);
              });
    AddParsed(app, "--figure-size", "width x height of the figures in cm, 8x5 to 30x20", "WxH",
              "16x10", [&options](const std::string& text, const std::string& what) {
                  ParseFigureSize(text, what, options.figure);
              });
    AddPath(app, "--csv", options.csv,
            "the energy window's spectrum as CSV (as \"Save Spectrum as CSV...\")");
    AddPath(app, "--csv-wavelength", options.csvWavelength,
            "the wavelength window's spectrum as CSV");
    app.add_flag("--csv-bands", options.csvBands,
                 "add a column per state (S1, S2, ... in f per eV) to the CSV files");
}

}  // namespace quelvant::cli
