#include "shell/BatchRun.h"

#include <array>
#include <exception>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <utility>

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "shell/Drawing.h"
#include "shell/FieldCatalogue.h"
#include "shell/Fields.h"
#include "shell/FileCommands.h"
#include "shell/ParameterHandlers.h"
#include "shell/Session.h"

namespace quelvant {

namespace fs = std::filesystem;

namespace {

struct OutputKind {
    std::optional<std::string> BatchOptions::*option;
    const char* flag;
    const char* suffix;  // of the name derived from the input in a folder
    std::string BatchOutputs::*target;
};

constexpr std::array<OutputKind, 4> kOutputs{{
    {&BatchOptions::listing, "--listing", "_listing.txt", &BatchOutputs::listing},
    {&BatchOptions::energy, "--energy", "_energy.txt", &BatchOutputs::energy},
    {&BatchOptions::wavelength, "--wavelength", "_wavelength.txt", &BatchOutputs::wavelength},
    {&BatchOptions::esi, "--esi", "_ESI.txt", &BatchOutputs::esi},
}};

// Left edge first, then right; within an edge the order does not matter, only one may be given.
constexpr std::array<Field, 6> kRangeFields{Field::LeftCm,  Field::LeftNm,  Field::LeftEv,
                                            Field::RightCm, Field::RightNm, Field::RightEv};

bool NamesFolder(const std::string& path) {
    std::error_code ec;
    return (!path.empty() && path.back() == '/') || fs::is_directory(path, ec);
}

// A device such as /dev/null is written in place and may well be named twice.
bool IsSpecialFile(const std::string& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    return !ec && fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
}

std::string Normalised(const std::string& path) {
    return fs::absolute(path).lexically_normal().string();
}

// The loads and the point-count cap speak through message boxes; here they become lines on
// stderr, unless the run is quiet.
class ReportingPrompter : public PlainPrompter {
  public:
    explicit ReportingPrompter(std::ostream* err) : err_(err) {}
    void message(const std::string& text) override {
        PlainPrompter::message(text);
        if (err_) *err_ << text << '\n' << std::flush;
    }

  private:
    std::ostream* err_;
};

std::string ListingText(const TextGrid& listing) {
    std::string text;
    for (const TextRow& row : listing) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) text += '\t';
            text += row[c];
        }
        text += '\n';
    }
    return text;
}

struct Output {
    std::string target;
    std::string bytes;
};

// Everything is computed before the first target is touched, so a failure on the way leaves the
// user's files as they were. Of the commits themselves only a rename can still fail; the outputs
// of this input already renamed are then taken back.
void Deliver(const std::vector<Output>& outputs, std::ostream& out) {
    std::vector<std::unique_ptr<AtomicFile>> files;
    std::vector<const Output*> toFiles;
    const Output* toStdout = nullptr;
    for (const Output& o : outputs) {
        if (o.target == "-") {
            toStdout = &o;
            continue;
        }
        files.push_back(std::make_unique<AtomicFile>(o.target));
        files.back()->write(o.bytes);
        toFiles.push_back(&o);
    }
    std::vector<std::string> committed;
    try {
        for (std::size_t i = 0; i < files.size(); ++i) {
            const bool replaceable = !IsSpecialFile(toFiles[i]->target);
            files[i]->commit();
            if (replaceable) committed.push_back(toFiles[i]->target);
        }
    } catch (...) {
        for (const std::string& path : committed) {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
        throw;
    }
    if (toStdout) out << toStdout->bytes << std::flush;
}

// Types the text given for a field, if any; tells whether one was.
bool TypeField(Fields& fields, const BatchOptions& options, Field field) {
    const auto it = options.fieldTexts.find(field);
    if (it == options.fieldTexts.end()) return false;
    fields.setText(field, it->second);
    return true;
}

void RunInput(const BatchOptions& options, const std::string& input, std::ostream& out,
              std::ostream& err) {
    const char sep = options.decimalSeparator.front();
    PlainFields fields(StartingTexts(sep));
    fields.setChecked(Field::Correlate, true);
    ReportingPrompter prompter(options.quiet ? nullptr : &err);
    Host host{fields, prompter, nullptr, nullptr};
    Session session;
    session.DecimalSeparator = sep;
    const BatchOutputs targets = OutputsFor(options, input);
    const std::string path = fs::absolute(input).string();

    // Type each value into its field and leave it, without the redraw leaving would run with
    // nothing loaded yet.
    for (const Field range : kRangeFields)
        if (TypeField(fields, options, range)) ApplyRangeField(fields, range, sep);
    bool leftShared = false;
    for (const Field shared : {Field::Sigma, Field::PointCount, Field::BarScale})
        leftShared = TypeField(fields, options, shared) || leftShared;
    if (leftShared) CapPointCount(host, sep);
    // The labels are made while the log loads, so the style has to be there before.
    TypeField(fields, options, Field::Style);

    if (options.table)
        LoadWavelengthTable(session, host, path);
    else
        LoadGaussianLog(session, host, path);

    for (const Field condition : {Field::NmLimit, Field::FLimit, Field::CiLimit})
        TypeField(fields, options, condition);

    Draw(session, host);
    DrawNm(session, host);

    std::vector<Output> outputs;
    if (!targets.listing.empty())
        outputs.push_back({targets.listing, ListingText(session.StateListing)});
    if (!targets.energy.empty()) outputs.push_back({targets.energy, EnergySpectrumFile(session)});
    if (!targets.wavelength.empty())
        outputs.push_back({targets.wavelength, WavelengthSpectrumFile(session)});
    if (!targets.esi.empty()) outputs.push_back({targets.esi, EsiTableFile(session, fields)});

    Deliver(outputs, out);
}

}  // namespace

