#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quelvant {

struct PlannedFile {
    std::string target;
    std::string text;
};

// Writes several files as one save, each by the rule of AtomicFile: every file is written and
// flushed to disk before the first one replaces its target, and when a later one cannot take its
// place, the files already replaced get their old contents back (a file that did not exist is
// removed again). A device among them is written in place and cannot be taken back. A save killed
// at any point leaves no file of its own in the folders (see AtomicFile). `afterReplace`, when
// given, hears how many files have taken their targets' places, after each one.
void WriteFilesTogether(const std::vector<PlannedFile>& files,
                        const std::function<void(std::size_t replaced)>& afterReplace = {});

}  // namespace quelvant
