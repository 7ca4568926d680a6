#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "spectrum/Figure.h"

namespace quelvant {

namespace {

constexpr double kLabelPt = 9;
constexpr double kTitlePt = 10;
constexpr double kSmallestTitlePt = 7;
constexpr double kEdgePt = 4;   // blank margin around everything
constexpr double kGapPt = 2.5;  // between a tick, its label and the title
constexpr double kMajorTickPt = 4;
constexpr double kMinorTickPt = 2;
constexpr double kFramePt = 0.8;
constexpr double kLabelSpacingPt = 4;  // least room between two neighbouring labels
constexpr double kNotePt = 7.5;
constexpr double kSmallestNotePt = 4;
constexpr double kNoteInsetPt = 4;  // from the frame
constexpr double kLegendStrokePt = 18;

struct Box {
    double left, top, right, bottom;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// Maps an axis value to a page coordinate between two page ends.
double place(const FigureAxis& axis, double value, double start, double end) {
    const double span = axis.To - axis.From;
    return start + (value - axis.From) / span * (end - start);
}

std::vector<FigureText> labelsOf(const AxisTicks& ticks) {
    std::vector<FigureText> labels;
    for (double v : ticks.Major) labels.push_back({{TickLabel(v, ticks.Decimals), false}});
    return labels;
}

double widest(FigureCanvas& canvas, const std::vector<FigureText>& texts) {
    double w = 0;
    for (const FigureText& t : texts) w = std::max(w, canvas.textWidth(t));
    return w;
}

// The title size that fits the length available, from kTitlePt down to kSmallestTitlePt.
double titleSize(FigureCanvas& canvas, const FigureText& title, double room) {
    canvas.setFontSize(kTitlePt);
    const double w = canvas.textWidth(title);
    return w <= room ? kTitlePt : std::max(kSmallestTitlePt, kTitlePt * room / w);
}

// Every how many major ticks a label goes, so that neighbouring labels keep apart; `extent` is
// each label's length along the axis.
std::size_t labelStride(const std::vector<double>& positions, const std::vector<double>& extent) {
    for (std::size_t stride = 1; stride < positions.size(); ++stride) {
        bool clear = true;
        for (std::size_t i = stride; i < positions.size() && clear; i += stride)
            clear = std::abs(positions[i] - positions[i - stride]) >=
                    (extent[i] + extent[i - stride]) / 2 + kLabelSpacingPt;
        if (clear) return stride;
    }
    return std::max<std::size_t>(positions.size(), 1);
}

void tick(FigureCanvas& canvas, double x1, double y1, double x2, double y2) {
    canvas.polyline({{x1, y1}, {x2, y2}});
}

bool inside(double v, const FigureAxis& axis) {
    const double low = std::min(axis.From, axis.To);
    const double high = std::max(axis.From, axis.To);
    const double slack = (high - low) * 1e-9;
    return v >= low - slack && v <= high + slack;
}

void paintXAxis(FigureCanvas& canvas, const FigureAxis& axis, const Box& plot, double labelHeight) {
    canvas.setPen(kBlack, kFramePt);
    for (double v : axis.Ticks.Minor) {
        if (!inside(v, axis)) continue;
        const double x = place(axis, v, plot.left, plot.right);
        tick(canvas, x, plot.bottom, x, plot.bottom + kMinorTickPt);
    }
    const std::vector<FigureText> labels = labelsOf(axis.Ticks);
    std::vector<double> xs;
    std::vector<double> widths;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        xs.push_back(place(axis, axis.Ticks.Major[i], plot.left, plot.right));
        widths.push_back(canvas.textWidth(labels[i]));
    }
    const std::size_t stride = labelStride(xs, widths);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        tick(canvas, xs[i], plot.bottom, xs[i], plot.bottom + kMajorTickPt);
        if (i % stride == 0)
            canvas.text(xs[i], plot.bottom + kMajorTickPt + kGapPt + labelHeight / 2, labels[i],
                        true);
    }
}

// A vertical axis on the left (side -1) or right (side +1) edge of the plot; only ticks from
// `least` upwards are drawn (the right axis starts at 0).
void paintYAxis(FigureCanvas& canvas, const FigureAxis& axis, const Box& plot, int side,
                double labelHeight, double least) {
    const double edge = side < 0 ? plot.left : plot.right;
    canvas.setPen(kBlack, kFramePt);
    for (double v : axis.Ticks.Minor) {
        if (v < least || !inside(v, axis)) continue;
        const double y = place(axis, v, plot.bottom, plot.top);
        tick(canvas, edge, y, edge + side * kMinorTickPt, y);
    }
    const std::vector<FigureText> labels = labelsOf(axis.Ticks);
    std::vector<double> ys;
    std::vector<double> heights;
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const double v = axis.Ticks.Major[i];
        if (v < least || !inside(v, axis)) continue;
        shown.push_back(i);
        ys.push_back(place(axis, v, plot.bottom, plot.top));
        heights.push_back(labelHeight);
    }
    const std::size_t stride = labelStride(ys, heights);
    // The labels are counted from the tick at 0 where there is one, so that 0 is always labelled.
    std::size_t first = 0;
    for (std::size_t k = 0; k < shown.size(); ++k)
        if (std::abs(axis.Ticks.Major[shown[k]]) <= std::abs(axis.Ticks.Step) * 1e-9)
            first = k % stride;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        tick(canvas, edge, ys[k], edge + side * kMajorTickPt, ys[k]);
        if (k % stride != first) continue;
        const FigureText& label = labels[shown[k]];
        const double w = canvas.textWidth(label);
        canvas.text(edge + side * (kMajorTickPt + kGapPt + w / 2), ys[k], label, true);
    }
}

