#pragma once

#include <optional>
#include <string>
#include <vector>

#include "input/RotatoryStrengths.h"
#include "shell/BatchFigures.h"
#include "shell/Session.h"

namespace quelvant {

// The batch front end's ECD outputs and comparison.
struct BatchEcdOptions {
    std::optional<std::string> csv;         // --ecd-csv
    std::optional<std::string> figure;      // --ecd-figure (the energy view)
    std::optional<std::string> statesCsv;   // --states-csv
    std::string gauge = "velocity";         // --ecd-gauge
    std::optional<std::string> experiment;  // --ecd-experiment
    bool similarity = false;                // --ecd-similarity
    bool fitShift = false;                  // --ecd-fit-shift

    // Whether anything asks for the ECD spectrum (the states CSV does not).
    bool wantsSpectrum() const { return csv || figure || experiment || similarity || fitShift; }
};

// Each ECD output asked for with its target (a folder receives <input stem>_ecd.csv,
// _ecd_energy.svg, _states.csv).
std::vector<BatchFigureOutput> EcdOutputs(const BatchEcdOptions& options,
                                          const OutputResolver& resolve);

// What makes these options unusable (an unknown gauge, a comparison without --ecd-experiment, both
// fits at once, a figure nothing can render or of an unknown format), or nothing.
std::optional<std::string> EcdUsageProblem(const BatchEcdOptions& options, bool absorptionFit,
                                           const FigureRenderer& render,
                                           const OutputResolver& resolve);

// Before the load: the gauge, and the measured ECD read (a text file whose header names no x unit
// in `unit`, as --experiment-unit gives it).
void PrepareEcd(Session& session, const BatchEcdOptions& options, const std::string& unit);

// After Draw: with any ECD output asked for, an input without rotatory strengths is an Error of
// that file; the notes on the gauge and the states without R go to the prompter; with
// --ecd-fit-shift the shift of the largest |S| is fitted and the spectrum drawn again with it.
// The text for standard output: the "ecd similarity ..." line (led by `label` and ": " when it is
// not empty) with --ecd-similarity or --ecd-fit-shift, else nothing.
std::string FinishEcd(Session& session, Host& host, const BatchEcdOptions& options,
                      const std::string& label);

// The bytes of each ECD output asked for, as the windows write them.
std::vector<BatchFigureFile> EcdOutputFiles(const BatchEcdOptions& options,
                                            const FigureOptions& figureOptions,
                                            const FigureRenderer& render, const Session& session,
                                            const Fields& fields, const OutputResolver& resolve);

}  // namespace quelvant
