/*
 * Saves several files as one: each is staged in its own AtomicFile and written, all are flushed
 * before any replaces its target, and the old files are dropped only after every replacement
 * succeeded.
 */
#include "common/AtomicFileSet.h"

#include <memory>

#include "common/AtomicFile.h"

namespace quelvant {

void WriteFilesTogether(const std::vector<PlannedFile>& files,
                        const std::function<void(std::size_t replaced)>& afterReplace) {
    std::vector<std::unique_ptr<AtomicFile>> staged;
    staged.reserve(files.size());
    for (const PlannedFile& file : files) {
        staged.push_back(std::make_unique<AtomicFile>(file.target));
        staged.back()->write(file.text);
    }
    for (const auto& file : staged) file->flush();
    std::size_t replaced = 0;
    // An exception from replace() or from afterReplace undoes every replacement counted so far,
    // newest first, then passes on.
    try {
        while (replaced < staged.size()) {
            staged[replaced]->replace(true);
            ++replaced;
            if (afterReplace) afterReplace(replaced);
        }
    } catch (...) {
        while (replaced > 0) staged[--replaced]->restore();
        throw;
    }
    for (const auto& file : staged) file->dropOld();
}

}  // namespace quelvant
