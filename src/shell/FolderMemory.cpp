/*
 * Keeps the last-used folder in the file "dirinf" under StartDir. LoadLastDir reads its first line
 * into LastDir; SaveLastDir takes LastDir from a chosen path, moves the current directory there
 * and rewrites the file.
 */
#include "shell/FolderMemory.h"

#include <filesystem>

#include "common/AtomicFile.h"
#include "common/LineReader.h"

namespace quelvant {

namespace fs = std::filesystem;

std::string DirinfPath(const FolderMemory& folders) {
    return (fs::path(folders.StartDir) / "dirinf").string();
}

void LoadLastDir(FolderMemory& folders) {
    const std::string path = DirinfPath(folders);
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    LineReader reader(path);
    std::string_view line;
    // A dirinf with no lines at all empties LastDir rather than leaving it unchanged.
    folders.LastDir = reader.next(line) ? std::string(line) : std::string();
}

std::string FolderOf(const std::string& path) {
    const fs::path p(path);
    fs::path parent = p.parent_path();
    // A bare file name has no parent and gives an empty folder.
    if (parent.empty()) return std::string();
    return parent.string();
}

void SaveLastDir(FolderMemory& folders, const std::string& chosenPath) {
    folders.LastDir = FolderOf(chosenPath);
    std::error_code ignored;
    if (!folders.LastDir.empty()) fs::current_path(folders.LastDir, ignored);
    WriteFileAtomically(DirinfPath(folders), folders.LastDir + "\r\n");
}

}  // namespace quelvant
