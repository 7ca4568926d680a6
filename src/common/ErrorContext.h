#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quelvant {

// How a message cites the text it complains about. Control bytes are shown as escapes (a NUL byte
// as \0, a carriage return as \r, others as \xHH; a tab stays a tab), so that a stray byte of a
// damaged file is visible and cannot cut the message short where it is shown as a C string.
std::string VisibleText(std::string_view text);

// 'text', its control bytes visible; a text longer than maxLength is cut there and marked "...".
std::string Quoted(std::string_view text, std::size_t maxLength = std::string_view::npos);

// The opening of a message about one line of a file: `path, line N ("text"): `.
std::string LineContext(std::string_view path, long lineNumber, std::string_view lineText);

}  // namespace quelvant
