#include "common/FileIdentity.h"

#include <sys/stat.h>

#include <filesystem>

namespace quelvant {

namespace fs = std::filesystem;

FileIdentity IdentityOf(const std::string& path) {
    FileIdentity identity;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        identity.device = static_cast<std::uint64_t>(st.st_dev);
        identity.inode = static_cast<std::uint64_t>(st.st_ino);
        return identity;
    }
    // ".." after a symbolic link leads where the system takes it, not where the text suggests.
    const fs::path absolute = fs::absolute(path);
    std::error_code ec;
    const fs::path folder = fs::canonical(absolute.parent_path(), ec);
    identity.path =
        ec ? absolute.lexically_normal().string() : (folder / absolute.filename()).string();
    return identity;
}

bool SameFile(const std::string& a, const std::string& b) {
    return IdentityOf(a) == IdentityOf(b);
}

}  // namespace quelvant
