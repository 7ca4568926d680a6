/*
 * Picks the reader by the file's content: JCAMP-DX when LooksLikeJcampDx holds, otherwise plain
 * text.
 */
#include "input/MeasuredSpectrumFile.h"

#include "input/JcampDxReader.h"
#include "input/MeasuredTextReader.h"

namespace quelvant {

MeasuredSpectrum ReadMeasuredSpectrumFile(const std::string& path) {
    return LooksLikeJcampDx(path) ? ReadJcampDx(path) : ReadMeasuredText(path);
}

}  // namespace quelvant
