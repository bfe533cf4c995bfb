#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <memory>
#include <vector>

#include "app/command_thread.h"
#include "app/main_dialog.h"
#include "message_box.h"

class FormBinder;
class QSplitter;
class QTabWidget;
class QToolButton;
class TrafficLogView;
class TrendControls;

// Main dialog 102: the port and device row on top, the sixteen categories below, and a status
// bar with the link's counters under them; the traffic log opens between the pages and the
// status bar. The window opens at the dialog's size and can be resized; pages that do not fit
// scroll. Commands run on the command thread, so the window keeps painting while the device
// is being asked.
class MainWindow : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

  public:
    // extraPorts: device paths to offer besides the ports found (a simulator's pseudo-terminal).
    explicit MainWindow(const std::vector<std::string>& extraPorts, QWidget* parent = nullptr);
    ~MainWindow() override;

    CMainDlg& Logic() { return dialog_; }
    CommandThread& Commands() { return commands_; }
    QTabWidget* Categories() { return categories_; }
    TrafficLogView* LogView() { return log_; }
    // Opens or closes the traffic log pane (closed at start).
    void ShowTrafficLog(bool show);
    TrendControls* Trends() { return trends_; }
    // Opens or closes the trend pane under the pages (closed at start).
    void ShowTrendPane(bool show);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    // Moves and shortens the window so that it fits the screen's available area.
    void KeepOnScreen();
    // Makes the window taller by up to `height` where the screen has room; how much it grew.
    int GrowBy(int height);
    void BuildTopRow();
    // The connection row under the top row, in two lines: the line settings and RTS direction
    // control; the address, timeout, retries, frame gap, connect, disconnect and the bus scan.
    void BuildConnectionRow();
    void ShowBusScan();
    void BuildCategories();
    void BuildStatusBar();
    void RefreshPortList();
    void OnCommand(int id);
    void ShowAbout();
    void Shutdown();

    CMainDlg dialog_;
    CommandThread commands_;
    MessageBoxSink messages_;
    std::vector<std::string> extraPorts_;
    FormBinder* binder_ = nullptr;
    QWidget* connectionRow_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QSplitter* pages_ = nullptr;  // the category tabs over the trend pane
    TrendControls* trends_ = nullptr;
    QTabWidget* categories_ = nullptr;
    TrafficLogView* log_ = nullptr;
    QToolButton* logToggle_ = nullptr;
    int grownBy_ = 0;       // height the window took on for the log pane
    int trendGrownBy_ = 0;  // and for the trend pane
    bool shutDown_ = false;
};
