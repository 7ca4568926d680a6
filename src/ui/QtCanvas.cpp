#include "ui/QtCanvas.h"

#include <QImage>
#include <QLine>
#include <QList>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "common/SplitWork.h"
#include "ui/RoundPenStroke.h"
#include "ui/ThinPenLine.h"

namespace quelvant::ui {

namespace {

QColor toQt(Colour c) {
    return QColor(c.r, c.g, c.b);
}

// The mapping may hand out positions near the ends of the 32-bit range; the rasteriser's fixed
// point arithmetic is not made for those. Lines within this bound go to it unchanged (so their
// pixels are exactly the unclipped ones); longer ones are first cut to it.
constexpr double kSafeBound = 1 << 20;

struct Segment {
    double x1, y1, x2, y2;
};

// Liang-Barsky against the square of kSafeBound; nothing when the line misses it.
std::optional<Segment> clipToSafeBound(Segment s) {
    const double dx = s.x2 - s.x1;
    const double dy = s.y2 - s.y1;
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.x1 + kSafeBound, kSafeBound - s.x1, s.y1 + kSafeBound,
                         kSafeBound - s.y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return std::nullopt;
    }
    return Segment{s.x1 + t0 * dx, s.y1 + t0 * dy, s.x1 + t1 * dx, s.y1 + t1 * dy};
}

bool withinSafeBound(int v) {
    return v >= -kSafeBound && v <= kSafeBound;
}

// The points of a wide curve that shape its outline. A point equal to the one before, or one
// strictly inside a horizontal or vertical run, adds nothing to the union of the round-capped
// lines through it; a dense curve has many of both (several samples per column, long flat tails),
// and each costs the stroker a segment. (Thin lines are rasterised point by point: there even a
// repeated point paints a pixel, so they keep every point.)
std::vector<CanvasPoint> corners(const std::vector<CanvasPoint>& points) {
    std::vector<CanvasPoint> kept;
    kept.reserve(points.size());
    for (const CanvasPoint& p : points) {
        if (!kept.empty() && kept.back().x == p.x && kept.back().y == p.y) continue;
        if (kept.size() >= 2) {
            const CanvasPoint& a = kept[kept.size() - 2];
            CanvasPoint& b = kept.back();
            const bool across = a.y == b.y && b.y == p.y && (a.x < b.x) == (b.x < p.x);
            const bool down = a.x == b.x && b.x == p.x && (a.y < b.y) == (b.y < p.y);
            if (across || down) {
                b = p;
                continue;
            }
        }
        kept.push_back(p);
    }
    return kept;
}

// The lines of a thin curve, with each run of points in one column drawn as one vertical line and
// each run along one row drawn as one horizontal line.
// A thin vertical line paints the rows from its upper end down to, but not including, its lower
// end, whichever way it runs; the lines of a column run, each starting where the last ended,
// therefore paint every row from the run's highest point down to just above its lowest. A line of
// no length paints at most its own pixel, so of the repeated points in a column only one at the
// lowest row adds anything, and it is drawn once as a line of no length.
// Along one row, lines that follow each other in one direction paint the same pixels as one line
// from the first point to the last in that direction; repeated points inside the run lie on that
// line, and those at either end are drawn once as lines of no length.
// A dense curve has many points per column and, where a band has died away, long runs along one
// row: this keeps the picture and leaves the rasteriser a few lines per column at most.
void thinLines(const std::vector<CanvasPoint>& points, QList<QLine>& lines) {
    lines.clear();
    const std::size_t n = points.size();
    const auto dot = [&](CanvasPoint p) { lines.append(QLine(p.x, p.y, p.x, p.y)); };
    const auto same = [&](std::size_t k) {
        return points[k].x == points[k + 1].x && points[k].y == points[k + 1].y;
    };
    std::size_t i = 0;
    while (i + 1 < n) {
        const int x = points[i].x;
        const int y = points[i].y;
        std::size_t column = i;
        while (column + 1 < n && points[column + 1].x == x) ++column;
        std::size_t row = i;
        int direction = 0;
        while (row + 1 < n && points[row + 1].y == y) {
            const int step = points[row + 1].x - points[row].x;
            const int sign = (step > 0) - (step < 0);
            if (sign != 0 && direction != 0 && sign != direction) break;
            if (sign != 0) direction = sign;
            ++row;
        }
        if (row > column && row > i + 1) {
            const CanvasPoint first = points[i];
            const CanvasPoint last = points[row];
            bool dotFirst = false;
            bool dotLast = false;
            for (std::size_t k = i; k < row; ++k)
                if (same(k)) {
                    dotFirst = dotFirst || points[k].x == first.x;
                    dotLast = dotLast || points[k].x == last.x;
                }
            lines.append(QLine(first.x, y, last.x, y));
            if (dotFirst) dot(first);
            if (dotLast) dot(last);
            i = row;
            continue;
        }
        if (column > i + 1) {
            int lo = y;
            int hi = y;
            bool dotLow = false;
            for (std::size_t k = i; k <= column; ++k) {
                lo = std::min(lo, points[k].y);
                hi = std::max(hi, points[k].y);
            }
            for (std::size_t k = i; k < column; ++k)
                if (same(k) && points[k].y == hi) dotLow = true;
            if (lo < hi) lines.append(QLine(x, lo, x, hi));
            if (dotLow) dot({x, hi});
            i = column;
            continue;
        }
        lines.append(QLine(x, y, points[i + 1].x, points[i + 1].y));
        ++i;
    }
}

// Paints queued strokes onto one image with its own painter, each with its own pen.
class StrokePainter {
  public:
    explicit StrokePainter(QImage& image) : image_(image), painter_(&image) {
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }

