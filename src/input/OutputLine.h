#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quelvant {

// One line of a program's output as its reader sees it: the numbers in it are read with the
// helpers below, and whatever cannot be read is an Error citing the file, the line number and
// the line ("<file>, line N ("<text>"): <what is wrong>").
class OutputLine {
  public:
    OutputLine(const std::string& path, long number, std::string_view text)
        : path_(path), number_(number), text_(text) {}

    long number() const { return number_; }
    std::string_view text() const { return text_; }

    [[noreturn]] void fail(const std::string& what) const;

    // A number as the programs print them: "0.16460E-01", "1.08909882E-07", "7.98D-02",
    // "-0.00000000". `what` names it in the message ("the excitation energy").
    double real(std::string_view word, std::string_view what) const;
    // A whole number ("27", and the number before the parenthesis of "27(2)" is not this).
    int whole(std::string_view word, std::string_view what) const;

  private:
    const std::string& path_;
    long number_;
    std::string_view text_;
};

// The words of a line, separated by blanks or tabs.
std::vector<std::string_view> Words(std::string_view line);

// The line without its leading and trailing blanks and tabs.
std::string_view Trimmed(std::string_view line);

}  // namespace quelvant
