#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace quelvant::bench {

// A Gaussian log of `states` excited states written to `path`: a real TD-DFT log (the corpus's
// dvb_td.out) whose listing is replaced by one of that many states, spread as ManyStates spreads
// them (1.5-9.5 eV, f from 0 to 0.06), each with the orbital pairs of one of the log's own five
// states in turn. Everything around the listing stays as the log prints it. Returns the bytes of
// the listing, from its start line to its " SavETr:" line.
inline std::size_t WriteManyStatesLog(const std::string& corpus, const std::string& path,
                                      int states) {
    const std::string source = corpus + "/cclib__basicGaussian09__dvb_td.out";
    std::ifstream in(source, std::ios::binary);
    if (!in) throw std::runtime_error("benchmark needs " + source);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    // The listing: its start line, a blank line, then state lines each followed by its pairs.
    std::size_t start = 0;
    while (start < lines.size() &&
           lines[start].find("Excitation energies and oscillator strengths:") == std::string::npos)
        ++start;
    std::size_t end = start;
    while (end < lines.size() && lines[end].rfind(" SavETr:", 0) != 0) ++end;
    if (end == lines.size()) throw std::runtime_error(source + " has no listing");
    std::vector<std::vector<std::string>> pairs;  // the pair lines of each of its states
    for (std::size_t i = start; i < end; ++i) {
        if (lines[i].rfind(" Excited State ", 0) == 0)
            pairs.emplace_back();
        else if (!pairs.empty() && lines[i].rfind("     ", 0) == 0)
            pairs.back().push_back(lines[i]);
    }

    std::ofstream out(path, std::ios::binary);
    for (std::size_t i = 0; i < start; ++i) out << lines[i] << '\n';
    const auto listingStart = out.tellp();
    out << lines[start] << '\n' << " \n";
    for (int i = 1; i <= states; ++i) {
        const double ev = 1.5 + 8.0 * i / states;
        char state[128];
        std::snprintf(state, sizeof state,
                      " Excited State %4d:      Singlet-A    %9.4f eV %8.2f nm  f=%.4f  "
                      "<S**2>=0.000\n",
                      i, ev, 1239.84198 / ev, 0.01 * (i % 7));
        out << state;
        for (const std::string& pair : pairs[static_cast<std::size_t>(i - 1) % pairs.size()])
            out << pair << '\n';
        out << " \n";
    }
    const auto listingEnd = out.tellp();
    for (std::size_t i = end; i < lines.size(); ++i) out << lines[i] << '\n';
    return static_cast<std::size_t>(listingEnd - listingStart);
}

}  // namespace quelvant::bench
