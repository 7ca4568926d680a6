#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input/ExcitationTable.h"

namespace quelvant {

// The lines of a Gaussian log the reader recognises. All tests are exact and case-sensitive.
// A state line begins, untrimmed, with " Excited State ".
bool IsStateLine(std::string_view line);
// The block start is the line that, trimmed, is "Excitation energies and oscillator strengths:".
bool IsBlockStart(std::string_view line);
// The block end begins, untrimmed, with " SavETr:  ".
bool IsBlockEnd(std::string_view line);

// What the first pass over a log finds. A log may hold several excitation listings (one per step
// of an excited-state optimisation, for example); the states and the block handed over are those
// of the last listing, from its start line to its own " SavETr:  " line or, when that is missing,
// to the end of the file. A log without any block start keeps every state line.
struct LogScan {
    long LineCount = 0;
    int StateLines = 0;         // state lines anywhere in the file
    int ListingCount = 0;       // block-start lines
    long ListingLine = 0;       // the last block-start line; 0 without one
    long ListingEndLine = 0;    // its " SavETr:  " line; 0 when it has none
    int ListingStateLines = 0;  // state lines between the two (to the end of the file)
    long LastBlockEndLine = 0;  // the last " SavETr:  " line anywhere; 0 without one

    // The number of states the table takes.
    int StateCount() const { return ListingCount > 0 ? ListingStateLines : StateLines; }
    // The hand-over to the ESI block: first and last line of the excitation block, 0 when the
    // marker was not found.
    long BlockStartLine() const { return ListingLine > 0 ? ListingLine + 2 : 0; }
    long BlockEndLine() const;
};

// First pass: counts the states and finds the markers, one line at a time.
LogScan ScanGaussianLog(const std::string& path);

// The messages the first pass reports, in order: the block's starting and ending lines (each only
// when found) and, when the log holds several listings, which one is used.
std::vector<std::string> ScanMessages(const LogScan& scan);

// Second pass: fills StateCount, WavelengthNm and OscStrength of a table already sized for
// scan.StateCount() states from the state lines the scan selected. Numbers are read with the
// period whatever the locale: Gaussian writes them so. A wavelength or f that is not a number, or
// a wavelength of 0, is an Error naming the file, the line and the text.
void ReadStateLines(const std::string& path, const LogScan& scan, ExcitationTable& table);

}  // namespace quelvant
