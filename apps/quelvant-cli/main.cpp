// quelvant-cli: the desktop program's spectra and ESI table for logs given on the command line,
// through the same core operations the windows call.

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>
#include <string>

#include "common/NumberText.h"
#include "shell/BatchRun.h"
#include "shell/StartingTexts.h"
#include "spectrum/UnitConversion.h"

namespace {

using quelvant::BatchOptions;

const char* const kExample =
    R"(Steps, for each FILE in a fresh session: type the given values into their
fields and leave them; open FILE; set the conditions; Draw; Draw_nm; save.

A folder given for an output (ending in "/", or an existing directory) receives
<FILE stem>_listing.txt, <FILE stem>_energy.txt, <FILE stem>_wavelength.txt and
<FILE stem>_ESI.txt; with several FILEs every output must be a folder. Folders
are not created: make them first.

Exit status: 0 done; 1 an input failed (its outputs are not written); 2 bad usage.

Example:
  quelvant-cli --left-nm 200 --right-nm 600 --sigma 0.15 --style 4 \
      --energy spectra/ --wavelength spectra/ --esi tables/ logs/*.log)";

void AddText(CLI::App& app, const std::string& name, std::optional<std::string>& target,
             const std::string& description, const std::string& shownDefault,
             const std::string& typeName = "T") {
    app.add_option_function<std::string>(
           name, [&target](const std::string& text) { target = text; }, description)
        ->type_name(typeName)
        ->default_str(shownDefault);
}

}  // namespace

int main(int argc, char** argv) {
    BatchOptions options;
    // The defaults shown are the starting texts of a fresh main window, as the run starts from
    // them; the eV edges start as placeholders and follow the cm-1 edges at the first Draw.
    const auto start = quelvant::StartingTexts('.');
    const auto evOf = [&](const char* cmField) {
        return quelvant::FloatToStr(quelvant::CmToEv(quelvant::StrToFloat(start.at(cmField), '.')),
                                    '.');
    };

    CLI::App app{
        "Simulates the UV-Vis spectrum of the excited states in a Gaussian TD-DFT log (or a "
        "wavelength/f table) and writes the same files as the Quelvant desktop program.",
        "quelvant-cli"};
    app.footer(kExample);
    app.get_formatter()->column_width(34);

    app.add_option("FILE", options.inputs, "a Gaussian log; with --table a wavelength/f table")
        ->required()
        ->type_name("");
    app.add_flag("--table", options.table,
                 "read FILE as a wavelength/f table (Open_nm_tab__f) instead of a Gaussian log");

    AddText(app, "--listing", options.listing,
            "the state listing, TAB-separated, header row first, LF line ends; - for stdout", "",
            "PATH|-");
    AddText(app, "--energy", options.energy,
            "the energy spectrum file (as \"Save Calculated Spectrum\")", "", "PATH");
    AddText(app, "--wavelength", options.wavelength,
            "the wavelength spectrum file (as the wavelength window's \"Save\")", "", "PATH");
    AddText(app, "--esi", options.esi,
            "the ESI table (as \"Save the Details in Table (e.g., for ESI)\")", "", "PATH");

    AddText(app, "--left-cm", options.leftCm, "left (high-energy) range edge in cm-1 (Edit1)",
            start.at("Edit1"));
    AddText(app, "--right-cm", options.rightCm, "right (low-energy) range edge in cm-1 (Edit2)",
            start.at("Edit2"));
    AddText(app, "--left-nm", options.leftNm, "left range edge in nm (Edit3)", start.at("Edit3"));
    AddText(app, "--right-nm", options.rightNm, "right range edge in nm (Edit4)",
            start.at("Edit4"));
    AddText(app, "--left-ev", options.leftEv, "left range edge in eV (Edit9)", evOf("Edit1"));
    AddText(app, "--right-ev", options.rightEv, "right range edge in eV (Edit10)", evOf("Edit2"));
    AddText(app, "--sigma", options.sigma, "Sigma for Gaussian, the band width in eV (Edit5)",
            start.at("Edit5"));
    AddText(app, "--points", options.points,
            "npoints in spectral description (Edit8); above 10000 it is capped", start.at("Edit8"));
    AddText(app, "--bar-scale", options.barScale, "scaling factor for the f bars (Edit11)",
            start.at("Edit11"));

    AddText(app, "--nm-limit", options.nmLimit,
            "lower limit for wavelength (nm) of the ESI table; the load sets it to the left "
            "range edge in nm (Edit3)",
            "Edit3");
    AddText(app, "--f-limit", options.fLimit, "threshold of f of the ESI table",
            start.at("f_limit"));
    AddText(app, "--ci-limit", options.ciLimit,
            "threshold for abs(CI coefficient) of the ESI table", start.at("cicoeff_limit"));
    app.add_option("--style", options.style, "style of report: the label style, 1 to 7")
        ->type_name("N")
        ->check(CLI::Range(1, 7).description(""))
        ->default_str(start.at("style"));

    app.add_option("--decimal-separator", options.decimalSeparator,
                   "decimal separator of the texts given for the fields: . or ,")
        ->type_name("C")
        ->default_str(".");
    app.add_flag("-q,--quiet", options.quiet, "do not print the load's messages to stderr");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
        std::cerr << "quelvant-cli: " << e.what() << "\nRun with --help for more information.\n";
        return quelvant::kBatchExitUsage;
    }
    return quelvant::RunBatch(options, std::cout, std::cerr);
}
