// Pictures of the setup dialogs against display boards on one bus, for looking at by eye (not
// a test):
//
//   ravelto-sim --device th-display --addresses 3,4 --link /tmp/boards &
//   ravelto_setup_shots /tmp/boards OUTDIR
//
// Connects at 9600 baud to address 3 and shows page 189 (OUTDIR/setup-buttons.png); reads
// the board at address 4 into OUTDIR/board.json with two limits changed, loads it against
// address 3 (OUTDIR/compare.png), writes the ticked rows (OUTDIR/compare-written.png), and
// clones it to 3, 4 and the silent 7 (OUTDIR/clone.png).

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/atomic_file.h"
#include "app/page_walk.h"
#include "app/setup_transfer.h"
#include "main_window.h"
#include "setup_clone_dialog.h"
#include "setup_compare_dialog.h"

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

// Follows the tab titles of the page's path down from the category tabs.
void ShowPage(MainWindow& window, int resource) {
    for (const PagePlace& place : DevicePagesInTabOrder()) {
        if (place.resource != resource)
            continue;
        QTabWidget* tabs = window.Categories();
        for (const std::string& title : place.path) {
            for (int i = 0; tabs && i < tabs->count(); ++i) {
                if (tabs->tabText(i) == QString::fromStdString(title)) {
                    tabs->setCurrentIndex(i);
                    tabs = qobject_cast<QTabWidget*>(tabs->widget(i));
                    break;
                }
            }
        }
        return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: ravelto_setup_shots PORT OUTDIR\n");
        return 2;
    }
    // The window remembers its connection row: never in the user's own settings.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    const std::string port = argv[1];
    const QString out = argv[2];
    MainWindow window({port});
    window.show();
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    dismiss.start(300);

    FormModel& row = window.Logic().Model();
    const std::vector<std::string> ports = row.Items(kComboPort);
    for (std::size_t i = 0; i < ports.size(); ++i) {
        if (ports[i].rfind(port, 0) == 0)
            row.SetSelection(kComboPort, static_cast<int>(i));
    }
    row.SetText(kComboPort, port);
    row.SetText(kComboLinkBaud, "9600");
    row.SetText(kEditLinkAddress, "3");
    row.SetText(kEditTimeout, "200");
    window.Commands().Post([&] { window.Logic().OnConnect(); });
    ShowPage(window, 189);
    Wait(1500);
    Save(window, out + "/setup-buttons.png");

    // The file: board 4 as it is, with two limits changed as if planned for a new site.
    SetupFile file;
    window.Commands().Post([&] {
        CLink& link = window.Logic().Link();
        link.SetAddress(4);
        SetupSession session(189, &link);
        SetupSave save = ReadSetup(session, {"温湿度看板", 4, 9600});
        link.SetAddress(3);
        if (save.file)
            file = *save.file;
    });
    window.Commands().WaitIdle();
    if (file.rows.size() < 5) {
        std::fprintf(stderr, "could not read the board at address 4\n");
        return 1;
    }
    file.rows[0].fields[0].text = "36.5";
    file.rows[4].fields[0].text = "25.0";
    const QString path = out + "/board.json";
    WriteFileAtomically(path.toStdString(), SetupFileText(file));

    SetupCompareDialog compare(window.Logic(), window.Commands(), 189, file, path, &window);
    compare.show();
    compare.Compare();
    Wait(2500);
    Save(compare, out + "/compare.png");
    compare.WriteTicked();
    Wait(2500);
    Save(compare, out + "/compare-written.png");
    compare.hide();

    SetupCloneDialog clone(window.Logic(), window.Commands(), 189, file, path, &window);
    clone.show();
    clone.SetAddresses("3,4,7");
    clone.Start();
    for (int i = 0; i < 100 && clone.Running(); ++i)
        Wait(100);
    Wait(300);
    Save(clone, out + "/clone.png");
    window.Commands().WaitIdle();
    return 0;
}
