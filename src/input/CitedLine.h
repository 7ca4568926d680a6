#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/LineReader.h"

namespace quelvant {

// The line a reader has just read, and the helpers every reader parses it with. Whatever a reader
// refuses in it is an Error in one form: `file, line N ("text"): what is wrong`, the text trimmed
// and its control bytes made visible.
class CitedLine {
  public:
    CitedLine(std::string_view path, long number, std::string_view text)
        : path_(path), number_(number), text_(text) {}
    // The line the reader returned last.
    CitedLine(const LineReader& reader, std::string_view text)
        : CitedLine(reader.path(), reader.lineNumber(), text) {}

    [[noreturn]] void fail(const std::string& what) const;

    // A number as quantum-chemistry programs print them: with the period, an optional sign and an
    // exponent written with E or (Fortran) D ("0.16460E-01", "1.08909882D-07", "-0.00000000").
    // Anything else is refused, naming `what` ("the excitation energy 'x' is not a number").
    double number(std::string_view token, const char* what) const;
    // An excitation energy (eV) or wavenumber (cm-1): a number above 0 and below `limit`, as
    // every conversion of it to the other units must stay finite and every rounding in range.
    double positive(std::string_view token, const char* what, const char* unit, double limit) const;
    // A whole number, such as an orbital's.
    int whole(std::string_view token, const char* what) const;

    long lineNumber() const { return number_; }
    std::string_view text() const { return text_; }

  private:
    std::string_view path_;
    long number_;
    std::string_view text_;
};

// The limits of excitation energies read from outputs: far beyond any spectrum (x-ray included),
// well inside what the conversions and their roundings to 6 decimals can hold.
inline constexpr double kMaxExcitationEv = 1e6;
inline constexpr double kMaxExcitationCm = 1e10;

// The blank-separated words of a text, as views into it.
std::vector<std::string_view> WordsOf(std::string_view text);
// The same words into `words`, as many as fit, without taking memory: the number of words the
// text holds, which may be more than were stored.
std::size_t WordsOf(std::string_view text, std::span<std::string_view> words);

// The blank-separated words of a line, held in room of their own unless the line has more than
// fit: a reader cuts each line it looks at into words without taking memory for them. The line is
// cut at the first look at its words, so that a line that a reader tells apart by its text alone
// costs no cutting.
class LineWords {
  public:
    explicit LineWords(std::string_view text) : text_(text) {}
    LineWords(const LineWords&) = delete;
    LineWords& operator=(const LineWords&) = delete;

    std::size_t size() const { return words().size(); }
    bool empty() const { return words().empty(); }
    std::string_view operator[](std::size_t i) const { return words()[i]; }
    std::string_view back() const { return words().back(); }
    auto begin() const { return words().begin(); }
    auto end() const { return words().end(); }

  private:
    std::span<const std::string_view> words() const {
        if (!cut_) cut();
        return words_;
    }
    void cut() const;

    // Its words are made only when the line is cut: clearing it for every line a reader looks at
    // cost more than telling most of them apart.
    static constexpr std::size_t kRoom = 16;
    union Room {
        Room() {}
        std::string_view Words[kRoom];
    };

    std::string_view text_;
    mutable bool cut_ = false;
    mutable Room room_;
    mutable std::vector<std::string_view> more_;
    mutable std::span<const std::string_view> words_;
};

// A Fortran number written without the blank before its sign ("-0.106535-0.006257", as fixed-
// width columns print two negative numbers): the numbers it holds, split before every sign that
// does not follow an exponent letter. A token without such a sign comes back whole.
std::vector<std::string_view> SplitFusedNumbers(std::string_view token);

// The number a text begins with, its digits only ("35)" -> 35); -1 when it begins with no digit
// or has more than nine.
int LeadingWhole(std::string_view text);

}  // namespace quelvant
