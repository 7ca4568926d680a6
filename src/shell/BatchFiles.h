#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/BatchFigures.h"

namespace quelvant {

struct BatchOptions;

// The files one batch run reads and writes, each with the option that names it. Every option
// that names a file joins the table in BatchFiles.cpp with one line, so that the check below
// covers it: nothing the run reads may be written by it, and no two outputs may be one file.
struct RunFile {
    std::string flag;  // the option, or "FILE" for an input
    std::string path;  // as the run uses it: a folder's output already named after its input
};

// Everything the run reads: the FILEs (a folder's files included), the --files-from lists and
// the file of every option that reads one. Standard input is not among them.
std::vector<RunFile> FilesRead(const BatchOptions& options);

// What one input writes: its own outputs, each resolved against the input's name where a folder
// was given; standard output ("-") included as given.
std::vector<RunFile> FilesWrittenFor(const BatchOptions& options, const std::string& input);

// The target of one per-input output for one input, or empty when it was not asked for.
std::string OutputTargetFor(const BatchOptions& options, const std::string& flag,
                            const std::string& input);

// An output's target for one input: "-", a file, or in a folder the input's stem + suffix.
OutputResolver OutputResolverFor(const std::string& input);

// A path ending in "/" or an existing folder.
bool NamesFolder(const std::string& path);

// What the run writes once, whatever the number of inputs (the summary, say).
std::vector<RunFile> FilesWrittenOnce(const BatchOptions& options);

// A per-input output given as one file although there are several inputs, or nothing.
std::optional<std::string> SingleFileForManyInputs(const BatchOptions& options);

// The first output that would overwrite a file the run reads or another of its outputs, by file
// identity (a link, "..", or a linked folder do not hide it), as a message; or nothing. Devices
// such as /dev/null and standard output may be named more than once.
std::optional<std::string> FileClash(const BatchOptions& options);

}  // namespace quelvant
