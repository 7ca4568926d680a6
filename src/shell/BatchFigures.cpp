/*
 * Turns the four figure and CSV options into output files through one table. FigureOutputs walks
 * kKinds in order and resolves each option that was given. FigureUsageProblem and
 * FigureOutputFiles both start from that list. They find each output's kind again by its flag
 * through kindOf, so the flag text links an output to its table row. Figures are rendered by the
 * handed-in renderer in the format named by the target's extension. CSV files are written from the
 * window samples.
 */
#include "shell/BatchFigures.h"

#include <array>

#include "common/Error.h"
#include "export/SpectrumCsv.h"

namespace quelvant {

namespace {

enum class Window { Energy, Wavelength };

// One row per output option: the member that holds its value, its flag, its file name suffix in a
// folder, its window, and whether it is a figure (true) or a CSV file (false).
struct FigureOutputKind {
    std::optional<std::string> BatchFigureOptions::*option;
    const char* flag;
    const char* suffix;
    Window window;
    bool figure;
};

// The order of these rows is the order in which outputs are listed, checked and written.
constexpr std::array<FigureOutputKind, 4> kKinds{{
    {&BatchFigureOptions::figureEnergy, "--figure-energy", "_energy.svg", Window::Energy, true},
    {&BatchFigureOptions::figureWavelength, "--figure-wavelength", "_wavelength.svg",
     Window::Wavelength, true},
    {&BatchFigureOptions::csv, "--csv", "_energy.csv", Window::Energy, false},
    {&BatchFigureOptions::csvWavelength, "--csv-wavelength", "_wavelength.csv", Window::Wavelength,
     false},
}};

// Throws for a flag not in kKinds. Flags coming from FigureOutputs are always found.
const FigureOutputKind& kindOf(const std::string& flag) {
    for (const FigureOutputKind& kind : kKinds)
        if (flag == kind.flag) return kind;
    throw Error("Unknown output " + flag);
}

}  // namespace

std::vector<BatchFigureOutput> FigureOutputs(const BatchFigureOptions& options,
                                             const OutputResolver& resolve) {
    std::vector<BatchFigureOutput> outputs;
    for (const FigureOutputKind& kind : kKinds)
        if (const auto& given = options.*(kind.option))
            outputs.push_back({kind.flag, *given, resolve(*given, kind.suffix)});
    return outputs;
}

std::optional<std::string> FigureUsageProblem(const BatchFigureOptions& options,
                                              const OutputResolver& resolve) {
    // An empty renderer converts to false, so asking for any figure without one is refused.
    if (options.wantsFigure() && !options.render)
        return std::string("this quelvant-cli was built without Qt and cannot write figures");
    for (const BatchFigureOutput& output : FigureOutputs(options, resolve)) {
        // Standard output is refused for CSV files as well as figures, before any format check.
        if (output.given == "-")
            return output.flag + " cannot write to standard output: name a file or a folder";
        // Only figures have a format to check; CSV targets take any name.
        if (!kindOf(output.flag).figure) continue;
        try {
            // An Error about the target's format becomes the message, led by the flag.
            FigureFormatOfPath(output.target);
        } catch (const Error& e) {
            return output.flag + ": " + e.what();
        }
    }
    return std::nullopt;
}

std::vector<BatchFigureFile> FigureOutputFiles(const BatchFigureOptions& options,
                                               const Session& session, const Fields& fields,
                                               const OutputResolver& resolve) {
    std::vector<BatchFigureFile> files;
    for (const BatchFigureOutput& output : FigureOutputs(options, resolve)) {
        const FigureOutputKind& kind = kindOf(output.flag);
        const bool energy = kind.window == Window::Energy;
        std::string bytes;
        if (kind.figure) {
            const Figure figure = energy ? EnergyWindowFigure(session, fields, options.figure)
                                         : WavelengthWindowFigure(session, fields, options.figure);
            // The format is derived from the target's extension again; FigureUsageProblem has
            // already checked it.
            bytes = options.render(figure, FigureFormatOfPath(output.target));
        } else {
            // The same csvBands flag decides both whether state bands are sampled and how the CSV
            // text lays them out.
            const StateBandsWanted bands = StateBandsIf(options.csvBands);
            bytes = SpectrumCsvText(energy ? EnergyWindowSamples(session, bands)
                                           : WavelengthWindowSamples(session, bands),
                                    options.csvBands);
        }
        files.push_back({output.target, std::move(bytes)});
    }
    return files;
}

}  // namespace quelvant
