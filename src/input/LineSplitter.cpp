/*
 * Cuts a line into space-separated words held as views. Trim strips the control and blank bytes at
 * both ends. SplitWords fills a caller's span with the words, and SplitLine copies them into the
 * 1-based slots of Tokens.
 */
#include "input/LineSplitter.h"

namespace quelvant {

namespace {
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

// Covers space, tab, CR, LF and NUL alike.
bool isControlOrBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}
}  // namespace

std::string_view Trim(std::string_view text) {
    while (!text.empty() && isControlOrBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isControlOrBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::size_t SplitWords(std::string_view line, std::span<std::string_view> words) {
    std::string_view rest = Trim(line);
    std::size_t count = 0;
    while (count < words.size()) {
        // Only a space separates words; a tab inside a run of text stays within the word.
        const std::size_t blank = rest.find(' ');
        std::string_view piece = Trim(rest.substr(0, blank));
        // The first word keeps a leading ideographic space, because only words after the first are
        // stripped.
        if (count > 0) {
            while (piece.starts_with(kIdeographicSpace))
                piece = Trim(piece.substr(kIdeographicSpace.size()));
        }
        words[count++] = piece;
        if (blank == std::string_view::npos) break;
        // Runs of spaces are skipped, so "a   b" gives two words and never an empty one between
        // them.
        rest = rest.substr(blank);
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
    for (std::size_t i = count; i < words.size(); ++i) words[i] = {};
    return count;
}

void SplitLine(std::string_view line, Tokens& tokens) {
    std::array<std::string_view, Tokens::kSlots> words;
    SplitWords(line, words);
    // Word i-1 goes to slot i, since slot 0 is never filled. Each view is copied into a
    // std::string there.
    for (int i = 1; i <= Tokens::kSlots; ++i)
        tokens.slot[static_cast<std::size_t>(i)] = words[static_cast<std::size_t>(i - 1)];
}

}  // namespace quelvant
