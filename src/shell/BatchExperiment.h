#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/MeasuredSpectrum.h"
#include "shell/Session.h"

namespace quelvant {

// The batch front end's comparison with a measured spectrum.
struct BatchExperimentOptions {
    std::optional<std::string> path;  // --experiment
    std::string unit = "nm";          // --experiment-unit: of a text file whose header names none
    bool similarity = false;          // --similarity
    bool fitShift = false;            // --fit-shift
    std::optional<std::string> csv;   // --experiment-csv: the measured spectrum as read
};

// The unit of a text file given on the batch command line: "nm", "ev" or "cm" (any case).
MeasuredXUnit MeasuredXUnitOption(std::string_view text);

// What makes these options unusable (a comparison or export asked for without --experiment, an
// unknown unit), or nothing. Outputs over inputs are BatchFiles' to find.
std::optional<std::string> ExperimentUsageProblem(const BatchExperimentOptions& options);

// Before the load: reads the measured spectrum and sets the shift and scale from their fields
// (--shift-ev, --scale-energy), typed in the run's decimal separator.
void PrepareExperiment(Session& session, const Fields& fields,
                       const BatchExperimentOptions& options, char separator);

// After Draw: with --fit-shift the best shift is found and the spectrum drawn again with it. The
// text for standard output: with --similarity or --fit-shift the line "similarity S at shift T eV"
// (led by `label` and ": " when it is not empty), else nothing.
std::string FinishExperiment(Session& session, Host& host, const BatchExperimentOptions& options,
                             const std::string& label);

// The target of --experiment-csv (absolute), or empty, and its bytes.
std::string ExperimentCsvTarget(const BatchExperimentOptions& options);
std::string ExperimentCsvBytes(const Session& session);

}  // namespace quelvant