// The points (x, y) in the plot's place on the page, those with a y that is not finite left out.
void addPlaced(std::vector<FigurePoint>& placed, const Figure& figure, const Box& plot, double x,
               double y) {
    if (std::isfinite(y))
        placed.push_back({place(figure.X, x, plot.left, plot.right),
                          place(figure.Left, y, plot.bottom, plot.top)});
}

void paintLine(FigureCanvas& canvas, const Figure& figure, const FigureLine& line,
               const Box& plot) {
    if (line.Dashed) canvas.setDashed(true);
    canvas.setPen(line.LineColour, line.WidthPt);
    std::vector<FigurePoint> points;
    for (const FigurePoint& p : line.Points) addPlaced(points, figure, plot, p.x, p.y);
    canvas.polyline(points);
    if (line.Dashed) canvas.setDashed(false);
}

// A curve of lines that share their x values, drawn as paintLine draws a line of those points.
void paintCurve(FigureCanvas& canvas, const Figure& figure, const std::vector<double>& xs,
                const FigureCurves::Curve& curve, const Box& plot) {
    canvas.setPen(curve.LineColour, curve.WidthPt);
    std::vector<FigurePoint> points;
    for (std::size_t j = 0; j < xs.size() && j < curve.Y.size(); ++j)
        addPlaced(points, figure, plot, xs[j], curve.Y[j]);
    canvas.polyline(points);
}

// The legend and the notes, one line each, right-aligned in the plot's top right corner: a legend
// line is a short stroke of the line's look followed by its text.
void paintLegendAndNotes(FigureCanvas& canvas, const Figure& figure, const Box& plot) {
    if (figure.Legend.empty() && figure.Notes.empty()) return;
    // Smaller where the widest line would not fit in the plot's width.
    canvas.setFontSize(kNotePt);
    double widest = 0;
    for (const FigureLegendEntry& entry : figure.Legend)
        widest = std::max(widest,
                          canvas.textWidth({{entry.Text, false}}) + kGapPt * 2 + kLegendStrokePt);
    for (const std::string& note : figure.Notes)
        widest = std::max(widest, canvas.textWidth({{note, false}}));
    const double room = plot.width() - 2 * kNoteInsetPt;
    if (widest > room) canvas.setFontSize(std::max(kSmallestNotePt, kNotePt * room / widest));
    const double lineHeight = canvas.textHeight();
    const double right = plot.right - kNoteInsetPt;
    double y = plot.top + kNoteInsetPt + lineHeight / 2;
    for (const FigureLegendEntry& entry : figure.Legend) {
        const FigureText text{{entry.Text, false}};
        const double w = canvas.textWidth(text);
        canvas.text(right - w / 2, y, text, true);
        const double strokeEnd = right - w - kGapPt * 2;
        if (entry.Dashed) canvas.setDashed(true);
        canvas.setPen(entry.LineColour, entry.WidthPt);
        canvas.polyline({{strokeEnd - kLegendStrokePt, y}, {strokeEnd, y}});
        if (entry.Dashed) canvas.setDashed(false);
        y += lineHeight;
    }
    for (const std::string& note : figure.Notes) {
        const FigureText text{{note, false}};
        canvas.text(right - canvas.textWidth(text) / 2, y, text, true);
        y += lineHeight;
    }
}

