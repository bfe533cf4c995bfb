// The trend pane offscreen: the mouse pauses following, "跟随最新" takes it up again, and the
// legend has a box for each series that hides its line.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QToolButton>
#include <QWheelEvent>

#include "trend_pane.h"
#include "trend_plot.h"

namespace {

constexpr TrendTime kStart = 1'780'000'000'000;

std::shared_ptr<PageTrend> Trend(int samples) {
    auto trend = std::make_shared<PageTrend>();
    for (int i = 0; i < samples; ++i) {
        const std::string v = std::to_string(20 + i % 3);
        trend->Add(kStart + i * kTrendSecond, {{1, "温度", "℃", v}, {2, "湿度", "%RH", "50"}});
    }
    return trend;
}

QToolButton* FollowButton(TrendPane& pane) {
    for (QToolButton* b : pane.findChildren<QToolButton*>()) {
        if (b->text() == "跟随最新")
            return b;
    }
    return nullptr;
}

TEST(TrendPane, TheWheelPausesFollowingAndTheButtonResumesIt) {
    TrendPane pane;
    pane.resize(600, 250);
    const std::shared_ptr<PageTrend> trend = Trend(30);
    pane.ShowTrend(trend, true);
    TrendPlot* plot = pane.Plot();
    QToolButton* follow = FollowButton(pane);
    ASSERT_NE(follow, nullptr);
    EXPECT_TRUE(plot->Following());
    EXPECT_FALSE(follow->isEnabled());
    ASSERT_TRUE(plot->XOf(kStart + 29 * kTrendSecond));  // the newest sample is in view

    const QPointF at(300, 100);
    QWheelEvent wheel(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(plot, &wheel);
    EXPECT_FALSE(plot->Following());
    EXPECT_TRUE(follow->isEnabled());
    // New samples do not move a paused chart.
    trend->Add(kStart + 2 * kTrendHour, {{1, "温度", "℃", "25"}});
    pane.NewSample();
    EXPECT_FALSE(plot->XOf(kStart + 2 * kTrendHour));

    follow->click();
    EXPECT_TRUE(plot->Following());
    EXPECT_FALSE(follow->isEnabled());
    EXPECT_TRUE(plot->XOf(kStart + 2 * kTrendHour));
}

TEST(TrendPane, ALegendBoxForEachSeriesHidesItsLine) {
    TrendPane pane;
    const std::shared_ptr<PageTrend> trend = Trend(3);
    pane.ShowTrend(trend, true);
    const QList<QCheckBox*> boxes = pane.findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0]->text(), "温度(℃)");
    EXPECT_EQ(boxes[1]->text(), "湿度(%RH)");
    boxes[1]->setChecked(false);
    EXPECT_FALSE(trend->Series()[1].shown);
    EXPECT_TRUE(trend->Series()[0].shown);
}

}  // namespace
