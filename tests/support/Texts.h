#pragma once

#include <algorithm>
#include <string>

namespace quelvant::test {

// A number text written with '.' as it reads under the given decimal separator.
inline std::string WithSeparator(std::string text, char separator) {
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace quelvant::test
