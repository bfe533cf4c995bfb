// Pictures of the trend pane against a device, for looking at by eye (not a test):
//
//   ravelto_trend_shots PORT OUTDIR
//
// Finds the device on PORT (a simulator whose values drift), opens the temperature-humidity
// page with its live box checked, the trend pane open and a CSV record running into
// OUTDIR/record.csv. After a while the requests go to an address nobody answers, then back:
// the series have a gap. Saves OUTDIR/trend-live.png (following the newest, the record's rows
// in the status bar), OUTDIR/trend-cursor.png (the cursor on a value) and
// OUTDIR/trend-cursor-gap.png (the cursor in the gap), OUTDIR/trend-one-series.png (humidity
// unticked, the temperature on a scale of its own), and prints the record.

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <cstdio>

#include "main_window.h"
#include "trend_controls.h"
#include "trend_pane.h"
#include "trend_plot.h"

namespace {

void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void Save(QWidget& widget, const QString& path) {
    if (!widget.grab().save(path))
        std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// Turns the mouse wheel over the chart at `at`: positive steps zoom in.
void Wheel(TrendPlot* plot, QPoint at, int steps) {
    QWheelEvent event(QPointF(at), plot->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120 * steps),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(plot, &event);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: ravelto_trend_shots PORT OUTDIR\n");
        return 2;
    }
    const QString out = argv[2];
    MainWindow window({argv[1]});
    window.show();
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    dismiss.start(300);

    window.Commands().Post([&] { window.Logic().OnTestBaud(); });
    Wait(3000);

    // 温湿度类 / 温湿度, live box checked, the trend pane open and a record running.
    window.Categories()->setCurrentIndex(0);
    qobject_cast<QTabWidget*>(window.Categories()->widget(0))->setCurrentIndex(1);
    Wait(200);
    CDevicePage* page = window.Logic().VisibleDevicePage();
    page->Model().SetChecked(page->LiveBoxId(), true);
    Wait(1500);
    TrendControls* trends = window.Trends();
    trends->ShowPane(true);
    const QString record = out + "/record.csv";
    const std::string error = trends->StartRecording(record);
    if (!error.empty())
        std::fprintf(stderr, "%s\n", error.c_str());

    // About forty seconds on the chart: zoom in at its right edge, then follow again.
    TrendPlot* plot = trends->Pane()->Plot();
    Wheel(plot, QPoint(plot->width() - 14, plot->height() / 2), 12);
    Wait(100);
    plot->Resume();
    Wait(12000);
    // A device that stops answering for a while, then answers again.
    window.Logic().Model().SetText(kEditLinkAddress, "77");
    Wait(5000);
    window.Logic().Model().SetText(kEditLinkAddress, "5");
    Wait(9000);
    Save(window, out + "/trend-live.png");

    // The cursor on a value, then in the gap.
    plot->SetCursorAt(QPoint(plot->width() * 3 / 10, plot->height() / 2));
    Wait(300);
    Save(window, out + "/trend-cursor.png");
    // The first failed read on the chart.
    const std::optional<TrendTime> gap = window.Trends()->Trends().TrendOf(page)->Read(
        [](const TrendHistory& h, const std::vector<TrendSeries>&) -> std::optional<TrendTime> {
            for (std::size_t i = 0; i < h.Size(); ++i) {
                if (IsTrendGap(h.Value(0, i)))
                    return h.Time(i);
            }
            return std::nullopt;
        });
    if (gap && plot->XOf(*gap)) {
        plot->SetCursorAt(QPoint(*plot->XOf(*gap), plot->height() / 2));
        Wait(300);
        Save(window, out + "/trend-cursor-gap.png");
    }
    // Humidity unticked: the scale fits the temperature alone, and its movement shows.
    for (QCheckBox* box : trends->Pane()->findChildren<QCheckBox*>()) {
        if (box->text().startsWith("湿度"))
            box->setChecked(false);
    }
    plot->SetCursorAt(QPoint(plot->width() * 9 / 10, plot->height() / 2));
    Wait(300);
    Save(window, out + "/trend-one-series.png");
    plot->SetCursorAt(std::nullopt);
    Wait(100);
    trends->StopRecording();
    {
        QFile file(record);
        if (file.open(QIODevice::ReadOnly))
            std::printf("%s", file.readAll().constData());
    }
    window.close();
    return 0;
}
