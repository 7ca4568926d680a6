#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/BatchBandShape.h"
#include "shell/BatchEcd.h"
#include "shell/BatchEnsemble.h"
#include "shell/BatchExperiment.h"
#include "shell/BatchFigures.h"
#include "shell/FieldCatalogue.h"

namespace quelvant {

// What one call of the batch front end asks for. Texts are typed into the fields exactly as
// given, in the decimal separator of the run; nothing is converted before the operation that
// reads the field.
struct BatchOptions {
    std::vector<std::string> inputs;  // Gaussian logs, or wavelength/f tables with `table`
    // The inputs came from lists of files: none at all is then a run of nothing (a share of a
    // list that came out empty), not a mistake.
    bool inputsFromLists = false;
    std::vector<std::string> fileLists;  // the lists the inputs came from; "-" standard input
    bool table = false;

    // The texts given for the fields that have a batch option (see FieldCatalogue). At most one
    // unit per range edge; the style is a whole number from 1 to 7.
    std::map<Field, std::string> fieldTexts;

    // Each a file path, or a folder (ending in "/" or an existing directory) that receives
    // <input stem>_listing.txt, _energy.txt, _wavelength.txt, _ESI.txt; the listing also "-"
    // for standard output.
    std::optional<std::string> listing, energy, wavelength, esi;
    BatchFigureOptions figures;  // the figures and CSV files

    std::string decimalSeparator = ".";
    bool quiet = false;

    // One CSV record per input, in input order, to this file or "-" for standard output.
    std::optional<std::string> summary;
    // Inputs run this many at a time (0: one per core); the outputs do not depend on it.
    unsigned jobs = 1;
    BatchExperimentOptions experiment;
    BatchEcdOptions ecd;
    BatchBandShapeOptions bandShape;
    BatchEnsembleOptions ensemble;
};

inline constexpr int kBatchExitOk = 0;
inline constexpr int kBatchExitError = 1;
inline constexpr int kBatchExitUsage = 2;

// The targets of one input's outputs; empty when that output was not asked for. Relative paths
// are made absolute against the current directory.
struct BatchOutputs {
    std::string listing;  // may be "-"
    std::string energy;
    std::string wavelength;
    std::string esi;
};
BatchOutputs OutputsFor(const BatchOptions& options, const std::string& input);

// Whether any output asked for reads a computed spectrum: the energy and wavelength spectra, the
// summary (the wavelength spectrum's peak), the figures and their CSV files, the ECD spectrum and
// the comparisons with a measured spectrum. The listings, ESI tables, states CSV, ensemble
// weights and the measured spectrum's CSV read none, so a run of those sums no band.
bool WantsSpectra(const BatchOptions& options);

// What makes the options unusable as a whole (two units for one edge, outputs that would
// overwrite each other or an input, an unknown decimal separator), or nothing.
std::optional<std::string> UsageProblem(const BatchOptions& options);

// Runs every input in turn, each in a fresh session as a freshly opened main window would: type
// and leave the given fields, open the file, set the conditions, Draw, Draw_nm, save the outputs.
// The load's messages go to `err` unless quiet; a failed input is reported as
// "quelvant-cli: <message>" and leaves none of its outputs behind, and the next input still
// runs. Returns the exit code: 0, 1 when an input failed, 2 for unusable options. With several
// jobs each input's messages are held back and printed whole, in input order, so that what is
// printed and written is the same for any number of jobs.
int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace quelvant
