#pragma once

#include <CLI/CLI.hpp>

#include "shell/BatchFigures.h"

namespace quelvant::cli {

// --figure-energy, --figure-wavelength, --figure-units, --figure-bands, --figure-size, --csv,
// --csv-wavelength, --csv-bands.
void AddFigureOptions(CLI::App& app, BatchFigureOptions& options);

// Runs the batch with figures rendered by Qt when any is asked for (the offscreen platform unless
// QT_QPA_PLATFORM says otherwise), so that runs without figures need no display; Qt comes from the
// figure module beside the program, loaded only then, and a module that cannot be loaded is bad
// usage. Where the program was built without Qt, figures are refused as bad usage.
int RunWithFigures(int& argc, char** argv, BatchFigureOptions& options,
                   const std::function<int()>& run);

}  // namespace quelvant::cli
