#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "app/command_thread.h"
#include "app/main_dialog.h"
#include "message_box.h"

class FormBinder;
class QTimer;

// Main dialog 102: the port and device row on top, the sixteen categories below. Commands run
// on the command thread, so the window keeps painting while the device is being asked.
class MainWindow : public QDialog {
  public:
    // extraPorts: device paths to offer besides the ports found (a simulator's pseudo-terminal).
    explicit MainWindow(const std::vector<std::string>& extraPorts, QWidget* parent = nullptr);
    ~MainWindow() override;

    CMainDlg& Logic() { return dialog_; }
    CommandThread& Commands() { return commands_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    void BuildTopRow();
    void BuildCategories();
    void OnCommand(int id);
    void AttachMessages(std::vector<PageNode>& tabs);
    void ShowAbout();
    void Shutdown();

    CMainDlg dialog_;
    CommandThread commands_;
    MessageBoxSink messages_;
    FormBinder* binder_ = nullptr;
    bool shutDown_ = false;
};
