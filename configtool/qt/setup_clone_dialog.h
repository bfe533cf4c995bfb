#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "app/setup_file.h"
#include "app/setup_transfer.h"

class CMainDlg;
class CommandThread;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "克隆到多台…": one setup file written to each device of a list of addresses on the bus,
// typed or found by a bus scan, one after another on the command thread; a table of results
// (all rows equal / which rows differ / no reply) that can be kept as CSV, the record of a
// commissioning day.
class SetupCloneDialog : public QDialog {
  public:
    // `file` must have passed PlanSetup for `resource`.
    SetupCloneDialog(CMainDlg& logic, CommandThread& commands, int resource, SetupFile file,
                     const QString& fileName, QWidget* parent);
    ~SetupCloneDialog() override;

    void SetAddresses(const QString& text);
    void SetIncludeCalibration(bool include);
    // Starts the clone to the addresses typed.
    void Start();
    // Fills the addresses from a scan of the bus.
    void Scan();
    bool Running() const { return running_; }
    QTableWidget* Results() { return table_; }

  protected:
    void reject() override;

  private:
    struct Work;
    void ShowProgress(int done, int total, const QString& what);
    void AddResult(const DeviceResult& result);
    void Finished(const QString& state);
    void ScanFinished(const std::vector<std::uint8_t>& found, bool opened);
    void SaveCsv();
    void SetRunning(bool running);

    CMainDlg& logic_;
    CommandThread& commands_;
    int resource_;
    SetupFile file_;
    std::shared_ptr<Work> work_;
    bool running_ = false;
    std::vector<DeviceResult> results_;
    QLineEdit* addresses_;
    QCheckBox* calibration_;
    QPushButton* scan_;
    QPushButton* start_;
    QPushButton* stop_;
    QPushButton* save_;
    QProgressBar* progress_;
    QLabel* state_;
    QTableWidget* table_;
};
