#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace quelvant {

// Where the batch front end's inputs come from: paths on the command line and lists of paths in
// files, so that any number of inputs can be given without meeting the shell's argument limit.
struct InputSources {
    std::vector<std::string> paths;      // files or folders, as given
    std::vector<std::string> fileLists;  // files of one path per line; "-" is standard input
    bool recursive = false;              // folders: descend into subfolders too
};

// The longest line a list of files may hold: the longest path the system takes.
inline constexpr std::size_t kMaxListedPathLength = 4096;

// The input files in order: the paths, then the paths of each list in turn. A folder stands for
// the outputs in it (with `recursive`, those of its subfolders too) sorted by path: the files
// whose first lines a reader of the table recognises, and those named *.log or *.out. In a list,
// empty lines are skipped and a line end of CR LF is taken as LF; relative paths are taken from
// the current folder, as on the command line. A list or folder that cannot be read is an Error
// naming it, and so is a line longer than kMaxListedPathLength or one holding a NUL byte (with the
// list's name and the line). When files of a folder were skipped, skippedNote (if given) says how
// many, in one message.
std::vector<std::string> ExpandInputs(const InputSources& sources, std::istream& standardInput,
                                      std::string* skippedNote = nullptr);

}  // namespace quelvant
