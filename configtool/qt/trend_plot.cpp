/*
 * Paints the shown series of a shared PageTrend over a movable time window, with scale marks and a
 * readout at the mouse. Input and new samples change viewport_ or cursor_ and ask for a repaint;
 * paintEvent then reduces the history to pixel columns, fits the value scale to what is in view
 * and draws. The trend is read inside Read callbacks, and the references they get are not kept.
 * Panning, zooming and resuming note Following() before the change and call ViewChanged after it,
 * so the listener hears only of real changes.
 */
#include "trend_plot.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "app/trend_decimation.h"

namespace {

// Room for the value marks on the left and the time marks below.
constexpr int kLeftMargin = 58;
constexpr int kRightMargin = 12;
constexpr int kTopMargin = 8;
constexpr int kBottomMargin = 22;
// Time marks at least this far apart.
constexpr int kTimeMarkGap = 90;
// Value marks about this far apart.
constexpr int kValueMarkGap = 36;
// One wheel step zooms by this much.
constexpr double kZoomStep = 1.25;

// Maps low to area.bottom() and high to area.height() pixels above it, so high must be greater
// than low. With low 0, high 10, bottom 177 and height 170, a value of 5 lands at 177 - 85 = 92.
double YOf(double value, const ValueScale& scale, const QRect& area) {
    return area.bottom() - (value - scale.low) / (scale.high - scale.low) * area.height();
}

// A value as the page showed it; a dash for a failed read.
QString ValueText(float value, int decimals) {
    return IsTrendGap(value) ? QStringLiteral("—")
                             : QString::number(static_cast<double>(value), 'f', decimals);
}

}  // namespace

TrendPlot::TrendPlot(QWidget* parent) : QWidget(parent) {
    // Without tracking, moves would arrive only while a button is held and the readout could not
    // follow the mouse.
    setMouseTracking(true);
    setMinimumHeight(120);
    // Qt no longer clears the background, so paintEvent must fill the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

QColor TrendPlot::SeriesColor(std::size_t i) {
    static const std::array<QColor, 10> kColors = {
        QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28), QColor(0x2c, 0xa0, 0x2c),
        QColor(0xff, 0x7f, 0x0e), QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b),
        QColor(0xe3, 0x77, 0xc2), QColor(0x7f, 0x7f, 0x7f), QColor(0xbc, 0xbd, 0x22),
        QColor(0x17, 0xbe, 0xcf)};
    // Colours repeat after ten: series 12 gets the colour of series 2.
    return kColors[i % kColors.size()];
}

void TrendPlot::SetTrend(std::shared_ptr<PageTrend> trend) {
    trend_ = std::move(trend);
    cursor_.reset();
    const bool wasFollowing = viewport_.Following();
    // The old window says nothing about the new trend, so the view resumes from 0 and NewSample
    // then hands it the time of the trend's last sample, if there is one.
    viewport_.Resume(0);
    NewSample();
    ViewChanged(wasFollowing);
}

void TrendPlot::SetEmptyText(const QString& text) {
    emptyText_ = text;
    update();
}

void TrendPlot::NewSample() {
    if (trend_) {
        // The time is copied out of the callback; an empty history gives none and leaves the view
        // where it is. Follow is called without a look at Following(), so the viewport itself must
        // hold still after a pan.
        const std::optional<TrendTime> newest =
            trend_->Read([](const TrendHistory& h, const std::vector<TrendSeries>&) {
                return h.Size() == 0 ? std::nullopt : std::optional(h.Time(h.Size() - 1));
            });
        if (newest)
            viewport_.Follow(*newest);
    }
    update();
}

void TrendPlot::Resume() {
    const bool wasFollowing = viewport_.Following();
    viewport_.Resume(viewport_.To());
    NewSample();
    ViewChanged(wasFollowing);
}

void TrendPlot::SetCursorAt(std::optional<QPoint> at) {
    cursor_ = at;
    update();
}

