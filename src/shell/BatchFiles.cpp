#include "shell/BatchFiles.h"

#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "common/FileIdentity.h"
#include "shell/BatchRun.h"

namespace quelvant {

namespace fs = std::filesystem;

namespace {

enum class Role {
    Read,             // a file the run reads
    WrittenPerInput,  // an output of each input: a file, or a folder named after the input
    WrittenOnce,      // an output of the whole run
};

std::vector<std::string> Given(const std::optional<std::string>& path) {
    if (path) return {*path};
    return {};
}

// Every option that names a file, with what it does with it. A new option that reads or writes
// a file joins here with one line; the figures and CSV files of BatchFigureOptions join through
// their own table (BatchFigures.cpp).
struct FileOption {
    const char* flag;
    Role role;
    const char* what;          // Read: how a message names the file
    const char* folderSuffix;  // WrittenPerInput: the name after the input's stem in a folder
    std::vector<std::string> (*given)(const BatchOptions&);
};

const FileOption kFileOptions[] = {
    {"FILE", Role::Read, "the input file", "", [](const BatchOptions& o) { return o.inputs; }},
    {"--files-from", Role::Read, "the list of files", "",
     [](const BatchOptions& o) { return o.fileLists; }},
    {"--experiment", Role::Read, "the experimental spectrum", "",
     [](const BatchOptions& o) { return Given(o.experiment.path); }},
    {"--listing", Role::WrittenPerInput, "", "_listing.txt",
     [](const BatchOptions& o) { return Given(o.listing); }},
    {"--energy", Role::WrittenPerInput, "", "_energy.txt",
     [](const BatchOptions& o) { return Given(o.energy); }},
    {"--wavelength", Role::WrittenPerInput, "", "_wavelength.txt",
     [](const BatchOptions& o) { return Given(o.wavelength); }},
    {"--esi", Role::WrittenPerInput, "", "_ESI.txt",
     [](const BatchOptions& o) { return Given(o.esi); }},
    {"--summary", Role::WrittenOnce, "", "",
     [](const BatchOptions& o) { return Given(o.summary); }},
    {"--experiment-csv", Role::WrittenOnce, "", "",
     [](const BatchOptions& o) { return Given(o.experiment.csv); }},
    {"--ecd-experiment", Role::Read, "the experimental ECD spectrum", "",
     [](const BatchOptions& o) { return Given(o.ecd.experiment); }},
    {"--ecd-csv", Role::WrittenPerInput, "", "_ecd.csv",
     [](const BatchOptions& o) { return Given(o.ecd.csv); }},
    {"--ecd-figure", Role::WrittenPerInput, "", "_ecd_energy.svg",
     [](const BatchOptions& o) { return Given(o.ecd.figure); }},
    {"--states-csv", Role::WrittenPerInput, "", "_states.csv",
     [](const BatchOptions& o) { return Given(o.ecd.statesCsv); }},
    {"--energies", Role::Read, "the energies file", "",
     [](const BatchOptions& o) { return Given(o.ensemble.energies); }},
    {"--weights", Role::WrittenOnce, "", "",
     [](const BatchOptions& o) { return Given(o.ensemble.weights); }},
};

// In an ensemble the conformers write only their own listing, ESI table and states table; every
// other output is the ensemble's, named after kEnsembleStem.
bool PerConformer(const std::string& flag) {
    return flag == "--listing" || flag == "--esi" || flag == "--states-csv";
}

// A device such as /dev/null is written in place and may well be named twice.
bool IsSpecialFile(const std::string& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    return !ec && fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
}

// Absolute, with ".." taken where the system takes it: after a linked folder, into the folder the
// link points to. The file's own name stays as given, a link included.
std::string Normalised(const std::string& path) {
    const fs::path absolute = fs::absolute(path);
    std::error_code ec;
    const fs::path folder = fs::canonical(absolute.parent_path(), ec);
    if (ec) return absolute.lexically_normal().string();
    return (folder / absolute.filename()).string();
}

bool Checked(const std::string& path) {
    return path != "-" && !IsSpecialFile(path);
}

}  // namespace

bool NamesFolder(const std::string& path) {
    std::error_code ec;
    return (!path.empty() && path.back() == '/') || fs::is_directory(path, ec);
}

OutputResolver OutputResolverFor(const std::string& input) {
    return [stem = fs::path(input).stem().string()](const std::string& given,
                                                    const std::string& suffix) {
        if (given == "-") return given;
        if (NamesFolder(given)) return Normalised((fs::path(given) / (stem + suffix)).string());
        return Normalised(given);
    };
}

std::vector<RunFile> FilesRead(const BatchOptions& options) {
    std::vector<RunFile> files;
    for (const FileOption& option : kFileOptions)
        if (option.role == Role::Read)
            for (const std::string& path : option.given(options))
                if (path != "-") files.push_back({option.flag, path});
    return files;
}

std::vector<RunFile> FilesWrittenFor(const BatchOptions& options, const std::string& input) {
    std::vector<RunFile> files;
    const OutputResolver resolve = OutputResolverFor(input);
    for (const FileOption& option : kFileOptions)
        if (option.role == Role::WrittenPerInput)
            for (const std::string& given : option.given(options))
                files.push_back({option.flag, resolve(given, option.folderSuffix)});
    for (const BatchFigureOutput& output : FigureOutputs(options.figures, resolve))
        files.push_back({output.flag, output.target});
    return files;
}

std::string OutputTargetFor(const BatchOptions& options, const std::string& flag,
                            const std::string& input) {
    for (const RunFile& file : FilesWrittenFor(options, input))
        if (file.flag == flag) return file.path;
    return {};
}

std::vector<RunFile> FilesWrittenOnce(const BatchOptions& options) {
    std::vector<RunFile> files;
    for (const FileOption& option : kFileOptions)
        if (option.role == Role::WrittenOnce)
            for (const std::string& given : option.given(options))
                files.push_back({option.flag, given == "-" ? given : Normalised(given)});
    return files;
}

std::optional<std::string> SingleFileForManyInputs(const BatchOptions& options) {
    if (options.inputs.size() < 2) return std::nullopt;
    std::vector<RunFile> given;
    for (const FileOption& option : kFileOptions)
        if (option.role == Role::WrittenPerInput)
            for (const std::string& path : option.given(options))
                given.push_back({option.flag, path});
    for (const BatchFigureOutput& output : FigureOutputs(options.figures, OutputResolverFor("")))
        given.push_back({output.flag, output.given});
    for (const RunFile& file : given)
        if ((!options.ensemble.enabled || PerConformer(file.flag)) && file.path != "-" &&
            !NamesFolder(file.path) && !IsSpecialFile(file.path))
            return file.flag + " " + file.path + " names one file, but " +
                   std::to_string(options.inputs.size()) +
                   " input files were given: name a folder (ending in /) instead";
    return std::nullopt;
}

std::optional<std::string> FileClash(const BatchOptions& options) {
    // By identity, not by name: a symbolic link, "..", a linked folder or a hard link must not
    // slip a file through as two.
    std::map<FileIdentity, std::string> read;  // identity -> how a message names it
    for (const FileOption& option : kFileOptions)
        if (option.role == Role::Read)
            for (const std::string& path : option.given(options))
                if (Checked(path)) read.emplace(IdentityOf(path), option.what);

    std::set<FileIdentity> written;
    const auto add = [&](const RunFile& file) -> std::optional<std::string> {
        if (!Checked(file.path)) return std::nullopt;
        const FileIdentity identity = IdentityOf(file.path);
        if (const auto it = read.find(identity); it != read.end())
            return file.flag + " would overwrite " + it->second + " " + file.path;
        if (!written.insert(identity).second)
            return file.path + " would be written twice (" + file.flag +
                   " names a file another output already writes)";
        return std::nullopt;
    };
    for (const RunFile& file : FilesWrittenOnce(options))
        if (auto clash = add(file)) return clash;
    const bool ensemble = options.ensemble.enabled;
    for (const std::string& input : options.inputs)
        for (const RunFile& file : FilesWrittenFor(options, input))
            if (!ensemble || PerConformer(file.flag))
                if (auto clash = add(file)) return clash;
    if (ensemble)
        for (const RunFile& file : FilesWrittenFor(options, kEnsembleStem))
            if (!PerConformer(file.flag))
                if (auto clash = add(file)) return clash;
    return std::nullopt;
}

}  // namespace quelvant
