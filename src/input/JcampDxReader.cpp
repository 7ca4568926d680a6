/*
 * Reads one JCAMP-DX spectrum. JcampDxParser::run goes through the file once. Label lines
 * ("##...") go to label, which keeps header numbers with their lines, keeps the units and opens a
 * data section. Other lines inside a section are decoded: (X++(Y..Y)) lines through
 * DecodeXyDataLine and tokenize, with Y and X checks against the values before them, and (XY..XY)
 * lines as plain number pairs. After ##END= the rest of the file is only searched for a second
 * ##TITLE. finish then checks the count against ##NPOINTS and builds x and y with the factors.
 * ReadJcampDx also refuses non-optical data types and units; DecodeJcampDx does not.
 */
#include "input/JcampDxReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/Error.h"
#include "common/ErrorContext.h"
#include "common/LineReader.h"
#include "common/NumberText.h"
#include "input/JcampDxUnits.h"

namespace quelvant {

namespace {

// A value of a data line as written: an absolute value (AFFN, PAC, SQZ), a difference to the
// value before (DIF) or a repeat count (DUP), with its digits already in plain notation.
struct Token {
    // Absolute tokens are values in their own right. Difference tokens add to the value before.
    // Repeat tokens repeat the last value, or the last difference, count - 1 more times.
    enum Kind { Absolute, Difference, Repeat } kind;
    std::string text;
};

// where opens the message, so a bad token names the file line when the caller gives one.
double tokenValue(const Token& token, const std::string& where) {
    const auto value = PlainNumber(token.text);
    if (!value) throw Error(where + "\"" + token.text + "\" is not a number");
    return *value;
}

// SQZ: @ A..I for 0 1..9, a..i for -1..-9. DIF: % J..R for 0 1..9, j..r for -1..-9.
// DUP: S..Z for 1..8 and s for 9.
bool squeezed(char c, std::string& start) {
    // The letter sets the first digit and sign; tokenize appends the digits that follow, so "C12"
    // becomes "312" and "c12" becomes "-312".
    if (c == '@')
        start = "0";
    else if (c >= 'A' && c <= 'I')
        start = std::string(1, static_cast<char>('1' + (c - 'A')));
    else if (c >= 'a' && c <= 'i')
        start = "-" + std::string(1, static_cast<char>('1' + (c - 'a')));
    else
        return false;
    return true;
}

bool difference(char c, std::string& start) {
    // 'K' starts a difference of 2 and 'k' one of -2; following digits are appended as for SQZ.
    if (c == '%')
        start = "0";
    else if (c >= 'J' && c <= 'R')
        start = std::string(1, static_cast<char>('1' + (c - 'J')));
    else if (c >= 'j' && c <= 'r')
        start = "-" + std::string(1, static_cast<char>('1' + (c - 'j')));
    else
        return false;
    return true;
}

bool duplicate(char c, std::string& start) {
    // 'T' starts a repeat count of 2; "T0" reads as 20 once the next digit is appended.
    if (c >= 'S' && c <= 'Z')
        start = std::string(1, static_cast<char>('1' + (c - 'S')));
    else if (c == 's')
        start = "9";
    else
        return false;
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::vector<Token> tokenize(std::string_view line, const std::string& where) {
    std::vector<Token> tokens;
    // A separator closes the token; a sign or a compression letter always starts a new one, which
    // is how packed values like "12-5" split.
    bool open = false;  // the last token may still take digits
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        std::string start;
        // "$$" starts a comment that runs to the end of the line.
        if (c == '$' && i + 1 < line.size() && line[i + 1] == '$') break;
        if (c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\x1A') {
            open = false;
        } else if (isDigit(c) || c == '.') {
            if (!open) tokens.push_back({Token::Absolute, {}});
            tokens.back().text += c;
            open = true;
        } else if ((c == 'E' || c == 'e') && open && tokens.back().kind == Token::Absolute &&
                   i + 2 < line.size() && (line[i + 1] == '+' || line[i + 1] == '-') &&
                   isDigit(line[i + 2])) {
            // An exponent of an AFFN number, "1.5E+03"; E and e alone are SQZ digits.
            tokens.back().text += 'e';
            // The sign is taken here and i is advanced past it; the exponent's digits then join
            // through the digit branch.
            tokens.back().text += line[++i];
        } else if (c == '+' || c == '-') {
            tokens.push_back({Token::Absolute, std::string(1, c)});
            open = true;
        } else if (squeezed(c, start)) {
            tokens.push_back({Token::Absolute, start});
            open = true;
        } else if (difference(c, start)) {
            tokens.push_back({Token::Difference, start});
            open = true;
        } else if (duplicate(c, start)) {
            tokens.push_back({Token::Repeat, start});
            open = true;
        } else if (c == '?') {
            throw Error(where + "a missing value (\"?\") cannot be plotted");
        } else {
            throw Error(where + "the character '" + VisibleText(std::string_view(&c, 1)) +
                        "' is no part of the data's compressions");
        }
    }
    return tokens;
}

// An absolute tolerance: callers scale it to the values compared.
bool closeTo(double a, double b, double tolerance) {
    return std::fabs(a - b) <= tolerance;
}

// Label names compare without blanks, hyphens, slashes and underscores, in upper case:
// "##DATA TYPE" is "##DATATYPE".
std::string labelKey(std::string_view name) {
    std::string key;
    for (char c : name) {
        if (c == ' ' || c == '\t' || c == '-' || c == '/' || c == '_') continue;
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return key;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\x1A'))
        text.remove_suffix(1);
    return text;
}

std::string_view withoutComment(std::string_view text) {
    const std::size_t comment = text.find("$$");
    return comment == std::string_view::npos ? text : text.substr(0, comment);
}

// A header label's number, remembered with the line it stood on for later messages.
struct Labelled {
    std::optional<double> value;
    long line = 0;
};

enum class DataForm { None, XyData, XyPairs };

class JcampDxParser {
  public:
    JcampDxParser(const std::string& path, bool optical) : path_(path), optical_(optical) {}

    MeasuredSpectrum run() {
        LineReader reader(path_);
        std::string_view line;
        while (reader.next(line)) {
            // line_ and text_ are set before the line is handled, so every message from label or
            // data names this line.
            line_ = reader.lineNumber();
            text_ = line;
            const std::string_view text = trimmed(line);
            if (text.size() >= 2 && text[0] == '#' && text[1] == '#') {
                label(text);
                // ##END= stops the parse; the loop below only reads what is left to refuse a
                // second block.
                if (ended_) break;
            } else if (form_ != DataForm::None) {
                data(line);
            }
        }
        while (reader.next(line)) {
            // Another block after ##END= would be a second spectrum this program cannot choose.
            const std::string_view text = trimmed(line);
            if (labelKey(text.substr(0, text.find('='))) == "##TITLE")
                throw Error(LineContext(path_, reader.lineNumber(), line) +
                            "the file holds several blocks; open a file with one spectrum");
        }
        // After both loops the reader stands at its last line, which becomes the line a "no data"
        // message names.
        return finish(reader.lineNumber());
    }

  private:
    void label(std::string_view line) {
        const std::size_t equals = line.find('=');
        // Without '=' the whole line is the key and the value is empty.
        const std::string key = labelKey(line.substr(0, equals));
        const std::string_view value = equals == std::string_view::npos
                                           ? std::string_view{}
                                           : trimmed(withoutComment(line.substr(equals + 1)));
        // Any label line ends a data section, so only lines between a data label and the next
        // label are decoded.
        if (form_ != DataForm::None) endData();
        if (key == "##TITLE") {
            if (titled_) throw severalBlocks();
            titled_ = true;
        } else if (key == "##DATATYPE") {
            // A LINK data type ties several blocks together, which this reader refuses like
            // ##BLOCKS.
            if (SqueezedUpper(value).find("LINK") != std::string::npos) throw severalBlocks();
            if (optical_)
                if (const auto foreign = ForeignDataType(value)) throw Error(where() + *foreign);
        } else if (key == "##BLOCKS") {
            throw severalBlocks();
        } else if (key == "##XUNITS") {
            xUnit_ = std::string(value);
            xUnitLine_ = line_;
        } else if (key == "##YUNITS") {
            if (optical_)
                if (const auto foreign = ForeignYUnit(value)) throw Error(where() + *foreign);
            yUnit_ = std::string(value);
        } else if (key == "##XFACTOR") {
            number(xFactor_, value);
        } else if (key == "##YFACTOR") {
            number(yFactor_, value);
        } else if (key == "##FIRSTX") {
            number(firstX_, value);
        } else if (key == "##LASTX") {
            number(lastX_, value);
        } else if (key == "##DELTAX") {
            number(deltaX_, value);
        } else if (key == "##NPOINTS") {
            number(nPoints_, value);
        } else if (key == "##XYDATA") {
            startData(value, "(X++(Y..Y))", DataForm::XyData);
        } else if (key == "##XYPOINTS" || key == "##PEAKTABLE") {
            startData(value, "(XY..XY)", DataForm::XyPairs);
        } else if (key == "##NTUPLES" || key == "##DATATABLE") {
            throw Error(where() +
                        "data in ##NTUPLES tables cannot be read; save the spectrum "
                        "as ##XYDATA, ##XYPOINTS or ##PEAK TABLE");
        } else if (key == "##END") {
            ended_ = true;
        }
    }

    Error severalBlocks() const {
        return Error(where() + "the file holds several blocks; open a file with one spectrum");
    }

    // The opening of a message about the line being read, or about an earlier one.
    std::string where() const { return LineContext(path_, line_, text_); }
    std::string at(long line) const { return MeasuredLineContext(path_, line); }

    // The line is kept with the value so that later messages, such as ##NPOINTS mismatches, can
    // point back to the label.
    void number(Labelled& target, std::string_view value) {
        const auto parsed = PlainNumber(value);
        if (!parsed) throw Error(where() + "\"" + VisibleText(value) + "\" is not a number");
        target = {parsed, line_};
    }

    void startData(std::string_view value, std::string_view form, DataForm kind) {
        // The form is compared in upper case without blanks, so "(X++(Y..Y))" is matched however
        // it is spaced.
        if (SqueezedUpper(value) != form)
            throw Error(where() + "data written as " + VisibleText(value) +
                        " cannot be read; the reader takes (X++(Y..Y)) and (XY..XY)");
        // A second data label, even of the other form, is refused as a second spectrum.
        if (haveData_) throw severalBlocks();
        form_ = kind;
        haveData_ = true;
        dataLine_ = line_;
    }

    void data(std::string_view line) {
        const std::string_view text = trimmed(withoutComment(line));
        if (text.empty()) return;
        if (form_ == DataForm::XyData)
            xyDataLine(text);
        else
            xyPairsLine(text);
    }

    void xyDataLine(std::string_view text) {
        const std::optional<double> previous =
            raw_.empty() ? std::nullopt : std::optional<double>(raw_.back());
        // Room for this line's values under the point limit. When the line opens with the repeated
        // check value, that value is dropped, so one more is allowed. With a limit of 100, 40
        // values kept and a pending check, room is 61.
        const std::size_t room = pointLimit() - raw_.size() + (checkNext_ ? 1 : 0);
        XyDataLine decoded;
        try {
            // The last kept value lets a line that opens with a difference continue from the line
            // before.
            decoded = DecodeXyDataLine(text, previous, "", room, limitText());
        } catch (const Error& e) {
            throw Error(where() + e.what());
        }
        // Each line's first point index and line number are kept for the spectrum.
        lineStarts_.push_back({raw_.size(), line_});
        std::size_t first = 0;
        if (checkNext_) {
            // The line repeats the last value of the line before; a difference shows a lost or
            // corrupted value.
            if (!closeTo(decoded.y.front(), raw_.back(),
                         1e-9 * std::max(1.0, std::fabs(raw_.back()))))
                throw Error(where() + "the Y-check failed: the line starts with " +
                            number(decoded.y.front()) + ", the line before ended with " +
                            number(raw_.back()));
            first = 1;
        }
        // The line's x belongs to its first y. When that y is the repeated check value, the point
        // is the one already kept, so with 10 values kept the index is 9.
        xCheck(decoded.x, raw_.size() - first);
        raw_.insert(raw_.end(), decoded.y.begin() + static_cast<std::ptrdiff_t>(first),
                    decoded.y.end());
        checkNext_ = decoded.endsInDif;
        lastDataLine_ = line_;
    }

    void xCheck(double lineX, std::size_t index) {
        requireXGrid();
        // Only the line's x is scaled by ##XFACTOR; the grid from ##FIRSTX and the step is
        // compared as it is.
        const double x = lineX * xFactor();
        const double expected = firstX_.value.value() + static_cast<double>(index) * step();
        // Half a step of tolerance: a line whose x is off by a whole point fails.
        if (!closeTo(x, expected, 0.5 * std::fabs(step())))
            throw Error(where() + "the X-check failed: the line starts at x = " + number(x) +
                        ", but point " + std::to_string(index + 1) +
                        " lies at x = " + number(expected) + " by ##FIRSTX and ##DELTAX");
    }

    void requireXGrid() const {
        // Checked on every data line; the message names the data label's line, since the missing
        // label has none.
        if (!firstX_.value)
            throw Error(at(dataLine_) + "the data need ##FIRSTX, which the file lacks");
        if (!deltaX_.value && !(lastX_.value && nPoints_.value && *nPoints_.value >= 1))
            throw Error(at(dataLine_) +
                        "the data need ##DELTAX (or ##LASTX and ##NPOINTS), which the file lacks");
    }

    // The x step between points: from the ends when they are given, as they are exact, otherwise
    // ##DELTAX.
    double step() const {
        if (lastX_.value && nPoints_.value && *nPoints_.value > 1)
            return (*lastX_.value - *firstX_.value) / (*nPoints_.value - 1);
        // One point has no step; the spectrum is refused later for having one x value.
        return deltaX_.value.value_or(0);
    }

    void xyPairsLine(std::string_view text) {
        // The index is the number of whole pairs before this line; an odd count left by the line
        // before is rounded down.
        lineStarts_.push_back({pairs_.size() / 2, line_});
        try {
            for (const Token& token : tokenize(text, "")) {
                if (token.kind != Token::Absolute)
                    throw Error("(XY..XY) data hold plain numbers only");
                pairs_.push_back(tokenValue(token, ""));
            }
        } catch (const Error& e) {
            throw Error(where() + e.what());
        }
        // Checked after the line is added, so the count may overrun the limit by one line before
        // it is refused.
        if (pairs_.size() / 2 > pointLimit()) throw Error(where() + tooManyPoints());
        lastDataLine_ = line_;
    }

    // No file makes the reader hold more points than its ##NPOINTS announces, or than any
    // spectrometer writes when it announces none.
    std::size_t pointLimit() const {
        // ##NPOINTS sets the limit only when it lies in [0, kMaxMeasuredPoints); a fractional
        // value is cut down to its whole part.
        if (nPoints_.value && *nPoints_.value >= 0 && *nPoints_.value < kMaxMeasuredPoints)
            return static_cast<std::size_t>(*nPoints_.value);
        return kMaxMeasuredPoints;
    }

    std::string limitText() const {
        if (pointLimit() < kMaxMeasuredPoints)
            return "the " + number(*nPoints_.value) + " points ##NPOINTS (line " +
                   std::to_string(nPoints_.line) + ") announces";
        return "the " + std::to_string(kMaxMeasuredPoints) + " points a spectrum may hold";
    }
    std::string tooManyPoints() const { return "the data are longer than " + limitText(); }

    void endData() { form_ = DataForm::None; }

    double xFactor() const { return xFactor_.value.value_or(1.0); }
    double yFactor() const { return yFactor_.value.value_or(1.0); }

    static std::string number(double value) { return ShortestText(value); }

    MeasuredSpectrum finish(long lastLine) {
        if (!haveData_)
            throw Error(at(lastLine) + "the file holds no ##XYDATA, ##XYPOINTS or ##PEAK TABLE");
        if (xUnit_.empty())
            throw Error(at(dataLine_) + "the file does not say its x unit (##XUNITS)");
        MeasuredSpectrum spectrum;
        spectrum.path = path_;
        spectrum.xUnit = xUnit_;
        spectrum.yUnit = yUnit_;
        // Only an optical read turns the x unit text into a unit, with its label's line for
        // messages.
        if (optical_) spectrum.unit = JcampXUnit(xUnit_, at(xUnitLine_));
        std::size_t count = raw_.size();
        // startData allows one data section, so at most one of pairs_ and raw_ holds values.
        if (!pairs_.empty()) {
            if (pairs_.size() % 2 != 0)
                throw Error(at(lastDataLine_) + "the last x value has no y value");
            count = pairs_.size() / 2;
        }
        if (!pairs_.empty() || !raw_.empty()) {
            // Compared as doubles, so ##NPOINTS 100.5 never matches any count.
            if (nPoints_.value && static_cast<double>(count) != *nPoints_.value)
                throw Error(at(lastDataLine_) + "the data end after " + std::to_string(count) +
                            " points, but ##NPOINTS (line " + std::to_string(nPoints_.line) +
                            ") announces " + number(*nPoints_.value));
        }
        if (count == 0) throw Error(at(dataLine_) + "the data hold no points");
        if (!raw_.empty()) {
            for (std::size_t i = 0; i < raw_.size(); ++i) {
                // (X++(Y..Y)) x values come from the grid; the x values on the lines only serve
                // the X-check.
                spectrum.x.push_back(*firstX_.value + static_cast<double>(i) * step());
                spectrum.y.push_back(raw_[i] * yFactor());
            }
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                // (XY..XY) values are scaled by both factors, taken as x and y in turn.
                spectrum.x.push_back(pairs_[2 * i] * xFactor());
                spectrum.y.push_back(pairs_[2 * i + 1] * yFactor());
            }
        }
        spectrum.lineStarts = std::move(lineStarts_);
        SetIntensity(spectrum);
        RequireUsableValues(spectrum, "##XFACTOR, ##YFACTOR and ##YUNITS");
        return spectrum;
    }

    std::string path_;
    bool optical_;
    long line_ = 0;
    std::string_view text_;  // the line being read
    long dataLine_ = 0;
    long lastDataLine_ = 0;
    long xUnitLine_ = 0;
    bool titled_ = false;
    bool ended_ = false;
    bool haveData_ = false;
    bool checkNext_ = false;
    DataForm form_ = DataForm::None;
    std::string xUnit_;
    std::string yUnit_;
    Labelled xFactor_, yFactor_, firstX_, lastX_, deltaX_, nPoints_;
    std::vector<PointLine> lineStarts_;
    std::vector<double> raw_;    // (X++(Y..Y)) ordinates before YFACTOR
    std::vector<double> pairs_;  // (XY..XY) numbers before the factors, x and y in turn
};

}  // namespace

XyDataLine DecodeXyDataLine(std::string_view line, std::optional<double> previousY,
                            const std::string& where, std::size_t maxValues,
                            const std::string& limit) {
    // Every token after the first is a y value, a difference or a repeat count; the first must be
    // a plain x.
    const std::vector<Token> tokens = tokenize(line, where);
    if (tokens.empty() || tokens.front().kind != Token::Absolute)
        throw Error(where + "a data line must start with its x value");
    XyDataLine out;
    out.x = tokenValue(tokens.front(), where);
    const auto tooLong = [&](const std::string& what) {
        return Error(where + what + " would make the data longer than " + limit);
    };
    std::optional<Token::Kind> last;
    double lastDifference = 0;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        // Repeat counts make no value themselves; they are limited separately below.
        if (token.kind != Token::Repeat && out.y.size() >= maxValues)
            throw tooLong("the value \"" + token.text + "\"");
        if (token.kind == Token::Absolute) {
            out.y.push_back(tokenValue(token, where));
            last = Token::Absolute;
        } else if (token.kind == Token::Difference) {
            const std::optional<double> before =
                out.y.empty() ? previousY : std::optional<double>(out.y.back());
            if (!before)
                throw Error(where + "the difference \"" + token.text + "\" has no value before it");
            lastDifference = tokenValue(token, where);
            out.y.push_back(*before + lastDifference);
            last = Token::Difference;
        } else {
            if (!last || out.y.empty())
                throw Error(where + "the repeat count \"" + token.text +
                            "\" has no value before it");
            const double count = tokenValue(token, where);
            if (count < 1 || count != std::floor(count))
                throw Error(where + "the repeat count \"" + token.text +
                            "\" is not a whole number of values");
            // The count is checked before anything is made of it: it may ask for any number.
            if (count - 1 > static_cast<double>(maxValues - out.y.size()))
                throw tooLong("the repeat count \"" + token.text + "\"");
            const auto repeats = static_cast<std::size_t>(count) - 1;
            for (std::size_t k = 0; k < repeats; ++k)
                out.y.push_back(*last == Token::Difference ? out.y.back() + lastDifference
                                                           : out.y.back());
        }
    }
    if (out.y.empty()) throw Error(where + "the line holds an x value but no y values");
    // A line whose last value came from a difference, repeated or not, is followed by a line
    // opening with that value again; xyDataLine then runs the Y-check.
    out.endsInDif = last == Token::Difference;
    return out;
}

MeasuredSpectrum ReadJcampDx(const std::string& path) {
    // true turns on the optical checks of the data type, the y unit and the x unit.
    return JcampDxParser(path, true).run();
}

MeasuredSpectrum DecodeJcampDx(const std::string& path) {
    return JcampDxParser(path, false).run();
}

bool LooksLikeJcampDx(const std::string& path) {
    LineReader reader(path);
    std::string_view line;
    // Blank lines are skipped; the first other line decides, and it must start with "##".
    while (reader.next(line)) {
        const std::string_view text = trimmed(line);
        if (text.empty()) continue;
        return text.size() >= 2 && text[0] == '#' && text[1] == '#';
    }
    return false;
}

}  // namespace quelvant
