/*
 * Lays out a legend of check boxes above a chart and keeps both on the same shared PageTrend.
 * ShowTrend replaces the trend, NewSample announces growth of the current one, and both bring the
 * legend in line with its series. Ticking a box writes to the trend, where the chart reads it when
 * it paints.
 */
#include "trend_pane.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include "trend_plot.h"

namespace {

QIcon Swatch(const QColor& color) {
    QPixmap pixmap(12, 12);
    pixmap.fill(color);
    return QIcon(pixmap);
}

}  // namespace

TrendPane::TrendPane(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(4, 0, 4, 0);
    legend_ = new QHBoxLayout;
    legend_->setSpacing(12);
    top->addLayout(legend_);
    top->addStretch(1);
    hint_ = new QLabel("拖动平移，滚轮缩放", this);
    hint_->setStyleSheet("color: #777;");
    top->addWidget(hint_);
    follow_ = new QToolButton(this);
    follow_->setText("跟随最新");
    follow_->setToolTip("回到最新的数值，随新数值移动");
    follow_->setEnabled(false);
    top->addWidget(follow_);
    layout->addLayout(top);
    plot_ = new TrendPlot(this);
    layout->addWidget(plot_, 1);

    connect(follow_, &QToolButton::clicked, this, [this] { plot_->Resume(); });
    // The chart reports when following starts or stops, and the button is usable only while it is
    // stopped.
    plot_->SetFollowingChanged([this](bool following) { follow_->setEnabled(!following); });
}

void TrendPane::ShowTrend(std::shared_ptr<PageTrend> trend, bool live) {
    trend_ = std::move(trend);
    plot_->SetEmptyText(live ? "勾选页面的“实时”或“自动”后，这里画出实时数值的曲线"
                             : "这个页面没有实时刷新");
    plot_->SetTrend(trend_);
    UpdateLegend();
}

void TrendPane::NewSample() {
    UpdateLegend();
    plot_->NewSample();
}

void TrendPane::UpdateLegend() {
    const std::vector<TrendSeries> series = trend_ ? trend_->Series() : std::vector<TrendSeries>{};
    bool same = series.size() == boxes_.size();
    for (std::size_t i = 0; same && i < series.size(); ++i)
        same = boxes_[i]->text() == QString::fromStdString(series[i].heading);
    // Matching headings keep the boxes, so a new sample does not destroy one in the middle of a
    // click.
    if (same)
        return;
    for (QCheckBox* box : boxes_)
        delete box;
    boxes_.clear();
    for (std::size_t i = 0; i < series.size(); ++i) {
        auto* box = new QCheckBox(QString::fromStdString(series[i].heading), this);
        box->setIcon(Swatch(TrendPlot::SeriesColor(i)));
        // Set before the connect, so filling in the state does not write back to the trend.
        box->setChecked(series[i].shown);
        // The index ties the box to its series, which holds because a change of headings rebuilds
        // the boxes.
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
            if (trend_)
                trend_->SetShown(i, on);
            plot_->update();
        });
        legend_->addWidget(box);
        boxes_.push_back(box);
    }
}