// The floor of 10 pixels keeps the width usable as a divisor in a tiny widget. A widget of 400 by
// 200 gives an area of 330 by 170, with left 58 and bottom 177.
QRect TrendPlot::PlotArea() const {
    return QRect(kLeftMargin, kTopMargin, std::max(width() - kLeftMargin - kRightMargin, 10),
                 std::max(height() - kTopMargin - kBottomMargin, 10));
}

// Gives nothing for a time outside the view. With a width of 330 and a span of 1000, a time 500
// after From() lands at 58 + 165 = 223.
std::optional<int> TrendPlot::XOf(TrendTime t) const {
    if (t < viewport_.From() || t > viewport_.To())
        return std::nullopt;
    const QRect area = PlotArea();
    return area.left() + static_cast<int>(static_cast<double>(t - viewport_.From()) * area.width() /
                                          static_cast<double>(viewport_.Span()));
}

// The inverse of XOf, but unclamped: an x left of the area gives a time before From(). In the same
// view x 223 gives 165 * 1000 / 330 = 500 after From().
TrendTime TrendPlot::TimeAt(int x) const {
    const QRect area = PlotArea();
    return viewport_.From() +
           static_cast<TrendTime>(static_cast<double>(x - area.left()) *
                                  static_cast<double>(viewport_.Span()) / area.width());
}

void TrendPlot::ViewChanged(bool wasFollowing) {
    if (wasFollowing != viewport_.Following() && followingChanged_)
        followingChanged_(viewport_.Following());
    update();
}

void TrendPlot::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    dragFrom_ = event->position().toPoint();
    dragEnd_ = viewport_.To();
}

void TrendPlot::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    cursor_ = at;
    // A press without sideways movement does not pan, so a plain click leaves following alone.
    if (dragFrom_ && (event->buttons() & Qt::LeftButton) && at.x() != dragFrom_->x()) {
        const bool wasFollowing = viewport_.Following();
        const auto by =
            static_cast<TrendTime>(static_cast<double>(dragFrom_->x() - at.x()) *
                                   static_cast<double>(viewport_.Span()) / PlotArea().width());
        // The target is counted from the press, so rounding does not add up over many moves. A
        // drag of 33 pixels to the right at width 330 and span 1000 gives by = -100; if the view
        // has already moved by -60, Pan gets -40.
        viewport_.Pan(dragEnd_ + by - viewport_.To());
        ViewChanged(wasFollowing);
        return;
    }
    update();
}

void TrendPlot::mouseReleaseEvent(QMouseEvent* event) {
    dragFrom_.reset();
    QWidget::mouseReleaseEvent(event);
}

void TrendPlot::wheelEvent(QWheelEvent* event) {
    // A usual wheel notch reports 120; smaller amounts truncate to 0 and are ignored, and 240
    // counts as two steps.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    const bool wasFollowing = viewport_.Following();
    viewport_.Zoom(std::pow(kZoomStep, -steps), TimeAt(event->position().toPoint().x()));
    ViewChanged(wasFollowing);
}

void TrendPlot::leaveEvent(QEvent* event) {
    // A drag keeps its cursor when the mouse goes outside the widget.
    if (!dragFrom_)
        SetCursorAt(std::nullopt);
    QWidget::leaveEvent(event);
}

void TrendPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QRect area = PlotArea();
    const QColor text = palette().color(QPalette::Text);
    const QColor grid(0xe4, 0xe4, 0xe4);
    if (!trend_) {
        painter.setPen(text);
        painter.drawText(area, Qt::AlignCenter, emptyText_);
        return;
    }
    trend_->Read([&](const TrendHistory& history, const std::vector<TrendSeries>& series) {
        // The shown series reduced to the pixels, and a value scale that holds what is in view.
        const TrendColumns columns =
            ColumnsOfView(history, viewport_.From(), viewport_.To(), area.width());
        // One entry for each series keeps the indexes equal; hidden series stay empty and so draw
        // nothing.
        std::vector<std::vector<TrendColumn>> lines(series.size());
        // With nothing in view, low stays +infinity and high -infinity, and NiceScale has to cope
        // with that pair.
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        for (std::size_t s = 0; s < series.size(); ++s) {
            if (!series[s].shown)
                continue;
            lines[s] = DecimateSeries(history, columns, s, PageTrend::kJoinLimit);
            for (const TrendColumn& c : lines[s]) {
                // A column outside the area must not stretch the scale.
                if (c.x >= 0 && c.x < area.width()) {
                    low = std::min(low, static_cast<double>(c.low));
                    high = std::max(high, static_cast<double>(c.high));
                }
            }
        }
        const ValueScale scale = NiceScale(low, high, std::max(area.height() / kValueMarkGap, 2));

        painter.setPen(grid);
        for (double v : ScaleMarks(scale)) {
            const int y = static_cast<int>(std::lround(YOf(v, scale, area)));
            painter.setPen(grid);
            painter.drawLine(area.left(), y, area.right(), y);
            painter.setPen(text);
            painter.drawText(QRect(0, y - 10, kLeftMargin - 6, 20),
                             Qt::AlignRight | Qt::AlignVCenter,
                             QString::fromStdString(MarkText(v, scale.step)));
        }
        for (const TimeMark& m :
             TimeMarks(viewport_.From(), viewport_.To(), area.width(), kTimeMarkGap)) {
            const int x = area.left() + static_cast<int>((m.time - viewport_.From()) *
                                                         area.width() / viewport_.Span());
            painter.setPen(grid);
            painter.drawLine(x, area.top(), x, area.bottom());
            painter.setPen(text);
            painter.drawText(QRect(x - 50, area.bottom() + 3, 100, kBottomMargin - 3),
                             Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(m.text));
        }
        painter.setPen(palette().color(QPalette::Mid));
        // A one-pixel pen draws a rectangle one pixel larger than its size, so it is shrunk to
        // stay on the area.
        painter.drawRect(area.adjusted(0, 0, -1, -1));

        // The clip is for the curves only; it is lifted before DrawCursor.
        painter.save();
        painter.setClipRect(area);
        // Whole pixels and no antialiasing: a day of twenty series is some forty thousand
        // lines, and only the raster's plain line drawing keeps that within a few
        // milliseconds.
        std::vector<QLine> segments;
        std::vector<QRect> dots;
        // y of a value, rounded to the pixel: one multiplication, no library rounding call
        // (truncation rounds the few values above the chart the wrong way, where they are
        // clipped anyway).
        const double yPerUnit = area.height() / (scale.high - scale.low);
        // The same mapping as YOf, with 0.5 added so that truncation rounds. For low 0, high 10,
        // height 170 and bottom 177, yPerUnit is 17 and yZero 177.5; a value of 5 gives 92.5, cut
        // to 92.
        const double yZero = area.bottom() + scale.low * yPerUnit + 0.5;
        const auto y = [&](float v) {
            return static_cast<int>(yZero - static_cast<double>(v) * yPerUnit);
        };
        for (std::size_t s = 0; s < series.size(); ++s) {
            const std::vector<TrendColumn>& cs = lines[s];
            segments.clear();
            dots.clear();
            for (std::size_t i = 0; i < cs.size(); ++i) {
                const TrendColumn& c = cs[i];
                const int x = area.left() + c.x;
                int top = y(c.high);
                int bottom = y(c.low);
                if (c.joined) {
                    // Relies on the first column never being joined, since it has no predecessor
                    // here.
                    const TrendColumn& p = cs[i - 1];
                    const int from = y(p.last);
                    // If the previous column ended at y 50 and this one covers 60 to 70, its
                    // stroke runs from 50 to 70.
                    if (p.x + 1 == c.x) {
                        // Neighbouring columns: the join is part of this column's stroke.
                        top = std::min(top, from);
                        bottom = std::max(bottom, from);
                    } else {
                        segments.emplace_back(area.left() + p.x, from, x, y(c.first));
                    }
                }
                if (bottom > top)
                    segments.emplace_back(x, top, x, bottom);
                const bool alone = !c.joined && (i + 1 == cs.size() || !cs[i + 1].joined);
                if (alone)  // a value between two gaps: a dot, or it would not show
                    dots.emplace_back(x - 1, top - 1, 3, bottom - top + 3);
            }
            const QColor color = SeriesColor(s);
            painter.setPen(QPen(color, 0));
            painter.drawLines(segments.data(), static_cast<int>(segments.size()));
            for (const QRect& d : dots)
                painter.fillRect(d, color);
        }
        painter.restore();
        DrawCursor(painter, history, series, area, scale);
    });
}

