#pragma once

#include <string>
#include <string_view>

namespace quelvant {

// The program that wrote an output file, as far as the reader cares.
enum class OutputProgram { Gaussian, Orca };

// An ORCA output announces itself in its header: the banner line "* O   R   C   A *" and a line
// "Program Version N.N.N". Only the first kHeaderLines lines are looked at, so a log that merely
// quotes the banner further down stays a Gaussian log; anything without both lines is taken for
// a Gaussian log.
inline constexpr long kHeaderLines = 300;

OutputProgram DetectOutputProgram(const std::string& path);
OutputProgram DetectOutputProgramInBytes(std::string_view bytes);

// The two tests, one line each; exposed for the tests.
bool IsOrcaBanner(std::string_view line);
bool IsOrcaVersionLine(std::string_view line);

}  // namespace quelvant
