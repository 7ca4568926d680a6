/*
 * Turns a Figure into SVG, PDF or PNG bytes, or into an on-screen picture, by painting it with a
 * QPainter on the matching Qt paint device. Every route goes through paintOn, which opens the
 * painter, fills the page white and hands the painter to a figure canvas sized in points; the
 * device's dots per inch set the scale from points to device units. WriteFigure picks the format
 * from the path and passes the finished bytes to an atomic file write.
 */
#include "ui/FigureWriter.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "ui/ImageFigureCanvas.h"
#include "ui/QtFigureCanvas.h"

namespace quelvant::ui {

namespace {

// SVG user units per inch: hundredths of a millimetre, so that any size in mm is written exactly.
constexpr int kSvgUnitsPerInch = 2540;
constexpr int kPdfDotsPerInch = 1200;
constexpr double kCmPerInch = 2.54;

// Rounds a length to whole device units, for example 8 cm at 300 dpi is 8 / 2.54 * 300 = 944.88,
// so 945 pixels.
int devicePixels(double cm, int dotsPerInch) {
    return static_cast<int>(std::lround(cm / kCmPerInch * dotsPerInch));
}

// Paints the figure on a white page through the canvas that makeCanvas(painter, widthPt,
// heightPt) gives.
template <class MakeCanvas>
void paintOn(QPaintDevice& device, const Figure& figure, int dotsPerInch, const char* what,
             const MakeCanvas& makeCanvas) {
    QPainter painter;
    if (!painter.begin(&device))
        throw Error(std::string("The figure could not be drawn as ") + what);
    const double widthPt = figure.WidthCm * kPointsPerCm;
    const double heightPt = figure.HeightCm * kPointsPerCm;
    // Device units per point, so the white fill covers the whole page; 1200 dpi gives 16.67 units
    // per point.
    const double scale = dotsPerInch / 72.0;
    painter.fillRect(QRectF(0, 0, widthPt * scale, heightPt * scale), Qt::white);
    {
        // Made in its own scope so the canvas built on the painter is gone before the painter
        // ends.
        auto canvas = makeCanvas(painter, widthPt, heightPt);
        PaintFigure(canvas, figure);
    }
    painter.end();
}

void paint(QPaintDevice& device, const Figure& figure, int dotsPerInch, const char* what,
           double pathTolerancePt) {
    paintOn(device, figure, dotsPerInch, what, [&](QPainter& painter, double w, double h) {
        return QtFigureCanvas(painter, w, h, dotsPerInch, pathTolerancePt);
    });
}

QByteArray svgBytes(const Figure& figure, double pathTolerancePt) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // At 2540 units per inch one unit is a hundredth of a millimetre, so 10 cm becomes 10000
    // units; the view box equals the size so user units and device units coincide.
    const QSize size(devicePixels(figure.WidthCm, kSvgUnitsPerInch),
                     devicePixels(figure.HeightCm, kSvgUnitsPerInch));
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(kSvgUnitsPerInch);
    svg.setTitle(QStringLiteral("UV-Vis spectrum"));
    paint(svg, figure, kSvgUnitsPerInch, "SVG", pathTolerancePt);
    return bytes;
}

QByteArray pdfBytes(const Figure& figure, double pathTolerancePt) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kPdfDotsPerInch);
        // Page size given in mm, with ExactMatch keeping the figure's size instead of snapping it
        // to a nearby standard page.
        pdf.setPageSize(QPageSize(QSizeF(figure.WidthCm * 10, figure.HeightCm * 10),
                                  QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(QStringLiteral("UV-Vis spectrum"));
        paint(pdf, figure, kPdfDotsPerInch, "PDF", pathTolerancePt);
    }
    return bytes;
}

QByteArray pngBytes(const Figure& figure) {
    QImage image(devicePixels(figure.WidthCm, kFigurePngDpi),
                 devicePixels(figure.HeightCm, kFigurePngDpi), QImage::Format_ARGB32);
    // PNG stores resolution per metre: 300 / 0.0254 = 11811.02, rounded to 11811.
    const int dotsPerMetre = static_cast<int>(std::lround(kFigurePngDpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    // A tolerance of 0 keeps every point of each line.
    paint(image, figure, kFigurePngDpi, "PNG", 0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw Error("The figure could not be encoded as PNG");
    return bytes;
}

}  // namespace

QImage FigureImage(const Figure& figure, int dotsPerInch, double pathTolerancePt) {
    // Painted in the raster engine's own format, which blends without converting every span
    // (plain ARGB rounds a few blended pixels one level apart), and opaque on white, so its
    // pixels are already those of RGB32, which a window shows without converting them.
    QImage image(devicePixels(figure.WidthCm, dotsPerInch),
                 devicePixels(figure.HeightCm, dotsPerInch), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    paintOn(image, figure, dotsPerInch, "a picture", [&](QPainter& painter, double w, double h) {
        return ImageFigureCanvas(painter, image, w, h, dotsPerInch, pathTolerancePt);
    });
    // Only the format label changes; every pixel is opaque, so the premultiplied values read the
    // same as RGB32.
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

QByteArray FigureBytes(const Figure& figure, FigureFormat format, double vectorPathTolerancePt) {
    switch (format) {
        case FigureFormat::Svg:
            return svgBytes(figure, vectorPathTolerancePt);
        case FigureFormat::Pdf:
            return pdfBytes(figure, vectorPathTolerancePt);
        case FigureFormat::Png:
            return pngBytes(figure);
    }
    // Reached only for a value outside the enum's cases.
    throw Error("Unknown figure format");
}

void WriteFigure(const Figure& figure, const std::string& path) {
    // The whole file is built in memory before the path is touched, so a failure while painting or
    // encoding leaves any existing file as it was.
    const QByteArray bytes = FigureBytes(figure, FigureFormatOfPath(path));
    WriteFileAtomically(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace quelvant::ui
