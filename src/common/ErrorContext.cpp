/*
 * Builds the pieces of error messages that cite user text: control bytes turned into visible
 * escapes, quoting with an optional cut, and the path-and-line prefix for a message about one
 * line.
 */
#include "common/ErrorContext.h"

namespace quelvant {

std::string VisibleText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string visible;
    visible.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged; for example byte 0x1B becomes \x1B and DEL becomes
        // \x7F.
        if (byte == '\0')
            visible += "\\0";
        else if (byte == '\r')
            visible += "\\r";
        else if (byte == '\n')
            visible += "\\n";
        else if ((byte < 0x20 && byte != '\t') || byte == 0x7F)
            visible += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
        else
            visible += c;
    }
    return visible;
}

std::string Quoted(std::string_view text, std::size_t maxLength) {
    // The cut counts input bytes, before escapes lengthen them: Quoted("abcdef", 3) gives
    // 'abc...'.
    if (text.size() > maxLength) return "'" + VisibleText(text.substr(0, maxLength)) + "...'";
    return "'" + VisibleText(text) + "'";
}

std::string LineContext(std::string_view path, long lineNumber, std::string_view lineText) {
    return std::string(path) + ", line " + std::to_string(lineNumber) + " (\"" +
           VisibleText(lineText) + "\"): ";
}

}  // namespace quelvant
