#include "input/LineSplitter.h"

namespace quelvant {

namespace {
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

bool isControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

std::string_view Trim(std::string_view text) {
    while (!text.empty() && isControlOrBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isControlOrBlank(text.back())) text.remove_suffix(1);
    return text;
}

void SplitLine(std::string_view line, Tokens& tokens) {
    for (int i = 1; i <= Tokens::kSlots; ++i) tokens.slot[static_cast<std::size_t>(i)].clear();
    std::string_view rest = Trim(line);
    int count = 0;
    for (;;) {
        const std::size_t blank = rest.find(' ');
        std::string_view piece = Trim(rest.substr(0, blank));
        if (++count > Tokens::kSlots) break;
        if (count > 1) {
            while (piece.starts_with(kIdeographicSpace))
                piece = Trim(piece.substr(kIdeographicSpace.size()));
        }
        tokens.slot[static_cast<std::size_t>(count)] = piece;
        if (blank == std::string_view::npos) break;
        rest = rest.substr(blank);
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
}

}  // namespace quelvant
