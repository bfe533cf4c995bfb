#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "app/live_trends.h"

class CMainDlg;
class CDevicePage;
class QLabel;
class QStatusBar;
class QToolButton;
class QWidget;
class TrendPane;

// The window's share of the live trend: timer 5's tick runs through LiveTrends, so that every
// page refreshed keeps its history; "趋势" opens the pane with the chart of the page shown,
// "记录…" writes its refreshes to a CSV file, and the status bar shows that file and its rows.
class TrendControls : public QObject {
  public:
    TrendControls(CMainDlg& dialog, QWidget* window);
    ~TrendControls() override;

    LiveTrends& Trends() { return trends_; }
    TrendPane* Pane() { return pane_; }
    // "趋势", "记录…" and the record's label, placed in the status bar.
    void AddTo(QStatusBar* bar);
    // How the window opens and closes room for the pane.
    void SetShowPane(std::function<void(bool)> show) { showPane_ = std::move(show); }
    // Timer 5's tick, on the command thread.
    void Tick();
    // As the buttons do: opens or closes the pane, starts a record of the page shown.
    void ShowPane(bool show);
    std::string StartRecording(const QString& path);
    void StopRecording();

  private:
    // On the GUI thread after every tick.
    void OnTick(const LiveTrends::TickReport& report);
    void ToggleRecording();
    void UpdateRecordLabel();

    CMainDlg& dialog_;
    QWidget* window_;
    LiveTrends trends_;
    TrendPane* pane_ = nullptr;
    QToolButton* paneToggle_ = nullptr;
    QToolButton* record_ = nullptr;
    QLabel* recordLabel_ = nullptr;
    std::function<void(bool)> showPane_;
    const CDevicePage* shown_ = nullptr;  // the page the user sees, as of the last tick
    bool shownLive_ = false;
    std::shared_ptr<PageTrend> paneTrend_;
    bool recording_ = false;
};
