/*
 * Keeps the table of program readers and picks one for an output by its first lines. The header is
 * read, each entry's Recognises test is tried in table order, and the first one that accepts wins;
 * the Gaussian entry is the fallback. RecogniseOutput seeks the reader back to the start, so the
 * chosen Read function sees the file from its first line. ReadOutputStates chains the two steps.
 */
#include "input/OutputReaders.h"

#include <algorithm>
#include <array>

#include "input/AdfOutputReader.h"
#include "input/DaltonOutputReader.h"
#include "input/GamessReader.h"
#include "input/GaussianLogReader.h"
#include "input/JaguarOutputReader.h"
#include "input/NwchemReader.h"
#include "input/OrcaBlockRows.h"
#include "input/ProgramDetection.h"
#include "input/Psi4OutputReader.h"
#include "input/QChemReader.h"
#include "input/TurbomoleOutputReader.h"

namespace quelvant {

namespace {

// Gaussian first: it is the entry of a header nobody recognises.
constexpr std::array kReaders{
    OutputReader{"Gaussian", RecognisesGaussian, ReadGaussianStates},
    OutputReader{"ORCA", RecognisesOrca, ReadOrcaStates},
    OutputReader{"Q-Chem", RecognisesQChem, ReadQChemStates},
    OutputReader{"NWChem", RecognisesNwchem, ReadNwchemStates},
    OutputReader{"GAMESS", RecognisesGamess, ReadGamessStates},
    OutputReader{"Firefly", RecognisesFirefly, ReadGamessStates},
    OutputReader{"TURBOMOLE", RecognisesTurbomole, ReadTurbomoleStates},
    OutputReader{"DALTON", RecognisesDalton, ReadDaltonStates},
    OutputReader{"ADF", RecognisesAdf, ReadAdfStates},
    OutputReader{"Jaguar", RecognisesJaguar, ReadJaguarStates},
    OutputReader{"Psi4", RecognisesPsi4, ReadPsi4States},
};

}  // namespace

std::span<const OutputReader> OutputReaders() {
    return kReaders;
}

const OutputReader& ReaderForHeader(const OutputHeader& header) {
    // When no entry accepts, front() is returned, and the table keeps Gaussian in that place.
    for (const OutputReader& entry : kReaders)
        if (entry.Recognises(header)) return entry;
    return kReaders.front();
}

OutputHeader ReadOutputHeader(LineReader& reader) {
    OutputHeader header;
    std::string_view line;
    // Reading stops after kHeaderLines lines or at end of file, so a short output gives a shorter
    // header. Each kept line is cut to kHeaderLineLength bytes: a 5000-byte line keeps its first
    // 4096.
    for (long n = 0; n < kHeaderLines && reader.next(line); ++n)
        header.emplace_back(line.substr(0, std::min(line.size(), kHeaderLineLength)));
    return header;
}

const OutputReader& RecogniseOutput(LineReader& reader) {
    const OutputReader& entry = ReaderForHeader(ReadOutputHeader(reader));
    // Without this seek, the Read function would start after as many as 300 header lines that were
    // already consumed, and it would miss states printed near the top.
    reader.seek(0, 0);
    return entry;
}

std::string_view OutputProgramOf(const std::string& path) {
    LineReader reader(path);
    return RecogniseOutput(reader).Program;
}

ExcitedStates ReadOutputStates(LineReader& reader, ReaderNotes& notes) {
    return RecogniseOutput(reader).Read(reader, notes);
}

}  // namespace quelvant
