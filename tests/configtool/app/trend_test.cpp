// The live trend's plain parts: the history ring, the decimation to pixel columns, the
// window that follows the newest sample, the axis marks and the CSV record's bytes.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/page_trend.h"
#include "app/trend_csv.h"
#include "app/trend_decimation.h"
#include "app/trend_view.h"

namespace {

constexpr TrendTime kStart = 1'780'000'000'000;  // a day in 2026, in milliseconds

std::vector<float> Values(const TrendHistory& h, std::size_t series) {
    std::vector<float> values;
    for (std::size_t i = 0; i < h.Size(); ++i)
        values.push_back(h.Value(series, i));
    return values;
}

TEST(TrendHistory, KeepsTheNewestSamplesOnceFullAndGapsBeforeALaterSeries) {
    TrendHistory h(4);
    h.AddSeries();
    for (int i = 0; i < 3; ++i) {
        const float v = static_cast<float>(i);
        h.Append(kStart + i * kTrendSecond, std::span(&v, 1));
    }
    h.AddSeries();  // a field that showed its first number at the fourth refresh
    for (int i = 3; i < 6; ++i) {
        const float v[] = {static_cast<float>(i), static_cast<float>(10 * i)};
        h.Append(kStart + i * kTrendSecond, v);
    }
    ASSERT_EQ(h.Size(), 4u);
    EXPECT_EQ(h.Time(0), kStart + 2 * kTrendSecond);
    EXPECT_EQ(h.Time(3), kStart + 5 * kTrendSecond);
    EXPECT_EQ(Values(h, 0), (std::vector<float>{2, 3, 4, 5}));
    const std::vector<float> later = Values(h, 1);
    EXPECT_TRUE(IsTrendGap(later[0]));
    EXPECT_EQ(std::vector<float>(later.begin() + 1, later.end()), (std::vector<float>{30, 40, 50}));
    EXPECT_EQ(h.LowerBound(kStart + 3 * kTrendSecond), 1u);
    EXPECT_EQ(h.LowerBound(kStart + 3 * kTrendSecond + 1), 2u);
    EXPECT_EQ(h.LowerBound(kStart + 9 * kTrendSecond), 4u);

    // A clock set back does not make the times run backwards.
    h.Append(kStart, {});
    EXPECT_EQ(h.Time(3), kStart + 5 * kTrendSecond);
    EXPECT_TRUE(IsTrendGap(h.Value(0, 3)));
}

TEST(TrendHistory, ADayOfTwentySeriesStaysFarUnderItsMemoryBound) {
    TrendHistory h;
    for (int s = 0; s < 20; ++s)
        h.AddSeries();
    const std::vector<float> row(20, 1.0f);
    for (std::size_t i = 0; i < kTrendCapacity + 100; ++i)
        h.Append(kStart + static_cast<TrendTime>(i) * kTrendSecond, row);
    EXPECT_EQ(h.Size(), kTrendCapacity);
    EXPECT_LT(h.MemoryBytes(), 40u * 1024 * 1024);
}

// A day at one sample a second, one series.
TrendHistory Day(float (*value)(std::size_t i)) {
    TrendHistory h;
    h.AddSeries();
    for (std::size_t i = 0; i < kTrendCapacity; ++i) {
        const float v = value(i);
        h.Append(kStart + static_cast<TrendTime>(i) * kTrendSecond, std::span(&v, 1));
    }
    return h;
}

TEST(TrendDecimation, AOneSampleSpikeInADayDrawnOnThreeHundredPixelsIsKept) {
    const TrendHistory h = Day([](std::size_t i) { return i == 50'000 ? 99.5f : 20.0f; });
    const TrendColumns view = ColumnsOfView(h, h.Time(0), h.Time(h.Size() - 1), 300);
    const std::vector<TrendColumn> columns = DecimateSeries(h, view, 0, PageTrend::kJoinLimit);
    ASSERT_EQ(columns.size(), 300u);
    int spikes = 0;
    for (const TrendColumn& c : columns) {
        EXPECT_TRUE(c.joined || c.x == 0);
        EXPECT_EQ(c.low, 20.0f);
        if (c.high == 99.5f) {
            ++spikes;
            EXPECT_EQ(c.x, 50'000 * 300 / static_cast<int>(kTrendCapacity));
        }
    }
    EXPECT_EQ(spikes, 1);
}

struct Shown {
    int x;
    float value;
    bool joined;
    friend bool operator==(const Shown&, const Shown&) = default;
};

TEST(TrendDecimation, AFailedReadOrARefreshThatWasOffBreaksTheLineAndNeverDrawsZero) {
    TrendHistory h;
    h.AddSeries();
    const auto add = [&](TrendTime t, float v) { h.Append(kStart + t, std::span(&v, 1)); };
    add(0, 5);
    add(1000, 6);
    add(2000, kTrendGap);  // failed read
    add(3000, 7);
    add(4000, 8);
    add(60'000, 9);  // the live box was off for almost a minute
    // One pixel per second over the first minute and a little.
    const TrendColumns view = ColumnsOfView(h, kStart, kStart + 61'000, 61);
    const std::vector<TrendColumn> columns = DecimateSeries(h, view, 0, PageTrend::kJoinLimit);
    std::vector<Shown> shown;
    for (const TrendColumn& c : columns) {
        EXPECT_EQ(c.low, c.high);
        shown.push_back({c.x, c.low, c.joined});
    }
    EXPECT_EQ(shown,
              (std::vector<Shown>{
                  {0, 5, false}, {1, 6, true}, {3, 7, false}, {4, 8, true}, {60, 9, false}}));
}

TEST(TrendDecimation, LinesRunOnToTheSamplesJustOutsideTheView) {
    const TrendHistory h = Day([](std::size_t i) { return static_cast<float>(i); });
    // Ten seconds in the middle of the day on 100 pixels: ten columns, and the neighbours.
    const TrendTime from = kStart + 1000 * kTrendSecond + 500;
    const TrendColumns view = ColumnsOfView(h, from, from + 10 * kTrendSecond, 100);
    const std::vector<TrendColumn> columns = DecimateSeries(h, view, 0, PageTrend::kJoinLimit);
    ASSERT_EQ(columns.size(), 12u);
    EXPECT_EQ(columns.front().x, -1);
    EXPECT_EQ(columns.front().first, 1000.0f);
    EXPECT_EQ(columns[1].x, 5);
    EXPECT_EQ(columns[1].first, 1001.0f);
    EXPECT_EQ(columns.back().x, 100);
    EXPECT_EQ(columns.back().first, 1011.0f);
    for (std::size_t i = 1; i < columns.size(); ++i)
        EXPECT_TRUE(columns[i].joined) << i;
}

TEST(TrendViewport, FollowsTheNewestUntilPannedOrZoomedThenResumes) {
    TrendViewport v;
    v.Follow(kStart);
    EXPECT_EQ(v.To(), kStart);
    EXPECT_EQ(v.Span(), TrendViewport::kDefaultSpan);

    v.Pan(-kTrendMinute);
    EXPECT_FALSE(v.Following());
    v.Follow(kStart + kTrendSecond);  // a new sample does not move a paused view
    EXPECT_EQ(v.To(), kStart - kTrendMinute);

    // Zooming in by half around the middle keeps the middle where it is.
    const TrendTime middle = v.From() + v.Span() / 2;
    v.Zoom(0.5, middle);
    EXPECT_EQ(v.Span(), TrendViewport::kDefaultSpan / 2);
    EXPECT_EQ(v.From() + v.Span() / 2, middle);
    v.Zoom(1e-6, middle);
    EXPECT_EQ(v.Span(), TrendViewport::kShortestSpan);
    v.Zoom(1e6, middle);
    EXPECT_EQ(v.Span(), TrendViewport::kLongestSpan);

    v.Resume(kStart + 2 * kTrendSecond);
    EXPECT_TRUE(v.Following());
    EXPECT_EQ(v.To(), kStart + 2 * kTrendSecond);
}

TEST(TrendAxes, TimeMarksAreRoundStepsFarEnoughApart) {
    struct Case {
        TrendTime span;
        int width;
        TrendTime step;
    };
    const Case cases[] = {{kTrendMinute, 600, 10 * kTrendSecond},
                          {10 * kTrendMinute, 600, kTrendMinute},
                          {24 * kTrendHour, 600, 3 * kTrendHour}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span);
        const std::vector<TimeMark> marks = TimeMarks(kStart, kStart + c.span, c.width, 60);
        ASSERT_GE(marks.size(), 2u);
        for (std::size_t i = 1; i < marks.size(); ++i)
            EXPECT_EQ(marks[i].time - marks[i - 1].time, c.step);
        EXPECT_GT(marks.front().time, kStart);
        EXPECT_LE(marks.back().time, kStart + c.span);
        // The marks sit on round local times.
        EXPECT_EQ((marks.front().time + LocalOffset(marks.front().time)) % c.step, 0);
    }
}

TEST(TrendAxes, ValueScalesOfRoundNumbers) {
    struct Case {
        double low, high;
        double scaleLow, scaleHigh, step;
        std::string mark;  // MarkText of the second mark
    };
    const Case cases[] = {
        {21.3, 24.8, 21, 25, 1, "22"},
        {0, 1000, 0, 1000, 200, "200"},
        {-3.2, 2.1, -4, 4, 2, "-2"},
        {23.5, 23.5, 22, 25, 0.5, "22.5"},  // a flat line gets room
        {0.012, 0.019, 0.012, 0.02, 0.002, "0.014"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        const ValueScale s = NiceScale(c.low, c.high, 5);
        EXPECT_NEAR(s.low, c.scaleLow, 1e-12);
        EXPECT_NEAR(s.high, c.scaleHigh, 1e-12);
        EXPECT_DOUBLE_EQ(s.step, c.step);
        const std::vector<double> marks = ScaleMarks(s);
        ASSERT_GE(marks.size(), 2u);
        EXPECT_EQ(MarkText(marks[1], s.step), c.mark);
    }
    EXPECT_EQ(MarkText(22.75, 0.25), "22.75");
    EXPECT_EQ(MarkText(2.5, 2.5), "2.5");
    EXPECT_EQ(MarkText(-1e-12, 1), "0");
}

TEST(RefreshFields, NumbersAreNumbersAndTextIsNot) {
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    const Case cases[] = {{"23.5", 23.5},       {" -0.25 ", -0.25},     {"+7", 7.0},
                          {"", std::nullopt},   {"正常", std::nullopt}, {"12abc", std::nullopt},
                          {"nan", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FieldNumber(c.text), c.number);
    }
    EXPECT_EQ(FieldHeading({1, "温度", "℃", ""}), "温度(℃)");
    EXPECT_EQ(FieldHeading({1, "状态", "", ""}), "状态");
}

TEST(PageTrend, NumbersMakeSeriesEmptyFieldsGapsAndTextIsNotPlotted) {
    PageTrend trend;
    trend.Add(kStart, {{1, "温度", "℃", "23.5"}, {2, "状态", "", "正常"}, {3, "湿度", "%RH", ""}});
    trend.Add(kStart + kTrendSecond,
              {{1, "温度", "℃", ""}, {2, "状态", "", ""}, {3, "湿度", "%RH", "55.2"}});
    trend.Add(kStart + 2 * kTrendSecond,
              {{1, "温度", "℃", "23.7"}, {2, "状态", "", "1"}, {3, "湿度", "%RH", "55.4"}});
    const std::vector<TrendSeries> series = trend.Series();
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].heading, "温度(℃)");
    EXPECT_EQ(series[1].heading, "湿度(%RH)");
    EXPECT_EQ(series[0].decimals, 1);  // the cursor shows values as the page did
    trend.Read([](const TrendHistory& h, const std::vector<TrendSeries>&) {
        ASSERT_EQ(h.Size(), 3u);
        EXPECT_EQ(h.Value(0, 0), 23.5f);
        EXPECT_TRUE(IsTrendGap(h.Value(0, 1)));
        EXPECT_EQ(h.Value(0, 2), 23.7f);
        EXPECT_TRUE(IsTrendGap(h.Value(1, 0)));
        EXPECT_EQ(h.Value(1, 2), 55.4f);
    });
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TrendCsv, BomHeaderRowsWithMillisecondsAndAnEmptyCellForAFailedRead) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "ravelto-trend-csv-test.csv";
    TrendCsv csv;
    ASSERT_EQ(csv.Open(path.string()), "");
    EXPECT_EQ(FileBytes(path), "\xEF\xBB\xBF");
    const TrendTime first = kStart + 7;
    const TrendTime second = kStart + kTrendSecond + 250;
    ASSERT_TRUE(csv.Append(
        first,
        {{1014, "温度", "℃", "23.5"}, {1012, "湿度", "%RH", "55.2"}, {9, "备注", "", "a,\"b\""}}));
    // Each row is in the file as soon as it is written, before the file is closed.
    ASSERT_TRUE(csv.Append(second, {{1014, "温度", "℃", ""}, {1012, "湿度", "%RH", "55.3"}}));
    EXPECT_EQ(csv.Rows(), 2u);
    EXPECT_EQ(FileBytes(path),
              "\xEF\xBB\xBF"
              "时间,温度(℃),湿度(%RH),备注\r\n" +
                  IsoLocalTime(first) + ",23.5,55.2,\"a,\"\"b\"\"\"\r\n" + IsoLocalTime(second) +
                  ",,55.3,\r\n");
    csv.Close();
    std::filesystem::remove(path);

    EXPECT_EQ(IsoLocalTime(first).substr(19), ".007");
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 15;
    t.tm_hour = 8;
    t.tm_min = 5;
    t.tm_sec = 3;
    EXPECT_EQ(IsoTimeText(t, 250), "2026-12-15T08:05:03.250");
}

TEST(TrendCsv, AFileThatCannotBeWrittenSaysSo) {
    TrendCsv csv;
    const std::string path =
        (std::filesystem::temp_directory_path() / "no-such-folder" / "x.csv").string();
    EXPECT_EQ(csv.Open(path), "无法写入文件 " + path);
    EXPECT_FALSE(csv.IsOpen());
    EXPECT_FALSE(csv.Append(kStart, {{1, "温度", "℃", "1"}}));
}

}  // namespace
