#pragma once

#include <string>

namespace quelvant {

// The folder used last, kept across runs in the one-line file "dirinf" of the start directory.
struct FolderMemory {
    std::string StartDir;  // current directory at start, never changed
    std::string LastDir;   // folder used last; empty at start
};

// StartDir + the platform separator + "dirinf".
std::string DirinfPath(const FolderMemory& folders);

// When dirinf exists, its first line (blanks kept, CR LF or LF removed) becomes LastDir.
void LoadLastDir(FolderMemory& folders);

// LastDir := the folder of the chosen path; the process's current directory follows (a failure
// there is ignored); dirinf is rewritten with LastDir and CR LF. A failed write is an Error.
void SaveLastDir(FolderMemory& folders, const std::string& chosenPath);

// The folder part of a path: without the last component and the separator before it, except
// that the root keeps its separator.
std::string FolderOf(const std::string& path);

}  // namespace quelvant