// The bands, the bars over them and the total over both, cut at the frame.
void paintData(FigureCanvas& canvas, const Figure& figure, const Box& plot) {
    canvas.clipTo(plot.left, plot.top, plot.width(), plot.height());
    for (const FigureLine& band : figure.Bands) paintLine(canvas, figure, band, plot);
    for (const FigureCurves::Curve& band : figure.StateBands.Curves)
        paintCurve(canvas, figure, figure.StateBands.X, band, plot);
    const double zero = place(figure.Right, 0, plot.bottom, plot.top);
    std::vector<CanvasBar> bars;
    bars.reserve(figure.Bars.size());
    for (const FigureBar& bar : figure.Bars)
        bars.push_back({bar.BarColour, place(figure.X, bar.X, plot.left, plot.right), zero,
                        place(figure.Right, bar.F, plot.bottom, plot.top)});
    if (!bars.empty()) canvas.bars(bars, kBarWidthPt);
    paintLine(canvas, figure, figure.Total, plot);
    if (figure.Experiment) paintLine(canvas, figure, *figure.Experiment, plot);
    canvas.noClip();
}

}  // namespace

void PaintFigure(FigureCanvas& canvas, const Figure& figure) {
    const double w = canvas.width();
    const double h = canvas.height();

    canvas.setFontSize(kLabelPt);
    const double labelHeight = canvas.textHeight();
    const double leftLabels = widest(canvas, labelsOf(figure.Left.Ticks));
    const double rightLabels = widest(canvas, labelsOf(figure.Right.Ticks));
    const std::vector<FigureText> xLabels = labelsOf(figure.X.Ticks);
    const double xEndLabel =
        xLabels.empty() ? 0 : widest(canvas, {xLabels.front(), xLabels.back()});

    const double xTitlePt = titleSize(canvas, figure.X.Title, w - 2 * kEdgePt);
    const double leftTitlePt = titleSize(canvas, figure.Left.Title, h - 2 * kEdgePt);
    const double rightTitlePt = titleSize(canvas, figure.Right.Title, h - 2 * kEdgePt);
    auto heightAt = [&canvas](double pt) {
        canvas.setFontSize(pt);
        return canvas.textHeight();
    };
    const double xTitleHeight = heightAt(xTitlePt);
    const double leftTitleHeight = heightAt(leftTitlePt);
    const double rightTitleHeight = heightAt(rightTitlePt);

    // Room for the outermost x labels, centred on ticks that may sit at the plot's edges.
    const double endRoom = xEndLabel / 2 + kEdgePt;
    Box plot;
    plot.left =
        std::max(kEdgePt + leftTitleHeight + kGapPt + leftLabels + kGapPt + kMajorTickPt, endRoom);
    plot.right =
        w - std::max(kEdgePt + rightTitleHeight + kGapPt + rightLabels + kGapPt + kMajorTickPt,
                     endRoom);
    plot.top = kEdgePt + labelHeight / 2;
    plot.bottom = h - (kEdgePt + xTitleHeight + kGapPt + labelHeight + kGapPt + kMajorTickPt);

    paintData(canvas, figure, plot);

    canvas.setFontSize(kLabelPt);
    canvas.setPen(kBlack, kFramePt);
    canvas.polyline({{plot.left, plot.top},
                     {plot.right, plot.top},
                     {plot.right, plot.bottom},
                     {plot.left, plot.bottom},
                     {plot.left, plot.top}});
    paintXAxis(canvas, figure.X, plot, labelHeight);
    paintYAxis(canvas, figure.Left, plot, -1, labelHeight, -INFINITY);
    paintYAxis(canvas, figure.Right, plot, +1, labelHeight, figure.RightSigned ? -INFINITY : 0);
    paintLegendAndNotes(canvas, figure, plot);

    // Titles centred on the plot, moved in where a long one would run off the page.
    auto centred = [](double centre, double length, double low, double high) {
        return std::clamp(centre, low + length / 2, std::max(low + length / 2, high - length / 2));
    };
    canvas.setFontSize(xTitlePt);
    canvas.text(centred((plot.left + plot.right) / 2, canvas.textWidth(figure.X.Title), kEdgePt,
                        w - kEdgePt),
                h - kEdgePt - xTitleHeight / 2, figure.X.Title, true);
    const double middle = (plot.top + plot.bottom) / 2;
    canvas.setFontSize(leftTitlePt);
    canvas.text(kEdgePt + leftTitleHeight / 2,
                centred(middle, canvas.textWidth(figure.Left.Title), kEdgePt, h - kEdgePt),
                figure.Left.Title, false);
    canvas.setFontSize(rightTitlePt);
    canvas.text(w - kEdgePt - rightTitleHeight / 2,
                centred(middle, canvas.textWidth(figure.Right.Title), kEdgePt, h - kEdgePt),
                figure.Right.Title, false);
}

}  // namespace quelvant
