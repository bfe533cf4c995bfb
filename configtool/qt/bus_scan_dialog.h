#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <atomic>
#include <cstdint>
#include <memory>

class CMainDlg;
class CommandThread;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QLabel;

// "扫描总线": asks every address of a range at the connection row's speed on the command
// thread, shows the progress and who answered; a double-click connects to that address.
class BusScanDialog : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(BusScanDialog)

  public:
    BusScanDialog(CMainDlg& logic, CommandThread& commands, QWidget* parent);
    ~BusScanDialog() override;

    // For tests: starts a scan of from..to as the start button does.
    void Start(int from, int to);
    bool Running() const { return running_; }
    QListWidget* Found() { return found_; }

  protected:
    void reject() override;

  private:
    void Stop();
    void ShowStep(int address, int done, int total, bool present);
    void Finished(int count, bool stopped);
    void ConnectTo(QListWidgetItem* item);

    CMainDlg& logic_;
    CommandThread& commands_;
    // Shared with the scan on the command thread, which may outlive the dialog by one step.
    std::shared_ptr<std::atomic<bool>> stop_;
    bool running_ = false;
    QSpinBox* from_;
    QSpinBox* to_;
    QPushButton* start_;
    QPushButton* stopButton_;
    QProgressBar* progress_;
    QLabel* state_;
    QListWidget* found_;
};
