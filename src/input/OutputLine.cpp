/*
 * Reads numbers out of one output line and turns any failure into an Error that cites the file,
 * the line number and the trimmed text, with the value's name put before the number reader's own
 * message. Words and Trimmed split and strip lines on spaces, tabs and carriage returns.
 */
#include "input/OutputLine.h"

#include "common/Error.h"
#include "common/ErrorContext.h"
#include "common/NumberText.h"

namespace quelvant {

namespace {

// A carriage return counts as blank, so a line that ends in "\r\n" splits and trims like one that
// ends in "\n".
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

void OutputLine::fail(const std::string& what) const {
    throw Error(LineContext(path_, number_, Trimmed(text_)) + what);
}

double OutputLine::real(std::string_view word, std::string_view what) const {
    // Fortran's double-precision exponent letter reads as the usual one.
    std::string text(word);
    // The exponent letter is swapped on a copy before FileNumber reads it, so "7.98D-02" is read
    // as "7.98E-02".
    for (char& c : text)
        if (c == 'D' || c == 'd') c = 'E';
    // An empty word is reported as missing instead of being passed to FileNumber.
    if (text.empty()) fail(std::string(what) + " is missing");
    try {
        return FileNumber(text);
    } catch (const Error& e) {
        // fail never returns, so no path leaves this catch without throwing.
        fail(std::string(what) + " " + e.what());
    }
}

int OutputLine::whole(std::string_view word, std::string_view what) const {
    if (word.empty()) fail(std::string(what) + " is missing");
    try {
        return StrToInt(word);
    } catch (const Error& e) {
        fail(std::string(what) + " " + e.what());
    }
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    // Each pass skips one run of blanks and then takes the run of non-blanks after it. A line of
    // blanks gives no words, and trailing blanks add no empty word.
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
    return line;
}

}  // namespace quelvant
