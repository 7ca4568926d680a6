/*
 * Draws figures given in points through a caller's QPainter, scaling every coordinate and pen
 * width by dotsPerInch/72 into device units. Pens get flat caps and round joins and keep the dash
 * state set by setDashed, and polylines are thinned by ReducePath before drawing. A text is a list
 * of runs drawn one after another, centred as a whole on the given point, with superscript runs
 * smaller and raised. textWidth and textHeight measure against the painter's device but return
 * points, so callers can lay out before they draw. The painter is held by reference and must
 * outlive the canvas.
 */
#include "ui/QtFigureCanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include "spectrum/PathReduction.h"

namespace quelvant::ui {

namespace {

// A superscript run is set at 0.7 of the font size and raised by 0.36 of it: at 10 pt, a 7 pt run
// raised 3.6 pt.
constexpr double kSuperscriptScale = 0.7;
constexpr double kSuperscriptRise = 0.36;  // of the font size

QColor toQColor(Colour c) {
    return QColor(c.r, c.g, c.b);
}

}  // namespace

QFont FigureFont(double points) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Unhinted outlines measure the same at every resolution, so the layout does not depend on
    // the format.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(points);
    return font;
}

// A point is 1/72 inch, so 144 dots per inch gives 2 device units per point.
QtFigureCanvas::QtFigureCanvas(QPainter& painter, double widthPt, double heightPt,
                               double dotsPerInch, double pathTolerancePt)
    : painter_(painter),
      widthPt_(widthPt),
      heightPt_(heightPt),
      devicePerPt_(dotsPerInch / 72),
      pathTolerancePt_(pathTolerancePt) {
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

void QtFigureCanvas::setPen(Colour colour, double widthPt) {
    // The width in points becomes device units: 0.5 pt at 144 dots per inch is a 1-unit pen.
    QPen pen(toQColor(colour), widthPt * devicePerPt_);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // Dashes of 4 and gaps of 2.5 line widths.
    if (dashed_) pen.setDashPattern({4, 2.5});
    painter_.setPen(pen);
}

// Edits the painter's current pen so the change shows without a new setPen, and records the state
// so the next setPen keeps it.
void QtFigureCanvas::setDashed(bool dashed) {
    dashed_ = dashed;
    QPen pen = painter_.pen();
    if (dashed)
        pen.setDashPattern({4, 2.5});
    else
        pen.setStyle(Qt::SolidLine);
    painter_.setPen(pen);
}

void QtFigureCanvas::polyline(const std::vector<FigurePoint>& all) {
    // The path is reduced in points, before scaling, so the tolerance means the same at every
    // resolution.
    const std::vector<FigurePoint> points = ReducePath(all, pathTolerancePt_);
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const FigurePoint& p : points) polygon << QPointF(p.x, p.y) * devicePerPt_;
    painter_.drawPolyline(polygon);
}

void QtFigureCanvas::clipTo(double x, double y, double w, double h) {
    painter_.setClipRect(
        QRectF(x, y, w, h).normalized().adjusted(0, 0, 0, 0).isEmpty()
            ? QRectF()
            : QRectF(x * devicePerPt_, y * devicePerPt_, w * devicePerPt_, h * devicePerPt_));
}

void QtFigureCanvas::noClip() {
    painter_.setClipping(false);
}

QFont QtFigureCanvas::runFont(const TextRun& run) const {
    // Each run gets its own font, so measuring and drawing use the same size for it.
    return FigureFont(run.Superscript ? fontPt_ * kSuperscriptScale : fontPt_);
}

double QtFigureCanvas::textWidth(const FigureText& text) const {
    double w = 0;
    for (const TextRun& run : text)
        w += QFontMetricsF(runFont(run), painter_.device())
                 .horizontalAdvance(QString::fromStdString(run.Utf8));
    // Each run's advance is measured in device units with that run's font, and the sum is turned
    // back into points.
    return w / devicePerPt_;
}

double QtFigureCanvas::textHeight() const {
    const QFontMetricsF metrics(FigureFont(fontPt_), painter_.device());
    // Only the base font counts, so a superscript does not change the height.
    return (metrics.ascent() + metrics.descent()) / devicePerPt_;
}

void QtFigureCanvas::text(double cx, double cy, const FigureText& text, bool upright) {
    const QFontMetricsF metrics(FigureFont(fontPt_), painter_.device());
    const double w = textWidth(text) * devicePerPt_;
    // Puts the base font's ascent-plus-descent box centred on cy: with ascent 8 and descent 2 the
    // baseline lies 3 units below the centre.
    const double baseline = -(metrics.ascent() + metrics.descent()) / 2 + metrics.ascent();
    // save and restore keep the translation, rotation, black pen and fonts from reaching later
    // drawing, and bring back the figure's pen.
    painter_.save();
    painter_.translate(cx * devicePerPt_, cy * devicePerPt_);
    // Turned after the move, so the text turns about its own centre and reads from bottom to top.
    if (!upright) painter_.rotate(-90);
    painter_.setPen(Qt::black);
    // Starting half the full width to the left centres the whole text on cx.
    double x = -w / 2;
    for (const TextRun& run : text) {
        const QFont font = runFont(run);
        const QString s = QString::fromStdString(run.Utf8);
        const double rise = run.Superscript ? kSuperscriptRise * fontPt_ * devicePerPt_ : 0;
        painter_.setFont(font);
        painter_.drawText(QPointF(x, baseline - rise), s);
        // The advance uses the run's own font, as textWidth does, so the centring matches the
        // measured width.
        x += QFontMetricsF(font, painter_.device()).horizontalAdvance(s);
    }
    painter_.restore();
}

}  // namespace quelvant::ui
