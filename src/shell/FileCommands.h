#pragma once

#include <string>

#include "shell/Session.h"

namespace quelvant {

// Each menu command runs the folder memory around its dialog; the *To forms do the work on a path
// already chosen, and the *File forms give the bytes such a file receives.

// "Open_Gaussian_Log".
void OpenGaussianLog(Session& session, Host& host);
void LoadProgramOutput(Session& session, Host& host, const std::string& path);

// "Open_nm_tab__f".
void OpenWavelengthTable(Session& session, Host& host);
void LoadWavelengthTable(Session& session, Host& host, const std::string& path);

// "Save Calculated Spectrum" (the energy spectrum) and the wavelength window's "Save".
void SaveEnergySpectrum(Session& session, Host& host);
std::string EnergySpectrumFile(const Session& session);
void WriteEnergySpectrumTo(const Session& session, const std::string& path);
void SaveWavelengthSpectrum(Session& session, Host& host);
std::string WavelengthSpectrumFile(const Session& session);
void WriteWavelengthSpectrumTo(const Session& session, const std::string& path);

// "Save the Details in Table (e.g., for ESI)".
void SaveEsiTable(Session& session, Host& host);
std::string EsiTableFile(const Session& session, const Fields& fields);
void WriteEsiTableTo(const Session& session, const Fields& fields, const std::string& path);
// The name the save dialog proposes: DataFileName less its last four characters + "_ESI.txt".
std::string ProposedEsiName(const std::string& dataFileName);

}  // namespace quelvant
