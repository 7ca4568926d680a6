/*
 * Tests the header lines of an output for the marks of Gaussian and ORCA. Gaussian is recognised
 * by its publisher text in any line. ORCA needs both its banner and a version line, and each may
 * be in any line of the header.
 */
#include "input/ProgramDetection.h"

#include <algorithm>
#include <cctype>

#include "input/LineSplitter.h"

namespace quelvant {

namespace {

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Digits, a period, digits, a period, digits; more may follow ("5.0.0 -  RELEASE  -").
bool startsWithVersion(std::string_view text) {
    std::size_t at = 0;
    // Walks three runs of digits, with a period required after the first two. "5.0.0 -" passes,
    // "5.0" fails because the third part is missing, and "5..0" fails on an empty run.
    for (int part = 0; part < 3; ++part) {
        const std::size_t digits = at;
        while (at < text.size() && isDigit(text[at])) ++at;
        if (at == digits) return false;
        if (part < 2) {
            if (at >= text.size() || text[at] != '.') return false;
            ++at;
        }
    }
    return true;
}

}  // namespace

bool IsOrcaBanner(std::string_view line) {
    return line.find("* O   R   C   A *") != std::string_view::npos;
}

bool IsOrcaVersionLine(std::string_view line) {
    constexpr std::string_view kVersion = "Program Version ";
    const std::string_view text = Trim(line);
    // The line is trimmed first, so its indentation does not matter, but the version must follow
    // the prefix directly.
    return text.starts_with(kVersion) && startsWithVersion(text.substr(kVersion.size()));
}

bool RecognisesGaussian(const OutputHeader& header) {
    return std::ranges::any_of(header, [](const std::string& line) {
        return line.find("Gaussian, Inc.") != std::string::npos;
    });
}

bool RecognisesOrca(const OutputHeader& header) {
    return std::ranges::any_of(header, [](const std::string& l) { return IsOrcaBanner(l); }) &&
           std::ranges::any_of(header, [](const std::string& l) { return IsOrcaVersionLine(l); });
}

}  // namespace quelvant