    void paint(const QtCanvas::Stroke& stroke) {
        if (stroke.line)
            segment(stroke, stroke.points[0], stroke.points[1]);
        else
            curve(stroke);
    }

  private:
    void setPen(const QColor& colour, int width) {
        if (penSet_ && colour == colour_ && width == width_) return;
        // A flat cap on a 1-pixel line leaves out the end pixel, so a polyline paints each joint
        // once; wider pens get round ends, which close the joints of a thick polyline.
        painter_.setPen(QPen(colour, width, Qt::SolidLine, width == 1 ? Qt::FlatCap : Qt::RoundCap,
                             Qt::RoundJoin));
        colour_ = colour;
        width_ = width;
        penSet_ = true;
    }

    // A 2-pixel line painted without Qt's stroker where that gives Qt's pixels.
    bool roundPen(const QtCanvas::Stroke& stroke, const CanvasPoint* points, std::size_t count) {
        return stroke.width == 2 && roundPen_.paint(image_, stroke.pen.rgb(), points, count);
    }

    void segment(const QtCanvas::Stroke& stroke, CanvasPoint from, CanvasPoint to) {
        const CanvasPoint ends[2] = {from, to};
        if ((from.x != to.x || from.y != to.y) && roundPen(stroke, ends, 2)) return;
        setPen(stroke.pen, stroke.width);
        if (withinSafeBound(from.x) && withinSafeBound(from.y) && withinSafeBound(to.x) &&
            withinSafeBound(to.y)) {
            thinLine(stroke, QLine(from.x, from.y, to.x, to.y));
            return;
        }
        const auto cut = clipToSafeBound({static_cast<double>(from.x), static_cast<double>(from.y),
                                          static_cast<double>(to.x), static_cast<double>(to.y)});
        if (!cut) return;
        const auto pixel = [](double v) { return static_cast<int>(std::lround(v)); };
        painter_.drawLine(QPoint(pixel(cut->x1), pixel(cut->y1)),
                          QPoint(pixel(cut->x2), pixel(cut->y2)));
    }

    // A line of the pen set, painted without Qt's line stroker where that gives Qt's pixels.
    void thinLine(const QtCanvas::Stroke& stroke, QLine line) {
        if (stroke.width != 1 || !PaintThinLine(image_, stroke.pen.rgb(), line))
            painter_.drawLine(line);
    }

    void curve(const QtCanvas::Stroke& stroke) {
        const std::vector<CanvasPoint>& all = stroke.points;
        const std::vector<CanvasPoint> points = stroke.width == 1 ? all : corners(all);
        if (points.size() == 1 && all.size() > 1) {
            // Only repeats of one point: whatever the pen makes of them, the lines make.
            for (std::size_t i = 1; i < all.size(); ++i) segment(stroke, all[i - 1], all[i]);
            return;
        }
        if (points.size() == 1) return;
        const bool safe = std::all_of(points.begin(), points.end(), [](CanvasPoint p) {
            return withinSafeBound(p.x) && withinSafeBound(p.y);
        });
        if (!safe) {
            // Lines beyond the rasteriser's comfortable range are cut one by one.
            for (std::size_t i = 1; i < points.size(); ++i)
                segment(stroke, points[i - 1], points[i]);
            return;
        }
        if (roundPen(stroke, points.data(), points.size())) return;
        setPen(stroke.pen, stroke.width);
        if (stroke.width == 1) {
            // A thin polyline is stroked differently from its lines (steep joints gain a pixel),
            // so the lines go in one call as lines.
            // One call per line: within one drawLines call Qt joins touching lines and may paint
            // a pixel more at a steep tip than the same lines drawn apart.
            thinLines(points, lines_);
            for (const QLine& line : lines_) thinLine(stroke, line);
        } else {
            polygon_.resize(static_cast<qsizetype>(points.size()));
            for (std::size_t i = 0; i < points.size(); ++i)
                polygon_[static_cast<qsizetype>(i)] = QPoint(points[i].x, points[i].y);
            painter_.drawPolyline(polygon_.constData(), static_cast<int>(polygon_.size()));
        }
    }

