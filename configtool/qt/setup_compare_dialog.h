#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "app/setup_file.h"
#include "app/setup_transfer.h"

class CMainDlg;
class CommandThread;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "载入参数…": every row of a setup file beside what the device holds now, the rows that
// differ ticked; "写入" writes the ticked rows through the page's own set buttons, reads each
// back and marks it 一致 / 不一致 / 失败. The device is asked on the command thread, so the
// window keeps painting; a progress bar follows it.
class SetupCompareDialog : public QDialog {
  public:
    // `file` must have passed PlanSetup for `resource`.
    SetupCompareDialog(CMainDlg& logic, CommandThread& commands, int resource, SetupFile file,
                       const QString& fileName, QWidget* parent);
    ~SetupCompareDialog() override;

    // Reads the device's value of every row (done once when the dialog opens).
    void Compare();
    // Writes the ticked rows and reads them back.
    void WriteTicked();
    bool Busy() const { return busy_; }
    QTableWidget* Table() { return table_; }

  protected:
    void reject() override;

  private:
    struct Work;
    void ShowProgress(int done, int total, const QString& what);
    // `address`: the device's, as the link had it while comparing.
    void ShowComparison(const std::vector<RowComparison>& comparisons, const QString& error,
                        int address);
    void ShowWritten(int row, const RowWrite& write);
    void Finished(const QString& state);
    void SetResult(int row, const QString& text, bool good);

    CMainDlg& logic_;
    CommandThread& commands_;
    int resource_;
    SetupFile file_;
    std::shared_ptr<Work> work_;
    bool busy_ = false;
    QTableWidget* table_;
    QProgressBar* progress_;
    QLabel* state_;
    QPushButton* write_;
};
