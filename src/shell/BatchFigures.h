#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/FigureCommands.h"
#include "shell/Session.h"

namespace quelvant {

// How figures become file bytes: Qt's, handed in by a front end built with it; empty otherwise.
using FigureRenderer = std::function<std::string(const Figure&, FigureFormat)>;

// The figures and CSV files one batch call asks for, each a file path or a folder. A folder
// receives <input stem>_energy.svg, _wavelength.svg (a folder's figures are SVG),
// _energy.csv, _wavelength.csv.
struct BatchFigureOptions {
    std::optional<std::string> figureEnergy, figureWavelength, csv, csvWavelength;
    FigureOptions figure;
    bool csvBands = false;
    FigureRenderer render;
    // A figure of another window is asked for (the ECD spectrum's), so figures must be rendered.
    bool otherFigure = false;

    bool wantsFigure() const { return figureEnergy || figureWavelength || otherFigure; }
};

// Turns what was given for an output and the suffix of its name in a folder into its target.
using OutputResolver =
    std::function<std::string(const std::string& given, const std::string& suffix)>;

struct BatchFigureOutput {
    std::string flag;    // the option that asked for it
    std::string given;   // what was given for it
    std::string target;  // the file it goes to for this input
};

// Each output asked for, in option order, with its target resolved.
std::vector<BatchFigureOutput> FigureOutputs(const BatchFigureOptions& options,
                                             const OutputResolver& resolve);

// A figure asked for where nothing can render it, or a figure file of an unknown format; or
// nothing.
std::optional<std::string> FigureUsageProblem(const BatchFigureOptions& options,
                                              const OutputResolver& resolve);

// The bytes of each output asked for, as the windows' "Save Figure" and "Save Spectrum as CSV"
// would write them after the same steps: target and bytes.
struct BatchFigureFile {
    std::string target;
    std::string bytes;
};
std::vector<BatchFigureFile> FigureOutputFiles(const BatchFigureOptions& options,
                                               const Session& session, const Fields& fields,
                                               const OutputResolver& resolve);

}  // namespace quelvant
