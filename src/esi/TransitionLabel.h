#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quelvant {

// The name of orbital n relative to the HOMO: "HOMO-2", "HOMO", "LUMO", "LUMO+1".
std::string OrbitalName(int n, int homo);

// The label of a contribution from its two orbital tokens as the log prints them (a decimal
// number, optionally followed by the spin letter "A" or "B"), in one of the seven styles; nothing
// for any other style. Only the styles that name orbitals relative to the HOMO (4 to 7) convert
// the tokens to numbers, and a token that is no whole number is then an Error.
std::optional<std::string> TransitionLabel(int style, std::string_view first,
                                           std::string_view second, int homo);

// The example label the conditions window shows for a style; nothing outside 1 to 7.
std::optional<std::string> StyleDescription(int style);

}  // namespace quelvant
