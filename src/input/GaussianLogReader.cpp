#include "input/GaussianLogReader.h"

#include "common/Error.h"
#include "common/ErrorContext.h"
#include "common/LineReader.h"
#include "common/NumberText.h"
#include "input/LineSplitter.h"

namespace quelvant {

namespace {

constexpr std::string_view kStatePrefix = " Excited State ";
constexpr std::string_view kBlockStart = "Excitation energies and oscillator strengths:";
constexpr std::string_view kBlockEnd = " SavETr:  ";

std::string lineContext(const std::string& path, long lineNumber, std::string_view line) {
    return LineContext(path, lineNumber, Trim(line));
}

double numberOfToken(const std::string& path, long lineNumber, std::string_view line,
                     const std::string& token, const char* what) {
    try {
        return FileNumber(token);
    } catch (const Error& e) {
        throw Error(lineContext(path, lineNumber, line) + "the " + what + " " + e.what());
    }
}

}  // namespace

bool IsStateLine(std::string_view line) {
    return line.starts_with(kStatePrefix);
}

bool IsBlockStart(std::string_view line) {
    // Cheap tests first: this runs on every line of logs of many gigabytes.
    if (line.size() < kBlockStart.size()) return false;
    std::size_t first = 0;
    while (first < line.size() && static_cast<unsigned char>(line[first]) <= 32) ++first;
    return first < line.size() && line[first] == kBlockStart.front() &&
           Trim(line.substr(first)) == kBlockStart;
}

bool IsBlockEnd(std::string_view line) {
    return line.starts_with(kBlockEnd);
}

long LogScan::BlockEndLine() const {
    if (ListingCount > 0) return ListingEndLine > 0 ? ListingEndLine - 1 : 0;
    return LastBlockEndLine > 0 ? LastBlockEndLine - 1 : 0;
}

LogScan ScanGaussianLog(const std::string& path) {
    LogScan scan;
    LineReader reader(path);
    std::string_view line;
    bool inListing = false;
    while (reader.next(line)) {
        if (line.size() < kBlockEnd.size()) continue;  // shorter than every marker
        if (IsStateLine(line)) {
            ++scan.StateLines;
            if (inListing) ++scan.ListingStateLines;
        } else if (IsBlockEnd(line)) {
            scan.LastBlockEndLine = reader.lineNumber();
            if (inListing) {
                scan.ListingEndLine = reader.lineNumber();
                inListing = false;
            }
        } else if (IsBlockStart(line)) {
            ++scan.ListingCount;
            scan.ListingLine = reader.lineNumber();
            scan.ListingEndLine = 0;
            scan.ListingStateLines = 0;
            inListing = true;
        }
    }
    scan.LineCount = reader.lineNumber();
    return scan;
}

std::vector<std::string> ScanMessages(const LogScan& scan) {
    std::vector<std::string> messages;
    if (scan.BlockStartLine() > 0)
        messages.push_back("The starting line of excitations detected! Starting from Line #" +
                           std::to_string(scan.BlockStartLine()));
    if (scan.BlockEndLine() > 0)
        messages.push_back("The ending line of excitations detected! Ending at Line #" +
                           std::to_string(scan.BlockEndLine()));
    if (scan.ListingCount > 1)
        messages.push_back("This log holds " + std::to_string(scan.ListingCount) +
                           " listings of excited states; only the last one, from line " +
                           std::to_string(scan.ListingLine) + ", is used.");
    return messages;
}

void ReadStateLines(const std::string& path, const LogScan& scan, ExcitationTable& table) {
    const int expected = scan.StateCount();
    const long first = scan.ListingCount > 0 ? scan.ListingLine + 1 : 1;
    const long last =
        scan.ListingCount > 0 && scan.ListingEndLine > 0 ? scan.ListingEndLine - 1 : scan.LineCount;
    LineReader reader(path);
    Tokens tokens;
    std::string_view line;
    table.StateCount = 0;
    while (reader.lineNumber() < last && reader.next(line)) {
        if (reader.lineNumber() < first || !IsStateLine(line)) continue;
        if (table.StateCount == expected)
            throw Error("The file " + path + " changed while it was being read");
        const long number = reader.lineNumber();
        SplitLine(Trim(line), tokens);
        const double nm = numberOfToken(path, number, line, tokens[7], "wavelength");
        if (nm == 0)
            throw Error(lineContext(path, number, line) +
                        "the wavelength is 0 nm, which has no wavenumber");
        const std::string& f = tokens[9];
        const double osc = numberOfToken(path, number, line, f.size() > 2 ? f.substr(2) : "",
                                         "oscillator strength");
        ++table.StateCount;
        table.WavelengthNm[static_cast<std::size_t>(table.StateCount)] = nm;
        table.OscStrength[static_cast<std::size_t>(table.StateCount)] = osc;
    }
    if (table.StateCount != expected)
        throw Error("The file " + path + " changed while it was being read");
}

}  // namespace quelvant
