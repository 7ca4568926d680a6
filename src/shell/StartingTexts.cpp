/*
 * Builds the initial text of every main-window and wavelength-window field, keyed by field name.
 * Decimal points are rewritten to the window's separator.
 */
#include "shell/StartingTexts.h"

#include <algorithm>

namespace quelvant {

// The std::less<> comparator lets callers look texts up by a string_view or literal without
// building a std::string.
std::map<std::string, std::string, std::less<>> StartingTexts(char decimalSeparator) {
    std::map<std::string, std::string, std::less<>> texts{
        {"Edit1", "100000"},  {"Edit2", "10000"},        {"Edit3", "100"},
        {"Edit4", "1000"},    {"Edit5", "0.2"},          {"Edit6", "0"},
        {"Edit7", "3.0"},     {"Edit8", "300"},          {"Edit9", "1000"},
        {"Edit10", "1000"},   {"Edit11", "1"},           {"nm_limit", "200"},
        {"f_limit", "0.01"},  {"cicoeff_limit", "0.2"},  {"HOMOpos", "77"},
        {"style", "1"},       {"description", "77 -> 78"},
        {"Form2.Edit1", "100"}, {"Form2.Edit2", "1000"}, {"Form2.Edit3", "0"},
        {"Form2.Edit4", "0.2"}, {"Form2.xmin", "100"},   {"Form2.xmax", "1000"},
    };
    // description is free text, not a number, and keeps its characters. In the others '.' becomes
    // the separator, e.g. "0.2" with ',' becomes "0,2".
    for (auto& [name, text] : texts)
        if (name != "description") std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return texts;
}

}  // namespace quelvant