void TrendPlot::DrawCursor(QPainter& painter, const TrendHistory& history,
                           const std::vector<TrendSeries>& series, const QRect& area,
                           const ValueScale& scale) const {
    if (!cursor_ || !area.contains(*cursor_) || history.Size() == 0)
        return;
    // The sample nearest to the cursor's time.
    const TrendTime t = TimeAt(cursor_->x());
    // LowerBound gives the first sample at or after t, or Size() past the end, hence the min. With
    // samples at 100 and 200, t = 130 steps back to 100 as 30 < 70; at 150 the tie stays with 200.
    std::size_t i = std::min(history.LowerBound(t), history.Size() - 1);
    if (i > 0 && t - history.Time(i - 1) < history.Time(i) - t)
        --i;
    const TrendTime at = history.Time(i);
    // The nearest sample can lie outside the view, and then nothing is drawn.
    if (at < viewport_.From() || at > viewport_.To())
        return;
    const double x = area.left() + static_cast<double>(at - viewport_.From()) * area.width() /
                                       static_cast<double>(viewport_.Span());
    painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DashLine));
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));

    QStringList lines{QString::fromStdString(CursorTimeText(at))};
    std::vector<std::size_t> shown;
    for (std::size_t s = 0; s < series.size(); ++s) {
        if (!series[s].shown)
            continue;
        shown.push_back(s);
        const float v = history.Value(s, i);
        lines << QString::fromStdString(series[s].heading) + "  " +
                     ValueText(v, series[s].decimals);
        if (!IsTrendGap(v)) {
            painter.setPen(QPen(SeriesColor(s), 1.5));
            painter.setBrush(palette().color(QPalette::Base));
            painter.drawEllipse(QPointF(x, YOf(v, scale, area)), 3.5, 3.5);
        }
    }
    // The box of values beside the line, on the side with room.
    const QFontMetrics metrics(font());
    int boxWidth = 0;
    for (const QString& line : lines)
        boxWidth = std::max(boxWidth, metrics.horizontalAdvance(line));
    boxWidth += 24;
    const int lineHeight = metrics.height();
    const int boxHeight = lineHeight * static_cast<int>(lines.size()) + 8;
    // With x 350, a box 120 wide and the area ending at 387, 360 + 120 is too far right, so left
    // becomes 220; the max below keeps it from crossing the left edge.
    int left = static_cast<int>(x) + 10;
    if (left + boxWidth > area.right())
        left = static_cast<int>(x) - 10 - boxWidth;
    const QRect box(std::max(left, area.left()), area.top() + 6, boxWidth, boxHeight);
    QColor fill = palette().color(QPalette::ToolTipBase);
    fill.setAlpha(235);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(fill);
    painter.drawRect(box);
    painter.setBrush(Qt::NoBrush);
    for (std::size_t k = 0; k < static_cast<std::size_t>(lines.size()); ++k) {
        const int y = box.top() + 4 + static_cast<int>(k) * lineHeight;
        int textLeft = box.left() + 6;
        if (k > 0) {
            painter.fillRect(QRect(textLeft, y + lineHeight / 2 - 4, 8, 8),
                             SeriesColor(shown[k - 1]));
            textLeft += 14;
        }
        painter.setPen(palette().color(QPalette::ToolTipText));
        painter.drawText(QRect(textLeft, y, box.right() - textLeft, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[static_cast<qsizetype>(k)]);
    }
}