BatchOutputs OutputsFor(const BatchOptions& options, const std::string& input) {
    BatchOutputs result;
    const std::string stem = fs::path(input).stem().string();
    for (const OutputKind& kind : kOutputs) {
        const auto& given = options.*(kind.option);
        if (!given) continue;
        std::string& target = result.*(kind.target);
        if (*given == "-")
            target = "-";
        else if (NamesFolder(*given))
            target = Normalised((fs::path(*given) / (stem + kind.suffix)).string());
        else
            target = Normalised(*given);
    }
    return result;
}

std::optional<std::string> UsageProblem(const BatchOptions& options) {
    if (options.decimalSeparator != "." && options.decimalSeparator != ",")
        return "the decimal separator must be \".\" or \",\", not \"" + options.decimalSeparator +
               "\"";
    if (options.inputs.empty()) return std::string("no input FILE given");

    for (std::size_t edge = 0; edge < kRangeFields.size(); edge += 3) {
        std::vector<std::string> given;
        for (std::size_t i = edge; i < edge + 3; ++i)
            if (options.fieldTexts.contains(kRangeFields[i]))
                given.emplace_back(FactsOf(kRangeFields[i]).batchOption);
        if (given.size() > 1)
            return given[0] + " and " + given[1] + " both set the " +
                   (edge == 0 ? "left" : "right") + " edge of the range; give one unit per edge";
    }

    if (options.listing && *options.listing == "-" && options.inputs.size() > 1)
        return std::string("--listing - would run the listings of ") +
               std::to_string(options.inputs.size()) +
               " input files together on standard output: name a folder instead";
    for (const OutputKind& kind : kOutputs) {
        const auto& given = options.*(kind.option);
        if (options.inputs.size() > 1 && given && *given != "-" && !NamesFolder(*given) &&
            !IsSpecialFile(*given))
            return std::string(kind.flag) + " " + *given + " names one file, but " +
                   std::to_string(options.inputs.size()) +
                   " input files were given: name a folder (ending in /) instead";
    }

    std::set<std::string> inputs;
    for (const std::string& input : options.inputs) inputs.insert(Normalised(input));
    std::set<std::string> written;
    for (const std::string& input : options.inputs) {
        const BatchOutputs targets = OutputsFor(options, input);
        for (const OutputKind& kind : kOutputs) {
            const std::string& target = targets.*(kind.target);
            if (target.empty() || target == "-" || IsSpecialFile(target)) continue;
            if (inputs.contains(target))
                return std::string(kind.flag) + " would overwrite the input file " + target;
            if (!written.insert(target).second)
                return target + " would be written twice (" + kind.flag +
                       " names a file another output already writes)";
        }
    }
    return std::nullopt;
}

int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err) {
    if (const auto problem = UsageProblem(options)) {
        err << "quelvant-cli: " << *problem << '\n';
        return kBatchExitUsage;
    }
    int exitCode = kBatchExitOk;
    for (const std::string& input : options.inputs) {
        try {
            RunInput(options, input, out, err);
        } catch (const std::exception& e) {
            // With several inputs a message that does not name its file (a bad field, say) must
            // still say which input failed.
            const std::string message = e.what();
            err << "quelvant-cli: ";
            if (options.inputs.size() > 1 &&
                message.find(fs::absolute(input).string()) == std::string::npos)
                err << input << ": ";
            err << message << '\n';
            exitCode = kBatchExitError;
        }
    }
    return exitCode;
}

}  // namespace quelvant
