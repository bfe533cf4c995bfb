#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/page_trend.h"
#include "app/trend_view.h"

// The chart of a page's trend, drawn with QPainter: time across, the shown series as lines
// over a scale that fits what is in view, a gap where a read failed. It follows the newest
// sample; dragging pans and the wheel zooms, both of which pause following until Resume. The
// cursor (the mouse over the chart) shows the time and each series' value at the nearest
// sample.
class TrendPlot : public QWidget {
  public:
    explicit TrendPlot(QWidget* parent = nullptr);

    void SetTrend(std::shared_ptr<PageTrend> trend);
    // What the chart says while it has no trend.
    void SetEmptyText(const QString& text);
    // The trend took a sample: a following view moves on to it.
    void NewSample();
    void Resume();
    bool Following() const { return viewport_.Following(); }
    // Called when following stops or starts again.
    void SetFollowingChanged(std::function<void(bool)> changed) {
        followingChanged_ = std::move(changed);
    }
    // Where time `t` is on the chart, if it is in view.
    std::optional<int> XOf(TrendTime t) const;
    // Puts the cursor at a point of the chart, as the mouse does (for pictures and tests).
    void SetCursorAt(std::optional<QPoint> at);

    // The colour of series i in the chart and its legend.
    static QColor SeriesColor(std::size_t i);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QRect PlotArea() const;
    TrendTime TimeAt(int x) const;
    void ViewChanged(bool wasFollowing);
    void DrawCursor(QPainter& painter, const TrendHistory& history,
                    const std::vector<TrendSeries>& series, const QRect& area,
                    const ValueScale& scale) const;

    std::shared_ptr<PageTrend> trend_;
    TrendViewport viewport_;
    std::function<void(bool)> followingChanged_;
    QString emptyText_;
    std::optional<QPoint> cursor_;
    std::optional<QPoint> dragFrom_;
    TrendTime dragEnd_ = 0;
};