    QImage& image_;
    QPainter painter_;
    RoundPenStroke roundPen_;
    QColor colour_;
    int width_ = 0;
    bool penSet_ = false;
    QList<QLine> lines_;
    QPolygon polygon_;
};

// Roughly what painting a point of a stroke costs, in the operations SplitWork counts (about a
// nanosecond each): a thin or 2-pixel line is painted straight into the image, tens of them; a
// wider one is stroked by Qt as an outline with a round join at every point, thousands. Only a
// few hundred thousand points of curves are worth sharing out among layers painted at the same
// time: a layer costs allocating, clearing and laying over a whole image.
double strokeCost(const QtCanvas::Stroke& stroke) {
    const double perPoint = stroke.width == 1 ? 15.0 : stroke.width == 2 ? 20.0 : 4000.0;
    return static_cast<double>(stroke.points.size()) * perPoint;
}

// Lays the painted pixels of a layer over the image. Strokes are painted without antialiasing in
// opaque colours, so each pixel of the layer is either untouched (transparent) or takes the colour
// of the last stroke over it, as it would have on the image itself.
void layOver(QImage& image, const QImage& layer) {
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        if (std::all_of(from, from + width, [](QRgb p) { return qAlpha(p) == 0; })) continue;
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            if (qAlpha(from[x]) != 0) to[x] = from[x] | 0xff000000u;
    }
}

}  // namespace

QtCanvas::QtCanvas(QImage& image) : image_(image) {}

QtCanvas::~QtCanvas() {
    finish();
}

QPainter& QtCanvas::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
    }
    return *painter_;
}

void QtCanvas::finish() {
    flush();
    painter_.reset();
}

int QtCanvas::width() const {
    return image_.width();
}

int QtCanvas::height() const {
    return image_.height();
}

void QtCanvas::setPenColour(Colour colour) {
    pen_ = toQt(colour);
}

// As on the platform the plots were designed for, a width below 1 draws 1 pixel wide.
void QtCanvas::setPenWidth(int width) {
    penWidth_ = std::max(width, 1);
}

void QtCanvas::setBrushColour(Colour colour) {
    brush_ = toQt(colour);
}

void QtCanvas::rectangle(int x1, int y1, int x2, int y2) {
    flush();
    // Edges far outside the image are pulled in to just beyond it, where the outline still lies
    // outside: the visible pixels are the same and the rasteriser gets small numbers.
    const int margin = 16 + penWidth_;
    const auto pullX = [&](int x) { return std::clamp(x, -margin, image_.width() + margin); };
    const auto pullY = [&](int y) { return std::clamp(y, -margin, image_.height() + margin); };
    const int left = pullX(std::min(x1, x2));
    const int right = pullX(std::max(x1, x2));
    const int top = pullY(std::min(y1, y2));
    const int bottom = pullY(std::max(y1, y2));
    if (right <= left || bottom <= top) return;

    QPainter& painter = this->painter();
    painter.fillRect(QRect(left, top, right - left, bottom - top), brush_);
    painter.setPen(QPen(pen_, penWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel outline lies on the outermost pixels of the filled area.
    painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void QtCanvas::polyline(std::vector<CanvasPoint> all) {
    if (all.empty()) return;
    x_ = all.back().x;
    y_ = all.back().y;
    queued_.push_back({pen_, penWidth_, false, std::move(all)});
    queuedCost_ += strokeCost(queued_.back());
}

void QtCanvas::moveTo(int x, int y) {
    x_ = x;
    y_ = y;
}

void QtCanvas::lineTo(int x, int y) {
    queued_.push_back({pen_, penWidth_, true, {{x_, y_}, {x, y}}});
    queuedCost_ += strokeCost(queued_.back());
    x_ = x;
    y_ = y;
}

void QtCanvas::flush() {
    if (queued_.empty()) return;
    // The strokes' own painters take the image over.
    painter_.reset();
    const bool layerable =
        image_.format() == QImage::Format_RGB32 || image_.format() == QImage::Format_ARGB32;
    const std::size_t pieces = layerable ? PiecesFor(queuedCost_) : 1;
    // Consecutive runs of strokes of about the same cost; the first is painted on the image,
    // each other on a layer of its own laid over it in order.
    std::vector<std::size_t> starts{0};
    double cost = 0;
    for (std::size_t i = 0; i < queued_.size() && starts.size() < pieces; ++i) {
        cost += strokeCost(queued_[i]);
        if (cost * static_cast<double>(pieces) >= queuedCost_ * static_cast<double>(starts.size()))
            starts.push_back(i + 1);
    }
    starts.push_back(queued_.size());
    const std::size_t runs = starts.size() - 1;
    std::vector<QImage> layers(runs);
    SplitWork(runs, runs, [&](std::size_t first, std::size_t last) {
        for (std::size_t run = first; run < last; ++run) {
            QImage* target = &image_;
            if (run > 0) {
                layers[run] = QImage(image_.size(), QImage::Format_ARGB32_Premultiplied);
                layers[run].fill(Qt::transparent);
                target = &layers[run];
            }
            StrokePainter painter(*target);
            for (std::size_t i = starts[run]; i < starts[run + 1]; ++i) painter.paint(queued_[i]);
        }
    });
    for (std::size_t run = 1; run < runs; ++run) layOver(image_, layers[run]);
    queued_.clear();
    queuedCost_ = 0;
}

}  // namespace quelvant::ui
