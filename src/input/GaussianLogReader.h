#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/LineReader.h"
#include "input/BlockRows.h"
#include "input/ExcitationTable.h"
#include "input/ExcitedStates.h"
#include "input/RotatoryStrengths.h"

namespace quelvant {

// The lines of a Gaussian log the reader recognises. All tests are exact and case-sensitive.
// A state line begins, untrimmed, with " Excited State ".
bool IsStateLine(std::string_view line);
// The block start is the line that, trimmed, is "Excitation energies and oscillator strengths:".
bool IsBlockStart(std::string_view line);
// The block end begins, untrimmed, with " SavETr:  ".
bool IsBlockEnd(std::string_view line);

// Whether a line of the excitation block is kept: a state line, a line beginning with five
// blanks (an orbital pair), a blank line, or a line whose first word is an orbital token followed
// by an arrow ("104A ->108A": unrestricted logs print three-digit orbitals with four blanks).
bool IsRetainedBlockLine(std::string_view line);

// Whether a line is an orbital pair of a state: one beginning with five blanks, or whose first
// word is an orbital token followed by an arrow.
bool IsPairLine(std::string_view line);

// Whether a line is the heading of an EOM-CCSD amplitude table: "I SymI A SymA Value".
bool IsAmplitudeHeading(std::string_view line);

// What the first pass over a log finds. A log may hold several excitation listings (one per step
// of an excited-state optimisation, for example); the states and the block handed over are those
// of the last listing, from its start line to its own " SavETr:  " line. Gaussian 03 prints no
// such line: there the listing ends with the run of orbital-pair lines that follows its last
// state line (with the state line itself when no pair follows). A log without any block start
// keeps every state line.
struct LogScan {
    long LineCount = 0;
    int StateLines = 0;         // state lines anywhere in the file
    int ListingCount = 0;       // block-start lines
    long ListingLine = 0;       // the last block-start line; 0 without one
    long ListingEndLine = 0;    // its " SavETr:  " line; 0 when it has none
    int ListingStateLines = 0;  // state lines of the listing
    long LastBlockEndLine = 0;  // the last " SavETr:  " line anywhere; 0 without one
    // The last line of the pairs that follow the listing's last state line (that state line when
    // none follows): where a listing without " SavETr:  " ends.
    long ListingPairsEndLine = 0;
    // The first heading of an amplitude table in the listing (EOM-CCSD); 0 without one.
    long AmplitudeLine = 0;
    // How many more alpha than beta electrons the molecule has, from the last
    // " N alpha electrons  M beta electrons" line before the listing; 0 without one.
    int AlphaExcess = 0;
    // Byte offsets of the line after the last block-start line and of the line after its last
    // line: the stretch the second pass reads again.
    std::uint64_t ListingOffset = 0;
    std::uint64_t ListingEndOffset = 0;
    // The rotatory-strength rows printed before the listing (see GaussianRotatoryBlocks).
    RotatoryRows Rotatory;

    // The number of states the table takes.
    int StateCount() const { return ListingCount > 0 ? ListingStateLines : StateLines; }
    // The hand-over to the ESI block: first and last line of the excitation block, 0 when the
    // marker was not found.
    long BlockStartLine() const { return ListingLine > 0 ? ListingLine + 2 : 0; }
    long BlockEndLine() const;
};

// First pass: counts the states and finds the markers, one line at a time, from the reader's
// first line to the end.
LogScan ScanGaussianLog(LineReader& reader);
LogScan ScanGaussianLog(const std::string& path);

// The messages the first pass reports, in order: the block's starting and ending lines (each only
// when found) and, when the log holds several listings, which one is used.
std::vector<std::string> ScanMessages(const LogScan& scan);

// Refuses a scan whose load would replace the loaded data by nothing useful: a file without
// states, a last listing without states, and a listing of EOM-CCSD amplitudes, whose tables
// give no orbital pairs.
void RequireLoadableLog(const LogScan& scan, const std::string& path);

// The last of those alone, named by the file's name (not its folders): a kind of output refused
// before any message about its listing.
void RefuseAmplitudeListing(const LogScan& scan, const std::string& path);

// What the second pass hands over: the states of the last listing (or of the whole log without
// one) and the retained rows of its excitation block, in file order.
struct GaussianLog {
    // StateCount, WavelengthNm, OscStrength, the rotatory strengths and the labels
    // ("Singlet-A"); StateCount + 10 long
    ExcitationTable Table;
    BlockRows Block;
    int AlphaExcess = 0;  // as the scan found it
};

// Second pass: reads again only the stretch the scan selected (the reader goes back to it) and
// takes the state lines' wavelengths and f, and the block rows between scan.BlockStartLine() and
// scan.BlockEndLine(). Numbers are read with the period whatever the locale: Gaussian writes them
// so. A number that is not one, a wavelength of 0 or an orbital that is no whole number is an
// Error naming the file, the line and its text.
GaussianLog ReadListing(LineReader& reader, const LogScan& scan);

// Takes the values the excitation block gives states 1..values.size() (values[0] is state 1):
// wavelength, f and energy as the block states them, the wavenumber 1e7 / wavelength unrounded.
void TakeBlockValues(ExcitationTable& table, const std::vector<StateRow>& values);

// Both passes over one reader.
GaussianLog ReadGaussianLog(LineReader& reader);

// The log's entry in the table of readers: both passes, the scan's messages noted before a log
// that cannot be loaded is refused, the listing's wavenumbers and energies derived from the
// wavelengths, and the block's values kept for later redraws.
ExcitedStates ReadGaussianStates(LineReader& reader, ReaderNotes& notes);

}  // namespace quelvant
