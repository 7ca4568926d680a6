#pragma once

#include <map>
#include <string>

namespace quelvant {

// The texts every field starts with, by field name (see Fields), decimals written with the given
// separator so that a fresh window reads its own fields in every locale.
std::map<std::string, std::string, std::less<>> StartingTexts(char decimalSeparator);

}  // namespace quelvant
