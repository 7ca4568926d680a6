#pragma once

#include <stdexcept>
#include <string>

namespace quelvant {

// The one error a user can cause or meet: a text that is not a number, a zero divisor, a file
// that cannot be opened, read or written. The message says what failed and where, in words a
// chemist understands; front ends show it as it stands.
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace quelvant
