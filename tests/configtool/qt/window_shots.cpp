// Pictures of the real window against a device, for looking at by eye (not a test):
//
//   ravelto_window_shots PORT OUTDIR [SIMULATOR-PID]
//
// Finds the device on PORT, opens the temperature-humidity page with its live box checked
// and the traffic log open, and saves OUTDIR/live-refresh.png; then talks to an address
// nobody answers and saves OUTDIR/no-response.png; then the gas category in a larger window,
// OUTDIR/gas-resized.png. Given the simulator's process, it ends it, as when an adapter is
// pulled, and saves OUTDIR/port-lost.png. Message boxes are dismissed as they come.
// PORT may be a serial server's address (ravelto-sim --tcp 4001: tcp://127.0.0.1:4001); the
// port box is then also shown with its list open, OUTDIR/network-port.png.

#include <signal.h>
#include <sys/resource.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QMessageBox>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bus_scan_dialog.h"
#include "main_window.h"

namespace {

void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void Save(MainWindow& window, const QString& path) {
    if (!window.grab().save(path))
        std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

QTabWidget* NestedTabs(MainWindow& window, int mainTab) {
    return qobject_cast<QTabWidget*>(window.Categories()->widget(mainTab));
}

// The window with the port box's list open over it (the list is a window of its own).
void SavePortList(MainWindow& window, const QString& port, const QString& path) {
    QComboBox* box = nullptr;
    for (QComboBox* combo : window.findChildren<QComboBox*>()) {
        if (combo->currentText().startsWith(port))
            box = combo;
    }
    if (box == nullptr) {
        std::fprintf(stderr, "no port box showing %s\n", qPrintable(port));
        return;
    }
    box->showPopup();
    Wait(500);
    QWidget* list = box->view()->window();
    QPixmap shot = window.grab();
    {
        QPainter painter(&shot);
        painter.drawPixmap(window.mapFromGlobal(list->mapToGlobal(QPoint(0, 0))), list->grab());
    }
    box->hidePopup();
    if (!shot.save(path))
        std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: ravelto_window_shots PORT OUTDIR [SIMULATOR-PID]\n");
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

    // 温湿度类 / 温湿度, live box checked.
    window.Categories()->setCurrentIndex(0);
    NestedTabs(window, 0)->setCurrentIndex(1);
    Wait(200);
    CDevicePage* page = window.Logic().VisibleDevicePage();
    page->Model().SetChecked(page->LiveBoxId(), true);
    window.ShowTrafficLog(true);
    Wait(4500);
    Save(window, out + "/live-refresh.png");
    if (QString(argv[1]).contains("://"))
        SavePortList(window, argv[1], out + "/network-port.png");

    // A device that stops answering: the requests go to an address nobody has.
    window.Logic().Model().SetText(kEditLinkAddress, "77");
    Wait(5000);
    Save(window, out + "/no-response.png");

    page->Model().SetChecked(page->LiveBoxId(), false);
    window.ShowTrafficLog(false);
    window.Categories()->setCurrentIndex(3);
    NestedTabs(window, 3)->setCurrentIndex(1);
    window.resize(window.width() + 200, window.height() + 250);
    Wait(800);
    Save(window, out + "/gas-resized.png");

    // The bus scan over the first addresses, the device among them; the typed speed waits
    // for "连接", and the bar says so.
    window.Logic().Model().SetText(kEditLinkAddress, "5");
    {
        BusScanDialog scan(window.Logic(), window.Commands(), &window);
        scan.show();
        scan.Start(1, 8);
        for (int i = 0; i < 200 && scan.Running(); ++i)
            Wait(100);
        Wait(200);
        if (!scan.grab().save(out + "/bus-scan.png"))
            std::fprintf(stderr, "cannot save the scan\n");
        else
            std::printf("%s\n", qPrintable(out + "/bus-scan.png"));
    }
    window.Logic().Model().SetText(kComboLinkBaud, "19200");
    window.resize(window.width() - 200, window.height() - 250);
    Wait(800);
    Save(window, out + "/connection-changed.png");
    window.Logic().Model().SetText(kComboLinkBaud, "9600");

    if (argc == 4) {
        window.Logic().Model().SetText(kEditLinkAddress, "5");
        window.Categories()->setCurrentIndex(0);
        page->Model().SetChecked(page->LiveBoxId(), true);
        Wait(2500);
        ::kill(static_cast<pid_t>(std::atoi(argv[3])), SIGTERM);
        Wait(2500);
        Save(window, out + "/port-lost.png");
        // Nothing may spin while the port is gone: the process's CPU time over a while.
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        Wait(5000);
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        auto ms = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
        };
        std::printf(
            "CPU while the port is lost: %.1f ms over 5 s\n",
            ms(after.ru_utime) + ms(after.ru_stime) - ms(before.ru_utime) - ms(before.ru_stime));
    }
    window.close();
    return 0;
}
