/*
 * Reads a plain two-column spectrum in one pass. Each line that is not blank is split into fields.
 * A line of exactly two numbers becomes a point and records its line number. Lines before the
 * first point are headers that may set the x and y units; after it, any other line throws. Finally
 * SetIntensity derives the intensity and RequireUsableValues checks the result.
 */
#include "input/MeasuredTextReader.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "common/Error.h"
#include "common/ErrorContext.h"
#include "common/LineReader.h"
#include "common/NumberText.h"

namespace quelvant {

namespace {

// 0x1A counts as a blank, so a trailing end-of-file byte trims away like a space.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\x1A';
}
bool isSeparator(char c) {
    return isBlank(c) || c == ',' || c == ';';
}

// Runs of separators collapse, so "400,,0.5" gives two fields and an empty field is never made.
std::vector<std::string_view> fields(std::string_view line, bool (*separator)(char)) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && separator(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !separator(line[i])) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

std::optional<double> number(std::string_view text) {
    return PlainNumber(text);
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool isColumnSeparator(char c) {
    return c == '\t' || c == ',' || c == ';';
}

// The header's columns when it separates them by tab, comma or semicolon; a header of blank-
// separated words is one column, as its words cannot be told apart from the columns.
std::vector<std::string_view> headerColumns(std::string_view line) {
    // The first tab, comma or semicolon marks the header as column-separated; blanks then stay
    // inside a column.
    for (char c : line)
        if (isColumnSeparator(c)) {
            std::vector<std::string_view> out;
            std::size_t start = 0;
            // The loop runs to i == size so the last column is closed. Unlike fields, consecutive
            // separators here give empty columns. The result always holds at least one column,
            // which columns.front() relies on.
            for (std::size_t i = 0; i <= line.size(); ++i)
                if (i == line.size() || isColumnSeparator(line[i])) {
                    out.push_back(trimmed(line.substr(start, i - start)));
                    start = i + 1;
                }
            return out;
        }
    return {line};
}

}  // namespace

MeasuredSpectrum ReadMeasuredText(const std::string& path) {
    MeasuredSpectrum spectrum;
    spectrum.path = path;
    LineReader reader(path);
    std::string_view line;
    while (reader.next(line)) {
        const std::string_view text = trimmed(line);
        if (text.empty()) continue;
        const std::vector<std::string_view> parts = fields(text, isSeparator);
        // A line of more or fewer than two fields is not data, even when each field is a number.
        const auto x = parts.size() == 2 ? number(parts[0]) : std::nullopt;
        const auto y = parts.size() == 2 ? number(parts[1]) : std::nullopt;
        if (x && y) {
            spectrum.lineStarts.push_back({spectrum.x.size(), reader.lineNumber()});
            spectrum.x.push_back(*x);
            spectrum.y.push_back(*y);
            continue;
        }
        if (!spectrum.x.empty())
            throw Error(LineContext(path, reader.lineNumber(), line) +
                        "the line is not two numbers (x and y)");
        const std::vector<std::string_view> columns = headerColumns(text);
        // Only the first header naming a unit sets it; a later header can still fill an empty
        // yUnit.
        if (!spectrum.unit) {
            spectrum.unit = HeaderXUnit(columns.front());
            if (spectrum.unit)
                spectrum.xUnit = columns.size() > 1 ? std::string(columns[0])
                                                    : std::string(XUnitName(*spectrum.unit));
        }
        if (columns.size() > 1 && spectrum.yUnit.empty()) spectrum.yUnit = std::string(columns[1]);
    }
    if (spectrum.x.empty()) throw Error(path + ": the file holds no line of two numbers (x and y)");
    SetIntensity(spectrum);
    RequireUsableValues(spectrum, "the header's units");
    return spectrum;
}

}  // namespace quelvant
