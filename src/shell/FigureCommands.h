#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/Session.h"
#include "spectrum/Figure.h"
#include "spectrum/SpectrumSamples.h"

namespace quelvant {

// Figures become file bytes in the Qt layer; the commands get that as a function writing one
// figure to a path (atomically, the format by the extension).
using FigureFileWriter = std::function<void(const Figure&, const std::string& path)>;

// Each window's spectrum as it stands: the energy window's from the last Draw, the wavelength
// window's from the last Draw_nm. Each state's own band only when `bands` asks for it.
SpectrumSamples EnergyWindowSamples(const Session& session,
                                    StateBandsWanted bands = StateBandsWanted::Yes);
SpectrumSamples WavelengthWindowSamples(const Session& session,
                                        StateBandsWanted bands = StateBandsWanted::Yes);

// Each window's figure over the range it shows: the energy window's eV edges and vertical range
// as its fields hold them (Draw writes them), the wavelength window's fields likewise. With no
// spectrum computed yet it is an Error.
Figure EnergyWindowFigure(const Session& session, const Fields& fields,
                          const FigureOptions& options);
Figure WavelengthWindowFigure(const Session& session, const Fields& fields,
                              const FigureOptions& options);

// What a reader of a figure needs to know beyond its axes: the band shape when it is not the
// Gaussian, and the ensemble the spectrum averages. None in the usual case.
std::vector<std::string> FigureNotes(const Session& session);

// The names the save dialogs propose (and the batch front end gives in an output folder):
// DataFileName without its extension + "_energy" or "_wavelength" + the extension given; nothing
// before a file was loaded.
std::string ProposedOutputName(const std::string& dataFileName, const std::string& suffix);

// "Save Figure" of each window: the save dialog, then the figure written by `write`.
void SaveEnergyFigure(Session& session, Host& host, const FigureOptions& options,
                      const FigureFileWriter& write);
void SaveWavelengthFigure(Session& session, Host& host, const FigureOptions& options,
                          const FigureFileWriter& write);

// "Save Spectrum as CSV" of each window; withBands adds a column per state.
void SaveEnergyCsv(Session& session, Host& host, bool withBands);
void SaveWavelengthCsv(Session& session, Host& host, bool withBands);

}  // namespace quelvant
