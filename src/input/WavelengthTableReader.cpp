#include "input/WavelengthTableReader.h"

#include "common/Error.h"
#include "common/ErrorContext.h"
#include "common/LineReader.h"
#include "common/NumberText.h"
#include "common/PhotonUnits.h"

namespace quelvant {

namespace {

constexpr std::size_t kMaxNumberLength = 64;
// Enough of a line to recognise it in a message without flooding the message box when a binary
// file was chosen by mistake.
constexpr std::size_t kQuotedLength = 80;

bool isSeparator(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// The next word of the line from `pos` on; empty at the end of the line.
std::string_view nextWord(std::string_view line, std::size_t& pos) {
    while (pos < line.size() && isSeparator(line[pos])) ++pos;
    const std::size_t begin = pos;
    while (pos < line.size() && !isSeparator(line[pos])) ++pos;
    return line.substr(begin, pos - begin);
}

bool holdsSomething(std::string_view line) {
    std::size_t pos = 0;
    return !nextWord(line, pos).empty();
}

[[noreturn]] void fail(const LineReader& reader, const std::string& what) {
    throw Error("The wavelength/f table " + reader.path() + " cannot be read at line " +
                std::to_string(reader.lineNumber()) + ": " + what);
}

double numberOf(const LineReader& reader, std::string_view word, const char* what) {
    if (word.size() > kMaxNumberLength)
        fail(reader, std::string("the ") + what + " " + Quoted(word, kQuotedLength) +
                         " is longer than " + std::to_string(kMaxNumberLength) + " characters");
    double value = 0;
    const FloatText kind = ReadFloatText(word, '.', value);
    if (kind == FloatText::Number) return value;
    fail(reader, std::string("the ") + what + " " +
                     (kind == FloatText::NotANumber
                          ? Quoted(word) + " is not a number (numbers are written with a period)"
                          : FloatTextProblem(word, kind)));
}

// The listing shows the wavenumber to six decimals; a wavelength so near 0 that its wavenumber
// cannot be rounded so is refused here, where its line is known.
void checkWavenumber(const LineReader& reader, double nm, std::string_view word) {
    try {
        RoundTo6Decimals(static_cast<double>(ReciprocalCentimetreNm(nm)));
    } catch (const Error&) {
        fail(reader, "the wavelength " + Quoted(word) +
                         " nm is too near 0: its wavenumber is too large to be listed");
    }
}

}  // namespace

int CountWavelengthTableStates(LineReader& reader) {
    int count = 0;
    std::string_view line;
    while (reader.next(line))
        if (holdsSomething(line)) ++count;
    return count;
}

int CountWavelengthTableStates(const std::string& path) {
    LineReader reader(path);
    return CountWavelengthTableStates(reader);
}

ExcitationTable ReadWavelengthTable(LineReader& reader) {
    ExcitationTable table;
    const int counted = CountWavelengthTableStates(reader);
    ResizeExcitationTable(table, counted);

    reader.seek(0, 0);
    int n = 0;
    std::string_view line;
    while (reader.next(line)) {
        std::size_t pos = 0;
        const std::string_view first = nextWord(line, pos);
        if (first.empty()) continue;
        const std::string_view second = nextWord(line, pos);
        if (second.empty())
            fail(reader, "it holds one number only, " + Quoted(first, kQuotedLength) +
                             ", where a wavelength and an oscillator strength are expected");
        const double nm = numberOf(reader, first, "wavelength");
        const double f = numberOf(reader, second, "oscillator strength");
        if (nm == 0)
            fail(reader, "a wavelength of 0 nm has no wavenumber: " + Quoted(line, kQuotedLength));
        checkWavenumber(reader, nm, first);

        // The file may have changed since it was counted: trust only what this pass reads.
        ++n;
        if (n > counted) ResizeExcitationTable(table, n);
        table.WavelengthNm[static_cast<std::size_t>(n)] = nm;
        table.OscStrength[static_cast<std::size_t>(n)] = f;
    }
    if (n == 0)
        throw Error("The wavelength/f table " + reader.path() +
                    " holds no states: no line holds a wavelength and an oscillator strength");
    table.StateCount = n;
    ResizeExcitationTable(table, n);
    return table;
}

ExcitationTable ReadWavelengthTable(const std::string& path) {
    LineReader reader(path);
    return ReadWavelengthTable(reader);
}

}  // namespace quelvant
