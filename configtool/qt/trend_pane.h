#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "app/page_trend.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QToolButton;
class TrendPlot;

// The trend pane under the pages: a check box for each series (its colour, label and unit),
// "跟随最新" to follow the newest sample again after panning or zooming, and the chart.
class TrendPane : public QWidget {
  public:
    explicit TrendPane(QWidget* parent = nullptr);

    // The trend of the page shown; nullptr before its first refresh. `live`: the page has a
    // live refresh at all.
    void ShowTrend(std::shared_ptr<PageTrend> trend, bool live);
    // The trend took a sample.
    void NewSample();
    TrendPlot* Plot() { return plot_; }

  private:
    // The check boxes again when series came or went.
    void UpdateLegend();

    std::shared_ptr<PageTrend> trend_;
    QHBoxLayout* legend_ = nullptr;
    std::vector<QCheckBox*> boxes_;
    QLabel* hint_ = nullptr;
    QToolButton* follow_ = nullptr;
    TrendPlot* plot_ = nullptr;
};
