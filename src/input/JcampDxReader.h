#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/MeasuredSpectrum.h"

namespace quelvant {

// One line of ##XYDATA=(X++(Y..Y)) decoded: the abscissa written at its start (before XFACTOR)
// and the ordinates it holds (before YFACTOR), in any mix of the compressions AFFN, PAC, SQZ,
// DIF and DUP. A DIF value at the start of the line continues from previousY.
struct XyDataLine {
    double x = 0;
    std::vector<double> y;
    bool endsInDif = false;  // the next line starts with a Y-check value
};

// `where` opens the message of an Error (a character that is no part of the compressions, a DIF
// or DUP with nothing before it, a line without ordinates). The line may make at most maxValues
// ordinates (a repeat count is judged before it is expanded); `limit` says in a message where
// that bound comes from.
XyDataLine DecodeXyDataLine(std::string_view line, std::optional<double> previousY,
                            const std::string& where, std::size_t maxValues = kMaxMeasuredPoints,
                            const std::string& limit = "the " + std::to_string(kMaxMeasuredPoints) +
                                                       " points a spectrum may hold");

// Reads the one spectrum of a JCAMP-DX file (4.24 or 5.x) from its ##XYDATA=(X++(Y..Y)),
// ##XYPOINTS=(XY..XY) or ##PEAK TABLE=(XY..XY). x and y are the data after XFACTOR and YFACTOR;
// the x unit is set from ##XUNITS (a unit of no optical spectrum is refused). A failed Y-check or
// X-check, a point count other than ##NPOINTS, several blocks (##DATA TYPE=LINK) or a missing
// label the data need are Errors naming the file and line; so are, at once, a ##DATA TYPE of
// another kind of spectrum (infrared, NMR, ...) and y values in transmittance, and so are more
// points than ##NPOINTS (or kMaxMeasuredPoints) and the checks of RequireUsableValues. A
// trailing end-of-file byte (0x1A) is ignored. The photon energies are left empty.
MeasuredSpectrum ReadJcampDx(const std::string& path);

// The same without judging the kind of spectrum (data type, x and y units): any spectrum's data,
// the unit left empty.
MeasuredSpectrum DecodeJcampDx(const std::string& path);

// True when the first line that is not blank starts a JCAMP-DX label ("##").
bool LooksLikeJcampDx(const std::string& path);

}  // namespace quelvant
