#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace quelvant {

// Which file a path names, however it is spelt (through a symbolic link, "..", or another hard
// link of the same file): an existing file by its device and inode; a file not yet there by the
// real path of its folder and its own name.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::string path;  // only for a file not yet there

    auto operator<=>(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const std::string& path);

bool SameFile(const std::string& a, const std::string& b);

}  // namespace quelvant
