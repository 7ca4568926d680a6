#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "common/TextTable.h"
#include "esi/EsiRecords.h"
#include "input/ExcitationTable.h"
#include "input/MeasuredSpectrum.h"
#include "input/RotatoryStrengths.h"
#include "shell/Ensemble.h"
#include "shell/Fields.h"
#include "shell/FolderMemory.h"
#include "shell/Prompter.h"
#include "spectrum/Canvas.h"
#include "spectrum/EnergyTransform.h"
#include "spectrum/GaussianBands.h"
#include "spectrum/PlotState.h"
#include "spectrum/WavelengthSpectrum.h"

namespace quelvant {

// Everything the main window owns besides its fields: one instance per main window (or per
// batch run), passed by reference to the commands.
struct Session {
    char DecimalSeparator = '.';
    ExcitationTable Table;
    TextTable StateListing;  // the listing grid; empty until the first load
    PlotState Plot;
    WavelengthSpectrum Nm;
    // The states (shifted and scaled as shown), the Sigma and the band shape Nm was computed with,
    // so that what is saved from the wavelength window never mixes two drawings.
    ExcitationTable NmStates;
    double NmSigma = 0;
    BandShape NmShape;
    EsiRecords Esi;
    FolderMemory Folders;
    bool EsiGridVisible = false;
    // The measured spectrum drawn over both plots, if one is loaded, and the shift and scale the
    // computed states are drawn, sampled and saved with to line them up with it.
    std::optional<MeasuredSpectrum> Experiment;
    EnergyTransform Transform;
    // The gauge the ECD spectrum is asked in, and the measured ECD drawn over it, if one is
    // loaded.
    Gauge EcdGauge = Gauge::Velocity;
    std::optional<MeasuredSpectrum> EcdExperiment;
    // The conformers whose Boltzmann-weighted states Table holds, while an ensemble is open.
    std::optional<Ensemble> Conformers;
};

// The platform seams a command talks through. A null canvas means no picture is wanted (the batch
// front end): the computation runs, nothing is drawn, and what only prevents a picture is no error.
struct Host {
    Fields& fields;
    Prompter& prompter;
    Canvas* energyPlot = nullptr;      // the main window's plot, 933 x 408
    Canvas* wavelengthPlot = nullptr;  // the wavelength window's plot, 823 x 513
    // Shows what a command has put into the session so far (listing, pictures, ESI grid), called
    // before the messages that follow a load, so that they stand over the new results. Empty in
    // the batch.
    std::function<void()> showResults = {};
    // Told the program whose output a load reads, as soon as its reader is chosen (before the
    // states are read, so also when they then cannot be): the batch summary's program column.
    std::function<void(std::string_view)> recognised = {};
    // False when nothing the caller keeps reads a spectrum (a batch run that writes listings and
    // tables only): the drawings then sum no band, yet read, check and write their fields as
    // ever, so that every message and every refusal stays the same.
    bool wantsSpectra = true;
};

}  // namespace quelvant
