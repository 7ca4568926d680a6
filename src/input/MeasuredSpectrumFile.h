#pragma once

#include <string>

#include "input/MeasuredSpectrum.h"

namespace quelvant {

// Reads a measured spectrum by its content: a JCAMP-DX file when its first line that is not
// blank starts a label ("##"), otherwise a two-column text or CSV file. A failed read throws and
// returns nothing, so the caller's earlier spectrum stays as it was.
MeasuredSpectrum ReadMeasuredSpectrumFile(const std::string& path);

}  // namespace quelvant
