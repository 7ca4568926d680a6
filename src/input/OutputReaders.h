#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/LineReader.h"
#include "input/ExcitedStates.h"

namespace quelvant {

// The first lines of an output, by which the program that wrote it is recognised: at most
// kHeaderLines lines, each cut after kHeaderLineLength bytes. The file's name plays no part.
using OutputHeader = std::vector<std::string>;
inline constexpr long kHeaderLines = 300;
inline constexpr std::size_t kHeaderLineLength = 4096;

// One program whose excited states the program reads.
struct OutputReader {
    // The program's name as the summary's program column shows it.
    std::string_view Program;
    // Whether the header is one this program writes: a banner or a line no other program prints.
    bool (*Recognises)(const OutputHeader& header);
    // Reads the states from the reader's next line on. A file whose states cannot be read is an
    // Error naming the file (and the line, for a line that cannot be read).
    ExcitedStates (*Read)(LineReader& reader, ReaderNotes& notes);
};

// Every program, one entry each. No header is recognised by two entries.
std::span<const OutputReader> OutputReaders();

// The entry whose program wrote an output with this header; a header no entry recognises is a
// Gaussian log's, as logs of old versions print no banner the reader could rely on.
const OutputReader& ReaderForHeader(const OutputHeader& header);

// The first lines from the reader's next line on.
OutputHeader ReadOutputHeader(LineReader& reader);

// Recognises the program from the reader's first lines and goes back to its first line.
const OutputReader& RecogniseOutput(LineReader& reader);
// The program's name for a file (opens and reads its first lines).
std::string_view OutputProgramOf(const std::string& path);

// Recognises the program and reads the states with its reader.
ExcitedStates ReadOutputStates(LineReader& reader, ReaderNotes& notes);

}  // namespace quelvant
