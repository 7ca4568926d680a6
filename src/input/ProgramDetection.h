#pragma once

#include <string_view>

#include "input/OutputReaders.h"

namespace quelvant {

// How each program's output is recognised from its first lines (see OutputReaders).

// A Gaussian log names its publisher in the copyright lines of its header: "Gaussian, Inc.".
bool RecognisesGaussian(const OutputHeader& header);

// An ORCA output prints the banner line "* O   R   C   A *" and a line "Program Version N.N.N";
// it needs both.
bool RecognisesOrca(const OutputHeader& header);

// The two ORCA tests, one line each; exposed for the tests.
bool IsOrcaBanner(std::string_view line);
bool IsOrcaVersionLine(std::string_view line);

}  // namespace quelvant
