/*
 * Expands the paths and file lists given to the batch front end into the list of input files.
 * ExpandInputs sends each command-line path and each line of each list through AddPath. AddPath
 * keeps a file as given and hands a folder to AddFolder. AddFolder walks the folder with
 * CollectFrom and keeps what IsOutputFile accepts. The count of skipped files is threaded by
 * reference through every step and becomes one note at the end.
 */
#include "shell/BatchInputs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <istream>
#include <streambuf>
#include <system_error>

#include "common/Error.h"
#include "common/ErrorContext.h"
#include "common/LineReader.h"
#include "input/OutputReaders.h"

namespace quelvant {

namespace fs = std::filesystem;

namespace {

// Only ASCII letters are lowered, which is all the extension comparison needs.
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// An output by its first lines, whatever its name (".g09", ".LOG", ".txt"); a file named *.log or
// *.out counts as well, since a log of an old version prints no banner to recognise it by.
bool IsOutputFile(const fs::directory_entry& entry) {
    // An entry whose type cannot be read counts as no regular file and is rejected.
    std::error_code ec;
    if (!entry.is_regular_file(ec)) return false;
    const std::string extension = lower(entry.path().extension().string());
    // The extension test comes first, so *.log and *.out files are accepted without being opened.
    if (extension == ".log" || extension == ".out") return true;
    try {
        LineReader reader(entry.path().string());
        const OutputHeader header = ReadOutputHeader(reader);
        return std::ranges::any_of(
            OutputReaders(), [&header](const OutputReader& r) { return r.Recognises(header); });
    } catch (const std::exception&) {
        return false;  // unreadable: skipped like any other file that is no output
    }
}

// One loop serves both the flat and the recursive iterator. increment(ec) reports errors instead
// of throwing, and a default-constructed iterator is the end. Folders and other non-regular
// entries are neither kept nor counted as skipped.
template <typename Iterator>
void CollectFrom(Iterator it, const std::string& folder, std::vector<std::string>& found,
                 std::size_t& skipped) {
    std::error_code ec;
    for (; it != Iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code kind;
        if (IsOutputFile(*it))
            found.push_back(it->path().string());
        else if (it->is_regular_file(kind))
            ++skipped;
    }
    // An error mid-walk throws, so AddFolder adds nothing from this folder, not even the files
    // already found.
    if (ec) throw Error("Cannot read the folder " + folder + ": " + ec.message());
}

void AddFolder(const std::string& folder, bool recursive, std::vector<std::string>& inputs,
               std::size_t& skipped) {
    std::vector<std::string> found;
    std::error_code ec;
    if (recursive) {
        fs::recursive_directory_iterator it(folder, ec);
        if (ec) throw Error("Cannot read the folder " + folder + ": " + ec.message());
        CollectFrom(std::move(it), folder, found, skipped);
    } else {
        fs::directory_iterator it(folder, ec);
        if (ec) throw Error("Cannot read the folder " + folder + ": " + ec.message());
        CollectFrom(std::move(it), folder, found, skipped);
    }
    // Sorting makes the order independent of the directory's own order; it sorts within one folder
    // only, so inputs still follow the order in which they were given.
    std::sort(found.begin(), found.end());
    inputs.insert(inputs.end(), found.begin(), found.end());
}

void AddPath(const std::string& path, bool recursive, std::vector<std::string>& inputs,
             std::size_t& skipped) {
    std::error_code ec;
    // A path whose status cannot be read is passed on as a file, so its load reports the problem.
    if (fs::is_directory(path, ec))
        AddFolder(path, recursive, inputs, skipped);
    else
        inputs.push_back(path);
}

// How much of an overlong line a message quotes.
constexpr std::size_t kQuotedLength = 80;

// The next line of a list into `line`, its LF (and a CR before it) taken off; false at the end.
// A line is never read further than a path can be long, so that a list without line ends cannot
// take the memory of its whole size.
bool NextListLine(std::streambuf& list, std::string& line) {
    // Reads byte by byte from the buffer. It stops early once the line exceeds
    // kMaxListedPathLength + 1, so the caller can refuse it. With 4096, a path of 4096 bytes plus
    // CR (4097) still reaches its LF and is accepted after the CR is dropped, while any 4098th
    // byte ends the read.
    line.clear();
    for (int c = list.sbumpc(); c != std::char_traits<char>::eof(); c = list.sbumpc()) {
        if (c == '\n') return true;
        line += static_cast<char>(c);
        if (line.size() > kMaxListedPathLength + 1) return true;  // one more for a CR
    }
    // A last line without LF still counts; an empty read at the end does not.
    return !line.empty();
}

void AddList(std::istream& list, const std::string& name, bool recursive,
             std::vector<std::string>& inputs, std::size_t& skipped) {
    std::string line;
    // Every line is counted, empty ones included, so messages give the line's number in the file.
    long number = 0;
    std::streambuf* buffer = list.rdbuf();
    if (!buffer) throw Error("Cannot read the list of files " + name);
    while (NextListLine(*buffer, line)) {
        ++number;
        // The CR is dropped before the length check, so a full-length path ending in CR LF passes.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The message quotes only the first kQuotedLength (80) bytes, followed by "...".
        if (line.size() > kMaxListedPathLength)
            throw Error(LineContext(name, number, line.substr(0, kQuotedLength) + "...") +
                        "the line is longer than the " + std::to_string(kMaxListedPathLength) +
                        " bytes a path may have");
        if (line.find('\0') != std::string::npos)
            throw Error(LineContext(name, number, line) + "a path cannot hold a NUL byte");
        // An empty line adds nothing, but it has already been counted.
        if (!line.empty()) AddPath(line, recursive, inputs, skipped);
    }
    if (list.bad()) throw Error("Cannot read the list of files " + name);
}

}  // namespace

std::vector<std::string> ExpandInputs(const InputSources& sources, std::istream& standardInput,
                                      std::string* skippedNote) {
    std::vector<std::string> inputs;
    std::size_t skipped = 0;
    for (const std::string& path : sources.paths) AddPath(path, sources.recursive, inputs, skipped);
    for (const std::string& listName : sources.fileLists) {
        // "-" reads the stream handed in and is called "standard input" in messages.
        if (listName == "-") {
            AddList(standardInput, "standard input", sources.recursive, inputs, skipped);
            continue;
        }
        std::error_code ec;
        // A folder named as a list is refused before any attempt to open it, with a message that
        // says so.
        if (fs::is_directory(listName, ec))
            throw Error("The list of files " + listName + " is a folder, not a file");
        std::ifstream list(listName);
        if (!list) throw Error("Cannot open the list of files " + listName);
        AddList(list, listName, sources.recursive, inputs, skipped);
    }
    // The note is written only when the caller asked for it and at least one file was skipped.
    if (skippedNote && skipped > 0) {
        const auto& readers = OutputReaders();
        std::string programs;
        // Joins the readers' programs as "A, B or C"; with two readers "A or B", and with one just
        // "A".
        for (std::size_t i = 0; i < readers.size(); ++i)
            programs += (i == 0                    ? ""
                         : i + 1 == readers.size() ? " or "
                                                   : ", ") +
                        std::string(readers[i].Program);
        *skippedNote = std::to_string(skipped) + (skipped == 1 ? " file" : " files") +
                       " in the folders given " + (skipped == 1 ? "was" : "were") +
                       " skipped: " + (skipped == 1 ? "its" : "their") +
                       " first lines are not those of a " + programs + " output";
    }
    return inputs;
}

}  // namespace quelvant
